#!/usr/bin/env bash
# --used-by and --unused on a small tree that shows each case: a direct
# user, users through two levels of copybooks, a copybook whose own folder
# answers a nested COPY otherwise than the program's, cycles, two files of
# one name, an unused copybook, and the exit statuses. Natively, or under
# Wine through a runner:
#
#   test_used_by.sh PROGRAM [RUNNER...]
set -uo pipefail
program=$1
shift
runner=("$@")
tests=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
samples=$tests/../samples
. "$tests/support/shell_checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
windows=false
case "$program" in *.exe) windows=true ;; esac

# run ARGS...: sets out (Windows' separators as '/', also where JSON and
# DOT escape them), err and status. English, which Wine's Japanese locale
# would not give, unless ARGS say --lang ja.
run() {
  status=0
  "${runner[@]}" "$program" --lang en --defaults "$@" >out.txt 2>err.txt || status=$?
  out=$(sed 's#\\\\#/#g' out.txt | tr '\\' / | tr -d '\r')
  err=$(cat err.txt)
}

expect() {
  local want_status=$1 want_out=$2 what=$3
  [ "$status" -eq "$want_status" ] || fail "$what: exit $status, want $want_status (stderr: $err)"
  [ "$out" = "$want_out" ] || fail "$what: stdout was
$out
want
$want_out"
}

# SRC holds the programs; COPY (beside it, ..\COPY from SRC) the shared
# copybooks, outside the checked path. SRC/COPY/B.CBL is .\COPY\B from SRC,
# so a program's COPY B opens it, and COPY/B.CBL only from COPY itself.
mkdir -p SRC/COPY COPY
line() { printf '       COPY %s.\r\n' "$@"; }
line B >SRC/DIRECT.CBL
line DATEWORK >SRC/PAYROLL.CBL
{ printf '       01 D PIC X.\r\n'; line MIDDLE; } >COPY/DATEWORK.COB
line B >COPY/MIDDLE.CBL
printf '       01 B PIC X.\r\n' >COPY/B.CBL
printf '       01 B-OF-SRC PIC X.\r\n' >SRC/COPY/B.CBL
# Two copybooks that copy each other, and one that copies itself; both
# reach B.
line LOOPA >SRC/LOOP.CBL
line LOOPB B >COPY/LOOPA.CBL
line LOOPA >COPY/LOOPB.CBL
line SELF >SRC/S.CBL
line SELF B >COPY/SELF.CBL
# Nothing opens these: one copies only itself.
line OLDREC >COPY/UNUSED.CBL
line ALONE >COPY/ALONE.CBL
line NOWHERE >SRC/MISSING.CBL

missing='SRC/MISSING.CBL(1): error: copy NOWHERE: not found (10 candidates tried) [missing]'

# The direct users first, then by depth, each in the order met (the walk's,
# then the copybooks followed); each line once with its shortest chain. A
# chain back to its own file is a cycle, not followed round: LOOPA(1) opens
# LOOPB, whose way to B is back through LOOPA. The program's own COPY B
# (DIRECT) opens the other B and is no user; the missing reference is
# listed and does not make the status.
run --used-by COPY/B.CBL SRC
expect 0 "$missing
COPY/LOOPA.CBL(2): uses: COPY/B.CBL
COPY/SELF.CBL(2): uses: COPY/B.CBL
COPY/MIDDLE.CBL(1): uses: COPY/B.CBL
SRC/LOOP.CBL(1): uses: COPY/LOOPA.CBL(2) -> COPY/B.CBL
SRC/S.CBL(1): uses: COPY/SELF.CBL(2) -> COPY/B.CBL
COPY/DATEWORK.COB(2): uses: COPY/MIDDLE.CBL(1) -> COPY/B.CBL
COPY/SELF.CBL(1): cycle: COPY/SELF.CBL
COPY/LOOPB.CBL(1): uses: COPY/LOOPA.CBL(2) -> COPY/B.CBL
SRC/PAYROLL.CBL(1): uses: COPY/DATEWORK.COB(2) -> COPY/MIDDLE.CBL(1) -> COPY/B.CBL
COPY/LOOPA.CBL(1): cycle: COPY/LOOPB.CBL(1) -> COPY/LOOPA.CBL" "used-by COPY/B.CBL"

