#!/usr/bin/env bash
# kardo-check and the real KARDO.dll agree on every reference line: a
# generated tree of two documents with many lines each, run through
# kardo-host --references (the DLL in the stand-in editor, one Wine process
# per document) and through kardo-check --format tsv --only all --keep-noise, natively
# (with --map for the drives that absolute names use and the settings that
# Wine's reg export writes of the key) and as kardo-check.exe under Wine
# (which reads the key itself). Each must list the same lines, each with the
# same name and candidate; where they part, the DLL is right. kardo-host's
# "-" (nothing opened) is the checker's "-"; the checker's "?" (unknown) has
# no counterpart, so a drive that no --map names shows as a disagreement.
# Usage: test_check_dll_references.sh BUILD_DIR
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
export KARDO_BUILD_DIR=$1
native=${KARDO_CHECK_NATIVE:-$root/build/check/bin/kardo-check}
windows=$KARDO_BUILD_DIR/bin/kardo-check.exe
host=$root/scripts/kardo-host
. "$root/scripts/wine-env.sh"
kardo_use_arch "$(kardo_pe_arch "$KARDO_BUILD_DIR/bin/KARDO.dll" || echo x86)"
. "$root/tests/support/shell_checks.sh"
at_exit kardo_stop_display
kardo_start_env || exit 1

[ -x "$native" ] || { echo "FAIL $native is not built (cmake --preset check && cmake --build --preset check)"; exit 1; }
[ -f "$windows" ] || { echo "FAIL $windows is not built"; exit 1; }

# The folder's path is written into lines (make_work keeps it free of the
# characters that would end a name there).
make_work
# A drive of the prefix's own for the absolute entries, and a folder on C:.
drive=
for letter in k l m n o p q r s t u v w x y; do
  if [ ! -e "$WINEPREFIX/dosdevices/$letter:" ]; then
    drive=$letter
    break
  fi
done
[ -n "$drive" ] || { echo "FAIL no free drive letter in $WINEPREFIX/dosdevices"; exit 1; }
DRIVE=${drive^^}
cdrive=$WINEPREFIX/drive_c
cfolder=KARDO-AGREE-$$
at_exit '"$host" --reset-settings >/dev/null 2>&1; rm -f "$WINEPREFIX/dosdevices/$drive:"; rm -rf "$cdrive/$cfolder"'
mkdir -p "$work/abs"
ln -s "$work/abs" "$WINEPREFIX/dosdevices/$drive:"
zwork=$(windows_path "$work")

# The five default folders, seen from the documents in tree/APP/SRC and
# tree/APP/表: .\  ..\  .\COPY  ..\COPY  ..\..\COPY.
tree=$work/tree
src=$tree/APP/SRC
jp=$tree/APP/表
long=$(printf 'D%.0s' $(seq 118))  # .\ and this: a 120-byte directory
mkdir -p "$src/COPY" "$src/SUB" "$src/表" "$src/$long" "$tree/APP/COPY" "$tree/COPY" "$jp" \
  "$work/abs/ABSLIB" "$cdrive/$cfolder"
for file in "$src/FOUNDDOT.CBL" "$tree/APP/FOUNDUP.CBL" "$src/COPY/FOUNDCP.CBL" "$tree/APP/COPY/FOUNDUPCP.COB" \
  "$tree/COPY/FOUNDTOP.CPY" "$src/QUOTED.CBL" "$src/'APOS'.CBL" "$src/SUB1.CBL" "$tree/APP/SUBPROG.COB" \
  "$src/COPY/TABLE1.CBL" "$src/STDIO.H" "$tree/APP/COPY/DATEUTIL.H" "$work/abs/ABSNAME.CBL" \
  "$cdrive/$cfolder/LOCAL.CBL" "$work/abs/ABSLIB/inabs.cbl" "$src/CUTNA.CBL" "$tree/APP/COPY/表示.CBL" \
  "$src/ソース.COB" "$src/表/ソ.CBL" "$src/$long/CUTNAM" "$src/SUB/FWD.CBL" "$src/表/JPDIR.CBL" "$work/ZNAME.CBL" \
  "$jp/顧客.CBL" "$src/Y.CBL"; do
  : >"$file"
done

# Settings: an overlong directory (its default comes back), one stored
# empty (.\COPY comes back later, as directory 13), absolute directories on
# the new drive and on Z:, a Japanese one, a 120-byte one whose candidates
# are cut at 127 bytes, an overlong one that stays empty, an overlong
# extension (default), and two more extensions.
settings=(--setting "Pass1=.\\$(printf 'O%.0s' $(seq 62))" --setting "Pass3=" --setting "Pass6=$DRIVE:\\ABSLIB"
  --setting "Pass8=.\\表" --setting "Pass10=$(printf 'T%.0s' $(seq 128))" --setting "Pass12=.\\$long"
  --setting "Pass13=.\\COPY" --setting "Ftype2=.COBOL" --setting "Ftype3=.CPY" --setting "Ftype5=.H")

