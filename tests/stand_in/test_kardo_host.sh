#!/usr/bin/env bash
# The command-line contract of scripts/kardo-host, on the sample project:
# what it prints (UTF-8), and its exit status. Usage: test_kardo_host.sh BUILD_DIR
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export KARDO_BUILD_DIR=$1
host=$root/scripts/kardo-host
samples=$root/samples
tab=$'\t'
. "$root/tests/stand_in/kardo_host_checks.sh"

test_display

# Every run starts from the default settings, and the key is left so.
make_work
at_exit '"$host" --reset-settings >/dev/null 2>&1; kardo_stop_display'

check "references, one copybook missing" 1 "\
15${tab}CUSTREC${tab}.\\\\CUSTREC.CBL
17${tab}PAYCONST${tab}.\\COPY\\PAYCONST.CBL
18${tab}DATEWORK${tab}..\\COPY\\DATEWORK.COB
19${tab}TAXTABLE${tab}-
30${tab}SUBPROG${tab}.\\\\SUBPROG.CBL" --reset-settings --references --doc "$samples/SRC/PAYROLL.CBL"

check "references from a folder below" 0 "\
6${tab}CUSTREC${tab}..\\\\CUSTREC.CBL
7${tab}ERRCODES${tab}..\\..\\COPY\\ERRCODES.CBL
11${tab}SUBPROG${tab}..\\\\SUBPROG.CBL" --references --doc "$samples/SRC/BATCH/NIGHTLY.CBL"

cwd=$(cd "$samples/SRC" && pwd | sed 's|/|\\|g')
check "one run prints the status trail" 0 "\
status: ﾃｷｽﾄ検索[検索情報]16,DATEWORK
status: ﾃｷｽﾄ検索中□:.\\
status: ﾃｷｽﾄ検索[失敗]:.\\\\DATEWORK.CBL
status: ﾃｷｽﾄ検索[失敗]:.\\\\DATEWORK.COB
status: ﾃｷｽﾄ検索中□□:..\\
status: ﾃｷｽﾄ検索[失敗]:..\\\\DATEWORK.CBL
status: ﾃｷｽﾄ検索[失敗]:..\\\\DATEWORK.COB
status: ﾃｷｽﾄ検索中□□□:.\\COPY
status: ﾃｷｽﾄ検索[失敗]:.\\COPY\\DATEWORK.CBL
status: ﾃｷｽﾄ検索[失敗]:.\\COPY\\DATEWORK.COB
status: ﾃｷｽﾄ検索中□□□□:..\\COPY
status: ﾃｷｽﾄ検索[失敗]:..\\COPY\\DATEWORK.CBL
open: ..\\COPY\\DATEWORK.COB
status: ﾃｷｽﾄ検索[成功]:..\\COPY\\DATEWORK.COB
cwd: Z:$cwd" --doc "$samples/SRC/PAYROLL.CBL" --line 18

check "a Windows path is taken as it is" 0 "\
8${tab}LINKAREA${tab}.\\COPY\\LINKAREA.CBL" --references --doc "Z:$cwd\\SUBPROG.CBL"

check "caret line 0 shows nothing" 0 "cwd: Z:$cwd" --doc "$samples/SRC/PAYROLL.CBL" --line 0

check "a setting reaches the plug-in" 0 "2${tab}DATEUTIL${tab}.\\\\DATEUTIL.H" \
  --setting Ftype3=.H --references --doc "$samples/SRC/DATEUTIL.C"
check "settings stay until reset" 0 "2${tab}DATEUTIL${tab}.\\\\DATEUTIL.H" \
  --references --doc "$samples/SRC/DATEUTIL.C"
check "reset deletes them" 1 "2${tab}DATEUTIL${tab}-" --reset-settings --references --doc "$samples/SRC/DATEUTIL.C"

# Without a document the command has nothing to run on: only a change of the
# settings is done, and it shows what the key then holds.
key='HKCU\Software\EmSoft\EmEditorPlugIns\KARDO'
check "the settings alone: one set" 0 "Ftype3=.H" --setting Ftype3=.H
check "the settings alone: the next run has it" 0 "2${tab}DATEUTIL${tab}.\\\\DATEUTIL.H" \
  --references --doc "$samples/SRC/DATEUTIL.C"
check "the settings alone: reset" 0 "settings: no key $key" --reset-settings
for args in "" "--references" "--line 18" "--host-version 4999 --answer yes"; do
  # shellcheck disable=SC2086
  expect_error "no document: '$args'" "document: give --doc PATH" "$host" $args
done

# Without an X display Wine makes no window, and the plug-in's requests
# would go nowhere: whatever was asked, kardo-host says so, and the settings
# stay as they were.
check_windowless "no display: --references" --references --doc "Z:$cwd\\PAYROLL.CBL"
check_windowless "no display: one run, with a setting" --setting Ftype3=.H --doc "Z:$cwd\\DATEUTIL.C" --line 2
check_windowless "no display: a query" --query 2306
check "no display: the setting was not stored" 1 "2${tab}DATEUTIL${tab}-" --references --doc "$samples/SRC/DATEUTIL.C"

