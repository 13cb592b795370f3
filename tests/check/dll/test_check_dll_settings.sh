#!/usr/bin/env bash
# kardo-check reads a team's .reg file as KARDO.dll reads the registry that
# the file was imported into. For each file of tests/check/reg/, the 25 entries that
# `kardo-check --settings FILE --print-settings` prints (the native program,
# and kardo-check.exe under Wine) against those that the DLL's properties
# dialog shows after Wine's reg.exe imported the file (dll_settings.exe),
# byte for byte. Usage: test_check_dll_settings.sh BUILD_DIR
#
# reg/export.reg and reg/reg_export_wine.reg are what Wine's reg export wrote (UTF-16 LE with their mark);
# the others are written by hand: by_hand_utf8.reg in UTF-8 with its mark,
# by_hand_ansi.reg (REGEDIT4) and lengths.reg (the 5.00 header, no mark) in
# code page 932. reg.exe goes by the mark, not the header: in a file without
# one, hex(1), hex(2) and hex(7) data are ANSI bytes too. It takes no UTF-8
# file: the DLL gets that one's text as UTF-16, which is what the file means.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=$1
data=$root/tests/check/reg
native=${KARDO_CHECK_NATIVE:-$root/build/check/bin/kardo-check}
windows=$build/bin/kardo-check.exe
. "$root/tests/support/shell_checks.sh"
. "$root/scripts/wine-env.sh"
kardo_use_arch "$(kardo_pe_arch "$build/bin/KARDO.dll" || echo x86)"
at_exit kardo_stop_display
kardo_start_env || exit 1
make_work

[ -x "$native" ] || { echo "FAIL $native is not built (cmake --preset check && cmake --build --preset check)"; exit 1; }
[ -f "$windows" ] || { echo "FAIL $windows is not built"; exit 1; }

files=("$data"/*.reg)
mkdir -p "$work/imported"
imported=()
for file in "${files[@]}"; do
  name=$(basename "$file")
  if [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ]; then
    { printf '\xff\xfe'; tail -c +4 "$file" | iconv -f UTF-8 -t UTF-16LE; } >"$work/imported/$name"
  else
    cp "$file" "$work/imported/$name"
  fi
  imported+=("$(windows_path "$work/imported/$name")")
done

# The DLL's side, all files in one Wine process.
if ! "$root/scripts/wine-run" "$build/bin/dll_settings.exe" "${imported[@]}" >"$work/dll" 2>"$work/dll.err"; then
  fail "dll_settings.exe: $(cat "$work/dll.err")"
fi

# kardo-check's, natively and as the Windows program.
print_settings() {
  local label=$1
  shift
  local file name status
  for file in "${files[@]}"; do
    name=$(basename "$file")
    printf '== %s\n' "$name"
    "$@" "$file" 2>"$work/$label.err"
    status=$?
    [ "$status" = 0 ] || echo "(exit $status: $(cat "$work/$label.err"))"
  done
}
print_settings native "$native" --print-settings --settings >"$work/native"
run_windows_checker() { "$root/scripts/wine-run" "$windows" --print-settings --settings "$(windows_path "$1")"; }
print_settings windows run_windows_checker >"$work/windows"

entries=$(grep -vc '^==' "$work/dll")
[ "$entries" = $((25 * ${#files[@]})) ] || fail "the DLL's side has $entries entries, not 25 for each of ${#files[@]} files"
block() {  # block OUTPUT NAME: the lines of one file
  NAME="== $2" awk '/^== / { inside = ($0 == ENVIRON["NAME"]); next } inside' "$1"
}
for side in native windows; do
  for file in "${files[@]}"; do
    name=$(basename "$file")
    if diff <(block "$work/dll" "$name") <(block "$work/$side" "$name") >"$work/diff"; then
      pass "$side kardo-check, $name: the 25 entries as the DLL loads them"
    else
      fail "$side kardo-check, $name (< DLL, > kardo-check)"
      cat -v "$work/diff" | sed 's/^/  /'
    fi
  done
done

finish