# Lines in Shift-JIS; most end in CR LF, some in LF or a lone CR. 表 95 5C,
# 示 8E A6, ソ 83 5C, ー 81 5B, ス 83 58, 能 94 5C, 力 97 CD, 顧 8C DA, 客 8B 71.
pad245=$(printf ' %.0s' $(seq 245))
pad260=$(printf 'X%.0s' $(seq 260))
{
  printf '       IDENTIFICATION DIVISION.\r\n'
  printf '       COPY FOUNDDOT.\r\n'
  printf '       COPY FOUNDUP.\n'
  printf '       COPY FOUNDCP.\r'
  printf '       COPY FOUNDUPCP.\r\n'
  printf '       COPY FOUNDTOP.\r\n'
  printf '       COPY NOWHERE.\r\n'
  printf '       COPY "QUOTED".\r\n'
  printf "       COPY 'APOS'.\r\n"
  printf '       COPY\tTABONLY.\r\n'
  printf '       COPY\tTABCALL. CALL "SUB1".\r\n'
  printf '       CALL "SUBPROG" USING X.\r\n'
  printf "       CALL 'DYNSUB'.\r\n"
  printf 'CB TABLE1\r\n'
  printf '#include <stdio.h>\r\n'
  printf '#include "DATEUTIL.H"\r\n'
  printf '#include <ANGLE>\r\n'
  printf '       COPY "%s:\\ABSNAME".\r\n' "$DRIVE"
  printf '       COPY "%s:\\NOPE".\r\n' "$DRIVE"
  printf '       COPY  %s\\ZNAME.\r\n' "$zwork"
  printf '       COPY %s\\ZNAME.\r\n' "$zwork"
  printf 'C:\\%s\\LOCAL\r\n' "$cfolder"
  printf 'AB:\\X COPY Y.\r\n'
  printf '*%s COPY BEYOND.\r\n' "$pad260"
  printf '%sCOPY CUTNAMEXYZ.\r\n' "$pad245"
  printf '       COPY \x95\x5c\x8e\xa6.\r\n'
  printf '       COPY \x83\x5c\x81\x5b\x83\x58.\r\n'
  printf '       COPY \x95\x5c\\\x83\x5c.\r\n'
  printf '       COPY \x94\x5c\x97\xcd.\r\n'
  printf '       COPY CUTNAMEX.\r\n'
  printf '       copy lower.\r\n'
  printf '       Copy Mixed.\r\n'
  printf '       COPY FOUNDDOT. COPY NOWHERE.\r\n'
  printf '       MOVE ABCB TO X.\r\n'
  printf '       COPY INABS.\r\n'
  printf '       COPY .\r\n'
  printf '       COPY SUB/FWD.\r\n'
  printf '       COPY JPDIR.\r\n'
  printf '       COPY FOUNDDOT\tAFTER.\r\n'
} >"$src/MAIN.CBL"
# In tree/APP/表: the document ソース.CBL, whose folder and name both hold 0x5C.
printf '       COPY \x8c\xda\x8b\x71.\r\n       COPY FOUNDTOP.\r\n       COPY FOUNDUPCP.\r\n       COPY NOWHERE.\r\n' \
  >"$jp/ソース.CBL"
documents=("$src/MAIN.CBL" "$jp/ソース.CBL")

# The DLL's side: LINE, NAME, OPENED ("-" when nothing opened).
"$host" --reset-settings "${settings[@]}" --references --doc "${documents[0]}" >"$work/dll.0" 2>"$work/dll.err"
"$host" --references --doc "${documents[1]}" >"$work/dll.1" 2>>"$work/dll.err"
[ -s "$work/dll.err" ] && fail "kardo-host: $(cat "$work/dll.err")"

# The key as Wine's reg export writes it, for the native checker.
kardo_wine reg export 'HKCU\Software\EmSoft\EmEditorPlugIns\KARDO' "$zwork\\settings.reg" /y >/dev/null 2>&1 ||
  fail "reg export of the settings key"

# kardo-check's side: FILE, LINE, KEYWORD, NAME, CANDIDATE, cut to LINE,
# NAME, CANDIDATE per document.
"$native" --format tsv --only all --keep-noise --settings "$work/settings.reg" --map "$DRIVE:=$work/abs" --map "Z:=/" \
  --map "C:=$cdrive" "${documents[@]}" >"$work/native" 2>"$work/native.err"
windows_documents=()
for document in "${documents[@]}"; do windows_documents+=("$(windows_path "$document")"); done
"$root/scripts/wine-run" "$windows" --format tsv --only all --keep-noise "${windows_documents[@]}" >"$work/windows" \
  2>"$work/windows.err"

# lines_of TSV FILE DLL: LINE, NAME, CANDIDATE of FILE's rows. kardo-host
# runs the command on the lines that hold a keyword; a line without one that
# kardo-check checks as a lone name (kind word) is left out of the
# comparison unless kardo-host ran it too.
lines_of() {
  # Through the environment: awk -v would read the backslashes as escapes.
  FILE=$2 awk -F '\t' 'BEGIN { OFS = "\t" }
    NR == FNR { ran[$1] = 1; next }
    $1 == ENVIRON["FILE"] && ($3 != "word" || ($2 in ran)) { print $2, $4, $5 }' "$3" "$1"
}

for i in 0 1; do
  references=$(wc -l <"$work/dll.$i")
  [ "$references" -ge 4 ] || fail "document $i: kardo-host listed only $references lines"
  for side in native windows; do
    if [ $side = native ]; then file=${documents[$i]}; else file=${windows_documents[$i]}; fi
    if diff <(cat "$work/dll.$i") <(lines_of "$work/$side" "$file" "$work/dll.$i") >"$work/diff"; then
      pass "$side kardo-check, $(basename "${documents[$i]}"): $references reference lines as the DLL answers them"
    else
      fail "$side kardo-check, $(basename "${documents[$i]}") (< DLL: LINE NAME OPENED, > kardo-check)"
      sed 's/^/  /' "$work/diff"
      sed 's/^/  stderr: /' "$work/$side.err"
    fi
  done
done

finish