check "an empty setting is stored empty" 0 "\
status: ﾃｷｽﾄ検索[検索情報]16,LINKAREA
status: ﾃｷｽﾄ検索中□□□:.\\COPY
open: .\\COPY\\LINKAREA.CBL
status: ﾃｷｽﾄ検索[成功]:.\\COPY\\LINKAREA.CBL
cwd: Z:$cwd" --reset-settings --setting Pass1= --setting Pass2= --doc "$samples/SRC/SUBPROG.CBL" --line 8

check "an older host" 0 "8${tab}LINKAREA${tab}.\\COPY\\LINKAREA.CBL" \
  --reset-settings --host-version 4999 --references --doc "$samples/SRC/SUBPROG.CBL"

# A control byte in a name would split the line into more fields: it is
# written as \xHH. Wine finds no file of such a name.
printf '       COPY AB\tC.\r\n       COPY X\033Y.\r\n' >"$work/CONTROL.CBL"
check "a tab and an escape in names, escaped" 1 "\
1${tab}AB\\x09C${tab}-
2${tab}X\\x1BY${tab}-" --reset-settings --references --doc "$work/CONTROL.CBL"

# Japanese names on disk: the document 表\ソース.CBL (both 表 and ソ end in
# the byte 0x5C), its lines in Shift-JIS: COPY 顧客. and COPY 表示.
mkdir -p "$work/表" "$work/COPY"
printf '       COPY \x8c\xda\x8b\x71.\r\n       COPY \x95\x5c\x8e\xa6.\r\n' >"$work/表/ソース.CBL"
: >"$work/表/顧客.CBL"
: >"$work/COPY/表示.CBL"
check "Japanese names: each copybook found in its folder" 0 "\
1${tab}顧客${tab}.\\\\顧客.CBL
2${tab}表示${tab}..\\COPY\\表示.CBL" --references --doc "$work/表/ソース.CBL"
check "Japanese names: the document's folder made current" 0 "\
status: ﾃｷｽﾄ検索[検索情報]12,顧客
status: ﾃｷｽﾄ検索中□:.\\
open: .\\\\顧客.CBL
status: ﾃｷｽﾄ検索[成功]:.\\\\顧客.CBL
cwd: Z:$(printf '%s' "$work/表" | sed 's|/|\\|g')" --doc "$work/表/ソース.CBL" --line 1

# Lines end where the editor ends them: at CR LF, LF or a lone CR, each
# once; an empty line counts.
printf '*> ONE\r\r       COPY LONECR.\r\n\n       COPY MIXED.\r' >"$work/ENDS.CBL"
: >"$work/LONECR.CBL"
check "CR LF, LF and lone CR each end a line" 1 "\
3${tab}LONECR${tab}.\\\\LONECR.CBL
5${tab}MIXED${tab}-" --references --doc "$work/ENDS.CBL"

# A document that another program holds open for writing, as an editor with
# unsaved work does: read all the same, since the reader shares writing.
printf '       COPY HELDCOPY.\r\n' >"$work/HELD.CBL"
: >"$work/HELDCOPY.CBL"
"$root/scripts/wine-run" "$KARDO_BUILD_DIR/bin/hold_for_writing.exe" "$(windows_path "$work/HELD.CBL")" \
  "$(windows_path "$work/held.ready")" "$(windows_path "$work/held.stop")" >"$work/held.log" 2>&1 &
holder=$!
for _ in $(seq 300); do
  [ -e "$work/held.ready" ] && break
  kill -0 "$holder" 2>/dev/null || break
  sleep 0.1
done
if [ -e "$work/held.ready" ]; then
  check "held for writing: --references reads it" 0 "1${tab}HELDCOPY${tab}.\\\\HELDCOPY.CBL" \
    --references --doc "$work/HELD.CBL"
  check "held for writing: --doc reads it" 0 "\
status: ﾃｷｽﾄ検索[検索情報]12,HELDCOPY
status: ﾃｷｽﾄ検索中□:.\\
open: .\\\\HELDCOPY.CBL
status: ﾃｷｽﾄ検索[成功]:.\\\\HELDCOPY.CBL
cwd: Z:$(printf '%s' "$work" | sed 's|/|\\|g')" --doc "$work/HELD.CBL" --line 1
else
  fail "held for writing: the holder did not start"
  sed 's/^/  /' "$work/held.log"
fi
touch "$work/held.stop"
wait "$holder" || { fail "held for writing: the holder ended with $?"; sed 's/^/  /' "$work/held.log"; }

# Errors name the document by its full path, start with a capital and end
# without a full stop, as kardo-editor's do.
expect_error "missing document" "Cannot open Z:.*NOSUCH\.CBL: [A-Z].*[^.]\$" "$host" --doc "$samples/SRC/NOSUCH.CBL"
truncate -s $((64 * 1024 * 1024 + 1)) "$work/HUGE.CBL"
expect_error "a document over the size cap" \
  "Cannot show Z:.*HUGE\.CBL: 67108865 bytes, more than the 64 MB this editor reads\$" "$host" --doc "$work/HUGE.CBL"
check_error "unknown option" --no-such-option
check_error "bad line number" --doc "$samples/SRC/PAYROLL.CBL" --line twelve
check_error "bad answer" --answer maybe
check_error "setting without a name" --setting =X
check_error "line with references" --references --line 3
KARDO_BUILD_DIR=/nonexistent check_error "nothing built" --line 1

finish