# A copybook that the walk reads and a line opens is one document: its
# line is listed once, under the walk's name.
run --used-by COPY/B.CBL COPY/MIDDLE.CBL SRC/PAYROLL.CBL
expect 0 "COPY/MIDDLE.CBL(1): uses: COPY/B.CBL
COPY/DATEWORK.COB(2): uses: COPY/MIDDLE.CBL(1) -> COPY/B.CBL
SRC/PAYROLL.CBL(1): uses: COPY/DATEWORK.COB(2) -> COPY/MIDDLE.CBL(1) -> COPY/B.CBL" "walked and opened"

# The other B: only the program's own line.
run --used-by SRC/COPY/B.CBL SRC
expect 0 "$missing
SRC/DIRECT.CBL(1): uses: SRC/COPY/B.CBL" "used-by SRC/COPY/B.CBL"

# The file by what it is, not by its name.
run --used-by COPY/./../SRC/COPY/B.CBL --format gnu SRC/DIRECT.CBL
expect 0 "SRC/DIRECT.CBL:1: uses: SRC/COPY/B.CBL" "another spelling, gnu"

# One file by two spellings, a hard link or `..`, is one document: a walked
# file is told by the handle it is read from, a line's file and --used-by's
# by a path, and all three agree. Its line is listed once, under the name
# the walk met first.
ln COPY/MIDDLE.CBL COPY/MIDHARD.CBL
ln COPY/B.CBL SRC/BHARD.CBL
via_middle() {
  printf '%s(1): uses: COPY/B.CBL\nCOPY/DATEWORK.COB(2): uses: %s(1) -> COPY/B.CBL\n' "$1" "$1"
  printf 'SRC/PAYROLL.CBL(1): uses: COPY/DATEWORK.COB(2) -> %s(1) -> COPY/B.CBL' "$1"
}
while IFS='|' read -r what used walked; do
  # shellcheck disable=SC2086 # the walked paths are words
  run --used-by "$used" SRC/PAYROLL.CBL $walked
  expect 0 "$(via_middle "${walked%% *}")" "$what"
done <<'EOF'
walked by a hard link, opened by its other name|COPY/B.CBL|COPY/MIDHARD.CBL
walked by a spelling through ..|COPY/B.CBL|SRC/../COPY/MIDDLE.CBL
walked by both names|COPY/B.CBL|COPY/MIDDLE.CBL COPY/MIDHARD.CBL
EOF
run --used-by SRC/BHARD.CBL SRC/PAYROLL.CBL
expect 0 "$(via_middle COPY/MIDDLE.CBL)" "used-by a hard link's other name"
rm COPY/MIDHARD.CBL SRC/BHARD.CBL

# Unused: status 1, and a note; a file that is not there: 2.
run --used-by COPY/UNUSED.CBL SRC
expect 1 "$missing" "used-by an unused copybook"
case "$err" in *"COPY/UNUSED.CBL: no checked line opens it"*) ;; *) fail "no note for the unused file: $err" ;; esac
run --used-by COPY/GONE.CBL SRC
[ "$status" -eq 2 ] || fail "used-by a file that is not there: exit $status, want 2"

