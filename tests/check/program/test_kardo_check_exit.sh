#!/usr/bin/env bash
# kardo-check's exit status where a run goes wrong around the rule: output
# that cannot be written, a run that checks nothing, files it must not or
# cannot read whole, threads it cannot make, a working folder it cannot tell.
# Every case ends, within a limit, with one line that says why.
#
#   test_kardo_check_exit.sh PATH/TO/kardo-check
set -uo pipefail
program=$(realpath "$1")
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/support/shell_checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Readable by the user the thread-limit case runs as.
chmod 755 "$work"

# A run that hangs is a failure, not a stuck test.
limit_seconds=60
# The largest file a run reads (read_file.h's kMaxFileBytes).
max_file_bytes=$((64 << 20))

# run ARGS...: sets status, out and err; stdout to out.txt.
run() {
  status=0
  timeout "$limit_seconds" "$program" --lang en "$@" >out.txt 2>err.txt || status=$?
  out=$(cat out.txt)
  err=$(cat err.txt)
}

# check WHAT WANT_STATUS [TEXT_ON_STDERR]: the last run's status, and a
# text its stderr holds.
check() {
  local what=$1 want=$2 text=${3:-}
  [ "$status" -eq "$want" ] || fail "$what: exit $status, want $want (stderr: $err)"
  if [ -n "$text" ]; then
    case "$err" in *"$text"*) ;; *) fail "$what: stderr lacks '$text':
$err" ;; esac
  fi
}

# ok/: one reference, found.
mkdir ok
printf '       COPY B.\r\n' >ok/A.CBL
printf 'x\r\n' >ok/B.CBL
run --defaults --found ok
check "a tree that is fine" 0
ok_out=$out
[ -n "$ok_out" ] || fail "a tree that is fine: no result line"

# Output that cannot be written: one line, exit 2. A broken pipe with
# SIGPIPE ignored; the sleep lets the reader end first.
lost_output() {
  local how=$1
  shift
  status=0
  case "$how" in
    full) timeout "$limit_seconds" "$program" --lang en "$@" >/dev/full 2>err.txt || status=$? ;;
    closed) timeout "$limit_seconds" "$program" --lang en "$@" >&- 2>err.txt || status=$? ;;
    pipe)
      (trap '' PIPE; { sleep 0.3; exec timeout "$limit_seconds" "$program" --lang en "$@"; } | true) 2>err.txt
      status=${PIPESTATUS[0]}
      ;;
  esac
  err=$(cat err.txt)
}
for how in full closed pipe; do
  # --found: a tree that is fine writes its found lines only when asked.
  lost_output "$how" --defaults --found ok
  check "report to a $how stdout" 2 "kardo-check: cannot write to standard output: "
  lost_output "$how" --help
  check "--help to a $how stdout" 2 "kardo-check: cannot write to standard output: "
done
lost_output full --defaults --print-settings
check "--print-settings to a full disk" 2 "No space left on device"

# A run that checks no file: what it looked for and where, exit 2. A file
# that is skipped counts as none checked.
mkdir empty nonsource binary big
printf 'x\r\n' >nonsource/README.txt
printf '       COPY B.\0\r\n' >binary/A.CBL
truncate -s $((max_file_bytes + 1)) big/A.CBL
# nothing_checked WHAT TEXT ARGS...
nothing_checked() {
  local what=$1 text=$2
  shift 2
  run "$@"
  check "$what" 2 "$text"
}
looked_for="no file checked: looked for *.CBL, *.COB, *.cpy (in any case) in"
nothing_checked "an empty folder" "$looked_for empty" --defaults empty
nothing_checked "no source in it" "$looked_for nonsource" --defaults nonsource
nothing_checked "an --include typo" "no file checked: looked for --include '*.cbl ' in ok" \
  --defaults --include '*.cbl ' ok
nothing_checked "an --include that matches nothing" "no file checked: looked for --include '[' in ok" \
  --defaults --include '[' ok
nothing_checked "an --exclude that leaves out every file" \
  "no file checked: looked for --include '*.cbl' in ok, leaving out --exclude '*'" \
  --defaults --include '*.cbl' --exclude '*' ok
nothing_checked "only a binary file" "no file checked: " --defaults binary
nothing_checked "only a file too large" "no file checked: " --defaults big

# A binary file is skipped, not checked; --strict makes it a problem.
cp binary/A.CBL ok/Z.CBL
run --defaults --found ok
check "a binary file beside a source" 0 "ok/Z.CBL: skipped: binary"
check "a binary file counted as skipped" 0 \
  "kardo-check: 2 files, 1 reference line: 1 found, 0 missing, 0 unknown; 0 warnings; 0 unreadable; 1 skipped;"
