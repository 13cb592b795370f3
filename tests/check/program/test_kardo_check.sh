#!/usr/bin/env bash
# kardo-check as a shop runs it: a small tree in a temporary folder, each
# exit status, each output form once, the settings it would use.
#
#   test_kardo_check.sh PATH/TO/kardo-check
set -uo pipefail
program=$1
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/support/shell_checks.sh"
make_work
cd "$work"

# good/: every reference found (COPY\ of the folder, and one beside it).
mkdir -p good/SRC/COPY bad/SRC warn/SRC abs/SRC lib
printf '       COPY DATEWORK.\r\n       COPY CUSTREC.\r\n' >good/SRC/MAIN.CBL
printf '       01 X PIC 9.\r\n' >good/SRC/COPY/DATEWORK.CBL
printf '       01 Y PIC 9.\r\n' >good/SRC/CUSTREC.COB
# bad/: one missing.
printf '       COPY TAXTABLE.\r\n' >bad/SRC/PAY.CBL
# warn/: found, but written so that the command will surprise: Copy in
# mixed case is no keyword to it.
printf '       COPY DATEWORK.\r\n       Copy DATEWORK.\r\n' >warn/SRC/W.CBL
printf 'x\r\n' >warn/SRC/DATEWORK.CBL
# abs/: found only through an absolute folder of the settings.
printf '       COPY LIBREC.\r\n' >abs/SRC/A.CBL
printf 'x\r\n' >lib/LIBREC.CBL

# Exit statuses.
run "$program" --lang en --defaults good
expect_status 0 "all found"
run "$program" --lang en --defaults bad
expect_status 1 "one missing"
run "$program" --lang en --defaults warn
expect_status 0 "a warning alone"
[ -n "$out" ] || fail "a warning alone: no warning line"
run "$program" --lang en --defaults --strict warn
expect_status 1 "--strict with a warning"
run "$program" --lang en --defaults --no-warnings --strict warn
expect_status 0 "--strict --no-warnings"
run "$program" --lang en --defaults --bogus good
expect_status 2 "bad option"
expect_err_has "kardo-check: unknown option '--bogus'" "bad option"
run "$program" --lang en --defaults good nosuch
expect_status 2 "a path that does not exist"
expect_err_has "nosuch" "a path that does not exist"
# An absolute folder that no --map names: reported once; found before it
# is found, not found without it is unknown.
run "$program" --lang en --setting 'Pass6=C:\LIB' good
expect_status 0 "found before an unmapped folder"
expect_err_has 'Pass6=C:\LIB is absolute and no --map names it' "unmapped folder reported"
[ "$(grep -c 'no --map names it' err.txt)" -eq 1 ] || fail "unmapped folder reported more than once"
run "$program" --lang en --setting 'Pass6=C:\LIB' abs
expect_status 1 "unknown: an absolute folder without --map"
expect_out 'abs/SRC/A.CBL(1): warning: copy LIBREC: depends on C:\LIB, which no --map names [unknown]' "unknown line"
run "$program" --lang en --setting 'Pass6=C:\LIB' --map "C:\\LIB=$work/lib" abs
expect_status 0 "mapped"
[ -z "$err" ] || case "$err" in *"no --map"*) fail "a mapped folder reported" ;; esac

# The output forms.
run "$program" --lang en --defaults bad good
expect_out "bad/SRC/PAY.CBL(1): error: copy TAXTABLE: not found (10 candidates tried) [missing]" "msvc"
run "$program" --lang en --defaults --found bad good
expect_out "bad/SRC/PAY.CBL(1): error: copy TAXTABLE: not found (10 candidates tried) [missing]
good/SRC/MAIN.CBL(1): note: copy DATEWORK: .\\COPY\\DATEWORK.CBL -> good/SRC/COPY/DATEWORK.CBL [found]
good/SRC/MAIN.CBL(2): note: copy CUSTREC: .\\\\CUSTREC.COB -> good/SRC/CUSTREC.COB [found]" "msvc --found"
expect_err_has "kardo-check: 4 files, 3 reference lines: 2 found, 1 missing, 0 unknown; 0 warnings; 0 unreadable;" "summary"
run "$program" --lang en --defaults --format gnu bad
expect_out "bad/SRC/PAY.CBL:1:8: error: copy TAXTABLE: not found (10 candidates tried) [missing]" "gnu"
run "$program" --lang en --defaults --format tsv bad good
expect_out "$(printf 'bad/SRC/PAY.CBL\t1\tcopy\tTAXTABLE\t-\ngood/SRC/MAIN.CBL\t1\tcopy\tDATEWORK\t.\\COPY\\DATEWORK.CBL\ngood/SRC/MAIN.CBL\t2\tcopy\tCUSTREC\t.\\\\CUSTREC.COB')" "tsv"
run "$program" --lang en --defaults --format json warn/SRC/W.CBL
first=$(head -n 1 out.txt)
second=$(sed -n 2p out.txt)
[ "$first" = '{"type":"reference","file":"warn/SRC/W.CBL","line":1,"column":8,"keyword":"copy","name":"DATEWORK","candidate":".\\\\DATEWORK.CBL","resolved":"warn/SRC/DATEWORK.CBL","status":"found","tried":1,"warnings":[]}' ] ||
  fail "json found line: $first"
case "$second" in
  '{"type":"reference","file":"warn/SRC/W.CBL","line":2,"column":8,"keyword":null,"name":null,"candidate":null,"resolved":null,"status":"none","tried":0,"warnings":[{"kind":"keyword-case","message":"'*'"}]}') ;;
  *) fail "json warning-only line: $second" ;;
