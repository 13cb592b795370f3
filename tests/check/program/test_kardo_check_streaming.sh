#!/usr/bin/env bash
# A file whose --trail is many megabytes, among small ones, at the default
# threads: its results go out as they are made, so the run's peak memory
# stays within kLimitKb of the same run's without --trail, and the output is
# byte for byte the output of one thread. Held whole, 20,000 COPY lines'
# trail (about 12 MB) would raise the peak by three times that.
#
#   test_kardo_check_streaming.sh PATH/TO/run_measured PATH/TO/kardo-check
set -uo pipefail
measure=$1 program=$2
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/support/shell_checks.sh"
make_work
cd "$work"
# AddressSanitizer would keep freed parts in its quarantine.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0
kLines=20000
kLimitKb=4096

mkdir tree
small() { printf '       IDENTIFICATION DIVISION.\n       COPY %s.\n' "$2" >"tree/$1"; }
small A.CBL MISSING1
{
  printf '       IDENTIFICATION DIVISION.\n'
  awk -v n="$kLines" 'BEGIN { for (i = 0; i < n; i++) printf "       COPY CPY%05d.\n", i % 500 }'
} >tree/B.CBL
small C.CBL MISSING2
small D.CBL MISSING3
small E.CBL MISSING4

# measured NAME ARGS...: peak KB in NAME.peak, standard output in NAME.out.
measured() {
  local name=$1 line
  shift
  line=$("$measure" --stdout "$name.out" --stderr "$name.err" -- "$program" "$@") || { fail "$name: run_measured failed"; return; }
  read -r _ peak exit_status <<<"$line"
  [ "$exit_status" -eq 1 ] || fail "$name: exit $exit_status, want 1: $(cat "$name.err")"
  echo "$peak" >"$name.peak"
}

measured plain --defaults tree
measured trail --defaults --trail tree
measured one --defaults --trail --jobs 1 tree
grep -q "5 files, $((kLines + 4)) reference lines" trail.err || fail "the run checked other lines: $(cat trail.err)"
[ "$(stat -c %s trail.out)" -gt 10000000 ] || fail "the trail is $(stat -c %s trail.out) bytes, not many megabytes"
cmp -s trail.out one.out || fail "--trail at the default threads prints other lines than at one"
plain=$(cat plain.peak) trail=$(cat trail.peak)
if [ "$trail" -le $((plain + kLimitKb)) ]; then
  pass "--trail's peak $trail KB, without it $plain KB"
else
  fail "--trail's peak $trail KB is more than $kLimitKb KB above $plain KB without it"
fi

finish