[ "$out" = "$ok_out" ] || fail "a binary file beside a source: stdout was $out"
run --defaults --strict ok
check "--strict with a binary file" 1
rm ok/Z.CBL

# The size limit: a file of the limit is read (and found binary: sparse,
# all zero); one byte more is too large, and the run goes on.
truncate -s "$max_file_bytes" ok/LIMIT.CBL
truncate -s $((max_file_bytes + 1)) ok/OVER.CBL
truncate -s 600M ok/HUGE.CBL
run --defaults --found --jobs 3 ok
check "files at and over the size limit" 0 "ok/LIMIT.CBL: skipped: binary"
check "a file one byte over the limit" 0 "ok/OVER.CBL: skipped: too large: $((max_file_bytes + 1)) bytes"
check "a file of 600 MB" 0 "ok/HUGE.CBL: skipped: too large"
check "files over the limit counted" 0 "1 found, 0 missing, 0 unknown; 0 warnings; 0 unreadable; 3 skipped;"
[ "$out" = "$ok_out" ] || fail "files over the size limit: the other files' lines were $out"
rm ok/LIMIT.CBL ok/OVER.CBL ok/HUGE.CBL

# No regular file is waited on: a FIFO without a writer, as the settings
# file and as a file named; a device is never read.
mkfifo fifo.reg fifo.cbl
run --settings fifo.reg ok
check "a FIFO as the settings file" 2 "fifo.reg: cannot read: not a regular file"
run --defaults fifo.cbl
check "a FIFO named" 2 "fifo.cbl: cannot read: not a regular file"
run --defaults --jobs 2 /dev/zero
check "a device named" 2 "/dev/zero: cannot read: not a regular file"
[ "$status" -ne 134 ] || fail "a device named: aborted"

# Memory that runs out on a checking thread: one line and exit 2, never an
# abort. Only where the program runs under an address-space limit at all
# (not under the sanitizers, which reserve their shadow at start).
if bash -c '(ulimit -v 200000 && exec "$0" --version) 2>/dev/null' "$program" >/dev/null 2>&1; then
  mkdir memory
  # Blanks for the first 64 KiB, so that the read does not stop there as
  # binary and each file is read whole.
  for i in $(seq 1 8); do
    head -c 65536 /dev/zero | tr '\0' ' ' >"memory/M$i.CBL"
    truncate -s $((60 << 20)) "memory/M$i.CBL"
  done
  status=0
  (ulimit -v 200000 && exec timeout "$limit_seconds" "$program" --lang en --defaults --jobs 8 memory) >out.txt 2>err.txt ||
    status=$?
  err=$(cat err.txt)
  check "memory running out on a thread" 2 "kardo-check: stopped: "
else
  echo "memory running out: not tried, the program does not run under ulimit -v"
fi

# Threads that cannot be made (a process limit: none, or a few of the
# eight): the same output, and an end. Root is not held to the limit, so
# it runs as nobody.
limiter=()
[ "$(id -u)" -ne 0 ] || limiter=(setpriv --reuid=65534 --regid=65534 --clear-groups)
for processes in 1 4; do
  status=0
  # The leak check's own thread cannot be made either.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 timeout "$limit_seconds" "${limiter[@]}" \
    bash -c 'ulimit -u "$0" && exec "$@"' "$processes" "$program" --lang en --defaults --found --jobs 8 ok >out.txt 2>err.txt || status=$?
  out=$(cat out.txt)
  err=$(cat err.txt)
  check "--jobs 8 with at most $processes processes" 0 "2 files, 1 reference line: 1 found"
  [ "$out" = "$ok_out" ] || fail "--jobs 8 with at most $processes processes: stdout was $out"
done

# A working folder longer than the system's PATH_MAX (4096): refused, never
# resolved from another folder. Made a step at a time, as no one path may
# be that long.
long_name=$(printf 'd%.0s' $(seq 1 200))
(
  for _ in $(seq 1 22); do
    mkdir "$long_name" && cd "$long_name" || exit 1
  done
  printf '       COPY B.\r\n' >A.CBL
  printf 'x\r\n' >B.CBL
  status=0
  timeout "$limit_seconds" "$program" --lang en --defaults A.CBL >"$work/out.txt" 2>"$work/err.txt" || status=$?
  echo "$status" >"$work/status.txt"
)
status=$(cat status.txt)
out=$(cat out.txt)
err=$(cat err.txt)
check "a working folder of more than 4096 bytes" 2 "kardo-check: cannot tell the working folder: longer than 4096 bytes"
[ -z "$out" ] || fail "a working folder of more than 4096 bytes: resolved anyway: $out"

finish