esac
run "$program" --lang en --defaults --trail bad
trail=$(printf '    \xef\xbe\x83\xef\xbd\xb7\xef\xbd\xbd\xef\xbe\x84\xe6\xa4\x9c\xe7\xb4\xa2[\xe5\xa4\xb1\xe6\x95\x97]:.\\\\TAXTABLE.CBL')
[ "$(sed -n 2p out.txt)" = "$trail" ] || fail "--trail's first candidate: $(sed -n 2p out.txt)"
[ "$(wc -l <out.txt)" -eq 11 ] || fail "--trail: $(wc -l <out.txt) lines, want 1 + 10"

# The settings a run would use: a .reg file written by hand in UTF-8, then
# --setting on top of it.
printf '\xef\xbb\xbfWindows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO]\r\n"Pass2"=""\r\n"pass6"="D:\\\\\xe3\x82\xbd\xe3\x83\xbc\xe3\x82\xb9"\r\n"Ftype2"=".COBOL"\r\n"Ftype3"=dword:00000009\r\n' >team.reg
run "$program" --lang en --settings team.reg --setting ftype4=.CPY --print-settings
expect_status 0 "--print-settings"
want_settings='Pass1=.\
Pass2=
Pass3=.\COPY
Pass4=..\COPY
Pass5=..\..\COPY
Pass6=D:\ソース
Pass7=
Pass8=
Pass9=
Pass10=
Pass11=
Pass12=
Pass13=
Pass14=
Pass15=
Pass16=
Pass17=
Pass18=
Pass19=
Pass20=
Ftype1=.CBL
Ftype2=.COB
Ftype3=\x09
Ftype4=.CPY
Ftype5='
expect_out "$want_settings" "--print-settings after --settings and --setting"

# Unusable settings files: a parse error names its line; a file without
# the plug-in's key is refused.
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO]\r\n"Pass1"=dword:zz\r\n' >broken.reg
run "$program" --lang en --settings broken.reg good
expect_status 2 "a .reg with a bad line"
expect_err_has "kardo-check: broken.reg(4): " "the bad line named"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n"Pass1"="x"\r\n' >other.reg
run "$program" --lang en --settings other.reg --print-settings
expect_status 2 "a .reg without the plug-in's key"
expect_err_has "kardo-check: other.reg: " "the file named"
run "$program" --lang en --settings none.reg --print-settings
expect_status 2 "a .reg that does not exist"

# --jobs: the same lines, notes and counts in the same order on any number
# of threads. Files of very different lengths, so that they finish out of
# order; a binary one and a missing copybook among them.
mkdir -p many/A many/B many/B/COPY
for i in $(seq 1 40); do
  folder=many/A
  [ $((i % 3)) -eq 0 ] && folder=many/B
  {
    for j in $(seq 1 $(((i * 37) % 11 * 200 + 1))); do printf '       MOVE X TO Y.\r\n'; done
    printf '       COPY REC%02d.\r\n       copy REC%02d.\r\n' "$i" "$i"
  } >"$folder/P$i.CBL"
  [ $((i % 4)) -eq 0 ] || printf 'x\r\n' >"$folder/REC$(printf %02d "$i").CPY"
done
printf 'BIN\0ARY\r\n' >many/B/Z.CBL
# The summary's time is the only part that may differ.
run "$program" --lang en --defaults --jobs 1 many
one_out=$out one_err=${err%;*} one_status=$status
run "$program" --lang en --defaults --jobs 7 many
expect_status "$one_status" "--jobs 7 against --jobs 1"
expect_out "$one_out" "--jobs 7 against --jobs 1"
[ "${err%;*}" = "$one_err" ] || fail "--jobs 7: stderr was
$err
want (up to the time)
$one_err"
case "$one_out" in *"not found"*"warning"*) ;; *) fail "--jobs: the tree gives no missing reference or no warning" ;; esac
run "$program" --lang en --defaults --jobs 0 many
expect_status 2 "--jobs 0"

# Nothing is ever written to the tree.
find . -newer team.reg -type f ! -path "./many/*" ! -name out.txt ! -name err.txt ! -name broken.reg ! -name other.reg | grep . && fail "files written"

# A shop's options in its repository, in a response file: one argument a
# line, its paths and --settings from the file's folder, from anywhere
# (exit 1, not 2: team.reg was found beside it).
mkdir -p repo/cfg repo/src/COPY elsewhere
printf '       COPY DATEWORK.\r\n       COPY TAXTABLE.\r\n' >repo/src/MAIN.CBL
printf 'x\r\n' >repo/src/COPY/DATEWORK.CBL
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO]\r\n"Pass1"=".\\\\COPY"\r\n' >repo/cfg/team.reg
printf '# the team'"'"'s check\n--settings\nteam.reg\n  --format=gnu  \n\n../src\n' >repo/cfg/kardo-check.rsp
cd elsewhere
run "$program" --lang en @../repo/cfg/kardo-check.rsp
cd "$work"
expect_status 1 "a response file: the missing copybook"
grep -qx "../repo/cfg/../src/MAIN.CBL:2:8: error: copy TAXTABLE: not found (10 candidates tried) \[missing\]" out.txt ||
  fail "a response file: its paths and --format from its folder: $out"
printf -- '--settings\nteam.reg\n--formt\ngnu\n../src\n' >repo/cfg/typo.rsp
run "$program" --lang en @repo/cfg/typo.rsp
expect_status 2 "a response file with a typo"
expect_err_has "kardo-check: repo/cfg/typo.rsp:3: unknown option '--formt'" "a response file names its bad line"
printf '@loop.rsp\n' >repo/cfg/loop.rsp
run "$program" --lang en @repo/cfg/loop.rsp
expect_status 2 "a response file that includes itself"
expect_err_has "nested more than 8 deep" "a response file that includes itself"

finish
