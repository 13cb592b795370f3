#!/usr/bin/env bash
# --used-by and --unused with the options that choose the settings, the
# files and the lines: each row's answer differs from the plain one's where
# the option decides. Natively, or under Wine through a runner:
#
#   test_used_by_options.sh PROGRAM [RUNNER...]
set -uo pipefail
program=$1
shift
runner=("$@")
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/support/shell_checks.sh"
make_work
cd "$work"
windows=false
case "$program" in *.exe) windows=true ;; esac

# SRC/PROG.CBL opens LIB/DATEWORK.COB only through the team's settings
# (Pass1=..\LIB), calls SUBPROG (a kind outside the default) and copies
# DFHAID, which lives outside the tree; NOISE.CBL names DATEWORK in a
# comment; OLD/LEGACY.CBL's COPY is missing. Nothing opens ORPHAN.
mkdir -p SRC/OLD LIB cfg
printf '       COPY DATEWORK.\r\n       CALL "SUBPROG".\r\n       COPY DFHAID.\r\n' >SRC/PROG.CBL
printf '      *    COPY DATEWORK.\r\n' >SRC/NOISE.CBL
printf '       COPY DATEWORK.\r\n' >SRC/OLD/LEGACY.CBL
for name in DATEWORK.COB SUBPROG.CBL ORPHAN.CBL; do printf '       01 X PIC X.\r\n' >"LIB/$name"; done
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\EmSoft\\EmEditorPlugIns\\KARDO]\r\n"Pass1"="..\\\\LIB"\r\n' \
  >cfg/team.reg
# The same question from a response file, its paths from its own folder.
printf -- '--settings\nteam.reg\n--used-by\n../LIB/DATEWORK.COB\n--unused=../LIB\n--ignore\nDFH*\n--exclude\nOLD\n../SRC\n' \
  >cfg/answers.rsp

legacy='SRC/OLD/LEGACY.CBL(1): error: copy DATEWORK: not found (10 candidates tried) [missing]'
dfhaid='SRC/PROG.CBL(3): error: copy DFHAID: not found (10 candidates tried) [missing]'
orphan='LIB/ORPHAN.CBL(1): unused: no checked line opens it'
subprog='LIB/SUBPROG.CBL(1): unused: no checked line opens it'
team=(--settings cfg/team.reg)

# row NAME STATUS ARGS...: the expected standard output on stdin; the
# separators as '/'. English, which Wine's Japanese locale would not give.
row() {
  local name=$1 want_status=$2
  shift 2
  local want status=0
  want=$(cat)
  "${runner[@]}" "$program" --lang en "$@" >out.txt 2>err.txt || status=$?
  local got
  got=$(tr '\\' / <out.txt | tr -d '\r')
  if [ "$status" -eq "$want_status" ] && [ "$got" = "$want" ]; then
    pass "$name"
  else
    fail "$name: exit $status (want $want_status), stdout
$got
want
$want
stderr: $(cat err.txt)"
  fi
}

row "--settings: the team's folder opens DATEWORK" 0 "${team[@]}" --used-by LIB/DATEWORK.COB SRC <<EOF
$legacy
$dfhaid
SRC/PROG.CBL(1): uses: LIB/DATEWORK.COB
EOF
row "--defaults: without the team's folder no line opens it" 1 --defaults --used-by LIB/DATEWORK.COB SRC <<EOF
$legacy
SRC/PROG.CBL(1): error: copy DATEWORK: not found (10 candidates tried) [missing]
$dfhaid
EOF
row "--ignore: DFHAID's line left out" 0 "${team[@]}" --ignore 'DFH*' --used-by LIB/DATEWORK.COB SRC <<EOF
$legacy
SRC/PROG.CBL(1): uses: LIB/DATEWORK.COB
EOF
row "--exclude: OLD neither read nor listed" 1 "${team[@]}" --exclude OLD --used-by LIB/DATEWORK.COB --unused LIB SRC <<EOF
$dfhaid
SRC/PROG.CBL(1): uses: LIB/DATEWORK.COB
$orphan
$subprog
EOF
row "--exclude: for --unused's walk too" 0 "${team[@]}" --exclude 'O*' --exclude 'S*.CBL' --unused LIB SRC/PROG.CBL <<EOF
$dfhaid
EOF
row "--include: only LEGACY checked, so no user" 1 "${team[@]}" --include 'L*.CBL' --used-by LIB/DATEWORK.COB SRC <<EOF
$legacy
EOF
row "--only: the CALL line opens SUBPROG" 0 "${team[@]}" --only all --used-by LIB/SUBPROG.CBL SRC/PROG.CBL <<EOF
$dfhaid
SRC/PROG.CBL(2): uses: LIB/SUBPROG.CBL
EOF
row "--only: without it SUBPROG is unused" 1 "${team[@]}" --used-by LIB/SUBPROG.CBL --unused LIB SRC/PROG.CBL <<EOF
$dfhaid
$orphan
$subprog
EOF
row "--only: with it only ORPHAN is unused" 1 "${team[@]}" --only all --unused LIB SRC/PROG.CBL <<EOF
$dfhaid
$orphan
EOF
row "--keep-noise: the comment's COPY a user" 0 "${team[@]}" --keep-noise --used-by LIB/DATEWORK.COB SRC/NOISE.CBL <<EOF
SRC/NOISE.CBL(1): uses: LIB/DATEWORK.COB
EOF
row "@FILE: --used-by, --unused and --settings from the file's folder" 1 @cfg/answers.rsp <<EOF
cfg/../SRC/PROG.CBL(1): uses: LIB/DATEWORK.COB
cfg/../LIB/ORPHAN.CBL(1): unused: no checked line opens it
cfg/../LIB/SUBPROG.CBL(1): unused: no checked line opens it
EOF
if ! $windows; then
  row "--map: the settings' drive folder is LIB" 0 --defaults --setting 'Pass1=C:\LIB' --map "C:\\LIB=$work/LIB" \
    --used-by LIB/DATEWORK.COB SRC/PROG.CBL <<EOF
$dfhaid
SRC/PROG.CBL(1): uses: LIB/DATEWORK.COB
EOF
  row "--map: without it the line might open it" 1 --defaults --setting 'Pass1=C:\LIB' --used-by LIB/DATEWORK.COB \
    --unused LIB SRC/PROG.CBL <<EOF
SRC/PROG.CBL(1): possible user: copy DATEWORK: unknown, it depends on a folder that no --map names
LIB/DATEWORK.COB(1): possibly used: only a line whose answer is unknown might open it: SRC/PROG.CBL(1)
$orphan
$subprog
EOF
fi

finish
