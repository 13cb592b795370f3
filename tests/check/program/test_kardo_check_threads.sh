#!/usr/bin/env bash
# The run's threads: on the benchmark's generated code base, every form at
# the default threads and at 8 is byte for byte the output of one thread.
# In the tsan build this is also ThreadSanitizer's look at the threads, which
# ends a run with exit 66 at its first report.
#
#   test_kardo_check_threads.sh PATH/TO/generate_code_base PATH/TO/kardo-check
set -uo pipefail
generate=$1 program=$2
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/support/shell_checks.sh"
make_work
cd "$work"
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}"

"$generate" base 120 3 40 >/dev/null || fail "the generator failed"
for form in msvc gnu tsv json; do
  for extra in "" --trail --keep-noise; do
    [ "$extra" = --trail ] && [ "$form" != msvc ] && continue
    one=$form$extra.1
    run "$program" --defaults --format "$form" $extra --jobs 1 base
    [ "$status" -le 1 ] || fail "$form $extra, one thread: exit $status: $err"
    cp out.txt "$one"
    for jobs in 8 default; do
      if [ "$jobs" = default ]; then
        run "$program" --defaults --format "$form" $extra base
      else
        run "$program" --defaults --format "$form" $extra --jobs "$jobs" base
      fi
      [ "$status" -le 1 ] || fail "$form $extra, $jobs threads: exit $status: $err"
      cmp -s out.txt "$one" || fail "$form $extra: $jobs threads print other lines than one"
    done
  done
done
[ -s msvc.1 ] || fail "the code base gave no output"

finish