# Every form carries the chain.
run --used-by COPY/B.CBL --format json SRC/PAYROLL.CBL
expect 0 '{"file":"COPY/MIDDLE.CBL","line":1,"status":"uses","chain":[{"file":"COPY/B.CBL","line":null}]}
{"file":"COPY/DATEWORK.COB","line":2,"status":"uses","chain":[{"file":"COPY/MIDDLE.CBL","line":1},{"file":"COPY/B.CBL","line":null}]}
{"file":"SRC/PAYROLL.CBL","line":1,"status":"uses","chain":[{"file":"COPY/DATEWORK.COB","line":2},{"file":"COPY/MIDDLE.CBL","line":1},{"file":"COPY/B.CBL","line":null}]}' "json"
run --used-by COPY/B.CBL --format tsv SRC/PAYROLL.CBL
expect 0 "$(printf 'COPY/MIDDLE.CBL\t1\tuses\tCOPY/B.CBL\nCOPY/DATEWORK.COB\t2\tuses\tCOPY/MIDDLE.CBL(1)\tCOPY/B.CBL\nSRC/PAYROLL.CBL\t1\tuses\tCOPY/DATEWORK.COB(2)\tCOPY/MIDDLE.CBL(1)\tCOPY/B.CBL')" "tsv"

# --unused over the copybook folder, the programs and the copybooks
# checked: a copybook that only copies itself is unused too.
run --unused COPY SRC COPY
expect 1 "$missing
COPY/UNUSED.CBL(1): error: copy OLDREC: not found (10 candidates tried) [missing]
COPY/ALONE.CBL(1): unused: no checked line opens it
COPY/UNUSED.CBL(1): unused: no checked line opens it" "unused"
# In Japanese the words after the answer's status, and the notes; the
# status words and the machine-read forms stay.
run --lang ja --unused COPY --used-by COPY/UNUSED.CBL SRC COPY
expect 1 "SRC/MISSING.CBL(1): error: copy NOWHERE: 見つかりません（候補を 10 個試しました） [missing]
COPY/UNUSED.CBL(1): error: copy OLDREC: 見つかりません（候補を 10 個試しました） [missing]
COPY/ALONE.CBL(1): unused: 確かめたどの行からも開かれていない
COPY/UNUSED.CBL(1): unused: 確かめたどの行からも開かれていない" "unused, in Japanese"
case "$err" in *"COPY"?"UNUSED.CBL: 確かめたどの行からも開かれていない"*) ;; *) fail "no Japanese note for the unused file: $err" ;; esac
run --lang ja --unused COPY --format json SRC
case "$out" in *'"status":"unused"'*) ;; *) fail "json in Japanese: the status word changed: $out" ;; esac
run --unused SRC/COPY SRC
expect 0 "$missing" "nothing unused"
# --include decides for both walks: only LOOP.CBL is checked, and of COPY
# only LOOPA and LOOPB are listed, both used.
run --unused COPY --include 'L*.CBL' SRC
expect 0 "" "unused after --include"

# The graph: the chains' edges labelled with their lines.
run --used-by COPY/B.CBL --format dot SRC/PAYROLL.CBL
expect 0 'digraph used_by {
  rankdir=LR;
  node [shape=box, fontname="sans-serif"];
  edge [fontname="sans-serif", fontsize=10];
  "COPY/B.CBL" [style=bold];
  "SRC/PAYROLL.CBL" -> "COPY/DATEWORK.COB" [label="1"];
  "COPY/DATEWORK.COB" -> "COPY/MIDDLE.CBL" [label="2"];
  "COPY/MIDDLE.CBL" -> "COPY/B.CBL" [label="1"];
}' "dot"
run --format dot SRC
[ "$status" -eq 2 ] || fail "--format dot without --used-by: exit $status, want 2"

