#!/usr/bin/env bash
# scripts/package as a user's download needs it: two runs on one commit, in
# two clones in different folders, give the same zip bytes; the zip is named
# after the package's version in CHANGES.md and holds exactly the files it
# should; its DLLs pass check-pe for their machine and keep the DLL's own
# version resource, kardo-check.exe passes check-pe as a 32-bit console
# program and runs under Wine from the unpacked folder alone; SHA256SUMS
# matches them; a dirty tree and a failed build end with exit 2 and one
# line. Usage: test_package.sh
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
commit=$(git -C "$root" rev-parse HEAD)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$root/tests/support/shell_checks.sh"

clone() {
  git -c advice.detachedHead=false clone -q "$root" "$1" && git -C "$1" checkout -q --detach "$commit"
}

for run in first second; do
  clone "$tmp/$run/KARDO" || { echo "FAIL cannot clone $root"; exit 1; }
  if ! "$tmp/$run/KARDO/scripts/package" >"$tmp/$run.out" 2>&1; then
    sed 's/^/  /' "$tmp/$run.out"
    echo "FAIL the $run package run"
    exit 1
  fi
done
first=$(ls "$tmp"/first/KARDO/dist/KARDO-*.zip)
second=$(ls "$tmp"/second/KARDO/dist/KARDO-*.zip)
echo "packages: $first $second"
if cmp "$first" "$second"; then echo "ok   the two zips are byte-identical"; else fail "the zips differ"; fi

# The package's version is its own; the DLL's resource keeps the DLL's.
version=$(git -C "$root" show "$commit:CHANGES.md" | sed -n 's/^## \([0-9.]*\)[[:space:]]*$/\1/p' | head -n 1)
dll_version=$(git -C "$root" show "$commit:src/resources/kardo.rc" |
  sed -n 's/^FILEVERSION[[:space:]]*\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1.\2.\3.\4/p')
[ -n "$version" ] && [ "$(basename "$first")" = "KARDO-$version.zip" ] &&
  echo "ok   named KARDO-$version.zip, the newest version in CHANGES.md" ||
  fail "named $(basename "$first"), not KARDO-$version.zip (CHANGES.md)"

# The entries, in order, and what they hold.
mkdir -p "$tmp/unzipped"
python3 - "$first" "$tmp/unzipped" <<'PY' || failures=$((failures + 1))
import sys, zipfile
expected = ["x86/KARDO.dll", "x64/KARDO.dll", "kardo-check.exe", "guide.ja.md", "guide.md",
            "properties-dialog.png", "used-by.png", "LICENSE", "CHANGES.md", "SHA256SUMS"]
with zipfile.ZipFile(sys.argv[1]) as z:
    names = z.namelist()
    if names != expected:
        print(f"FAIL the entries are {names}, not {expected}")
        sys.exit(1)
    z.extractall(sys.argv[2])
print("ok   the entries: " + " ".join(names))
PY
check_pe() {
  local file=$1
  shift
  if "$root/scripts/check-pe" "$@" "$tmp/unzipped/$file" >"$tmp/check-pe.out" 2>&1; then
    echo "ok   $file passes check-pe $*"
  else
    sed 's/^/  /' "$tmp/check-pe.out"
    fail "$file fails check-pe $*"
  fi
}
check_pe x86/KARDO.dll --machine i386
check_pe x64/KARDO.dll --machine x86-64
check_pe kardo-check.exe --exe --machine i386

# VS_FIXEDFILEINFO: its signature, then the file version's high and low words.
python3 - "$dll_version" "$tmp/unzipped/x86/KARDO.dll" "$tmp/unzipped/x64/KARDO.dll" <<'PY' || failures=$((failures + 1))
import struct, sys
expected, failed = sys.argv[1], False
for path in sys.argv[2:]:
    image = open(path, "rb").read()
    at = image.find(struct.pack("<I", 0xFEEF04BD))
    ms, ls = struct.unpack_from("<II", image, at + 8) if at >= 0 else (0, 0)
    found = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    if found != expected:
        print(f"FAIL {path}: file version {found}, not {expected} (src/resources/kardo.rc)")
        failed = True
if failed:
    sys.exit(1)
print(f"ok   both DLLs keep the file version {expected} of src/resources/kardo.rc")
PY
if (cd "$tmp/unzipped" && sha256sum --quiet -c SHA256SUMS) && [ "$(wc -l <"$tmp/unzipped/SHA256SUMS")" = 9 ]; then
  echo "ok   SHA256SUMS matches the nine other files"
else
  fail "SHA256SUMS does not match"
fi
for file in docs/guide.ja.md docs/guide.md docs/properties-dialog.png docs/used-by.png LICENSE CHANGES.md; do
  git -C "$root" show "$commit:$file" | cmp -s "$tmp/unzipped/$(basename "$file")" - &&
    echo "ok   $(basename "$file") is the commit's $file" || fail "$(basename "$file") is not the commit's $file"
done

# The program as a user runs it: from the unpacked folder, with nothing but
# Windows beside it, on the sample project (TAXTABLE is missing on purpose).
run_check() {
  (cd "$tmp/first/KARDO" && "$root/scripts/wine-run" --arch x86 "$tmp/unzipped/kardo-check.exe" "$@")
}
out=$(run_check --defaults samples 2>"$tmp/check.err")
rc=$?
if [ $rc = 1 ] && grep -q 'PAYROLL.CBL(19): error: copy TAXTABLE: not found' <<<"$out" &&
   grep -q 'PAYROLL.CBL(18): copy DATEWORK: ..\\COPY\\DATEWORK.COB -> ' <<<"$out"; then
  echo "ok   kardo-check.exe from the zip runs under Wine: DATEWORK found, TAXTABLE missing, exit 1"
else
  printf '%s\n' "$out" | sed 's/^/  /'
  sed 's/^/  /' "$tmp/check.err"
  fail "kardo-check.exe from the zip on samples: exit $rc (expected 1 and the lines above)"
fi
out=$(run_check --version 2>&1)
[ "$out" = "kardo-check $version" ] && echo "ok   kardo-check.exe --version: $out" ||
  fail "kardo-check.exe --version says '$out', not 'kardo-check $version'"

# Exit 2, and a last line on stderr that says why (a failed build shows the
# end of its log above it; every other refusal is that line alone).
check_refusal() {
  local name=$1 words=$2 tree=$3 err rc last
  err=$("$tree/scripts/package" 2>&1 >/dev/null)
  rc=$?
  last=$(printf '%s\n' "$err" | tail -n 1)
  if [ $rc = 2 ] && [[ "$last" == "package: "*"$words"* ]]; then
    echo "ok   $name: $last"
  else
    fail "$name: exit $rc, stderr: $err"
  fi
}
tree=$tmp/first/KARDO
echo "changed" >>"$tree/README.md"
touch "$tree/notes.txt"
check_refusal "a dirty tree" "not committed: README.md notes.txt" "$tree"
[ "$("$tree/scripts/package" 2>&1 | wc -l)" = 1 ] || fail "a dirty tree: more than one line"
git -C "$tree" checkout -q README.md && rm "$tree/notes.txt"
echo "#error broken on purpose" >>"$tree/src/plugin/exports.cpp"
git -C "$tree" -c user.name=test -c user.email=test@invalid commit -qam "broken"
check_refusal "a failed build" "the x86 build failed" "$tree"

finish