if ! $windows; then
  if command -v dot >/dev/null; then
    run --used-by COPY/B.CBL --format dot SRC
    dot -Tsvg out.txt >graph.svg 2>dot-err.txt || fail "dot -Tsvg refused the graph: $(cat dot-err.txt)"
    grep -q '<svg' graph.svg || fail "dot drew no svg"
    # The guide's picture, from the samples: three copybooks and their users.
    (cd "$samples" && "$program" --defaults --used-by SRC/CUSTREC.CBL --used-by COPY/ERRCODES.CBL \
      --used-by COPY/DATEWORK.COB --format dot SRC 2>/dev/null) >samples.dot
    dot -Tsvg samples.dot >samples.svg 2>dot-err.txt || fail "dot -Tsvg refused the samples' graph: $(cat dot-err.txt)"
    [ "$(grep -c -- '->' samples.dot)" -eq 4 ] || fail "the samples' graph has not its four edges: $(cat samples.dot)"
  else
    fail "Graphviz's dot is not installed (scripts/setup installs it)"
  fi

  # A folder that the settings name absolutely with no --map: the answer
  # is unknown, and the line might open B.
  run --setting 'Pass1=C:\LIB' --used-by COPY/B.CBL SRC/DIRECT.CBL
  expect 0 'SRC/DIRECT.CBL(1): possible user: copy B: unknown, it depends on a folder that no --map names' "unknown line"
  run --setting 'Pass1=C:\LIB' --unused SRC/COPY SRC/DIRECT.CBL
  expect 0 'SRC/COPY/B.CBL(1): possibly used: only a line whose answer is unknown might open it: SRC/DIRECT.CBL(1)' "possibly used"
  run --lang ja --setting 'Pass1=C:\LIB' --used-by COPY/B.CBL --unused SRC/COPY SRC/DIRECT.CBL
  expect 0 'SRC/DIRECT.CBL(1): possible user: copy B: 不明（どの --map にも書かれていないフォルダーしだい）
SRC/COPY/B.CBL(1): possibly used: 開くかもしれないのは、開くファイルが不明な行だけ: SRC/DIRECT.CBL(1)' "unknown line and possibly used, in Japanese"

  # An answer that cannot be written is an error, also when the run wrote
  # nothing before it; said once.
  status=0
  "$program" --lang en --defaults --used-by COPY/B.CBL SRC/PAYROLL.CBL >/dev/full 2>err.txt || status=$?
  [ "$status" -eq 2 ] || fail "answer to a full disk: exit $status, want 2"
  [ "$(grep -c 'cannot write to standard output' err.txt)" -eq 1 ] || fail "answer to a full disk: $(cat err.txt)"
  status=0
  "$program" --lang en --defaults --used-by COPY/B.CBL --format sarif SRC >/dev/full 2>err.txt || status=$?
  [ "$status" -eq 2 ] && [ "$(grep -c 'cannot write to standard output' err.txt)" -eq 1 ] ||
    fail "sarif to a full disk: exit $status, $(cat err.txt)"

  # With --map the same folder is known, and the line a user.
  run --setting 'Pass1=C:\LIB' --map "C:\LIB=$work/COPY" --used-by COPY/B.CBL SRC/DIRECT.CBL
  expect 0 'SRC/DIRECT.CBL(1): uses: COPY/B.CBL' "mapped folder"

  # Named whole when the path checked is, as a plain run names them.
  run --used-by COPY/MIDDLE.CBL "$work/SRC/PAYROLL.CBL"
  expect 0 "$work/COPY/DATEWORK.COB(2): uses: $work/COPY/MIDDLE.CBL
$work/SRC/PAYROLL.CBL(1): uses: $work/COPY/DATEWORK.COB(2) -> $work/COPY/MIDDLE.CBL" "absolute path"

  # Through a folder link the walk reads LINK/DATEWORK.COB from LINK; the
  # program's candidate names COPY, and the chain is resolved from there.
  ln -s COPY LINK
  run --used-by LINK/B.CBL SRC/PAYROLL.CBL LINK/DATEWORK.COB
  expect 0 'LINK/MIDDLE.CBL(1): uses: LINK/B.CBL
COPY/MIDDLE.CBL(1): uses: COPY/B.CBL
LINK/DATEWORK.COB(2): uses: LINK/MIDDLE.CBL(1) -> LINK/B.CBL
COPY/DATEWORK.COB(2): uses: COPY/MIDDLE.CBL(1) -> COPY/B.CBL
SRC/PAYROLL.CBL(1): uses: COPY/DATEWORK.COB(2) -> COPY/MIDDLE.CBL(1) -> COPY/B.CBL' "folder link"
fi

finish
