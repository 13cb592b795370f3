#!/usr/bin/env bash
# scripts/ctest-narrow-retry on fake ctest projects: in each, a test that goes
# wrong on its first run only, as the table says, and one that always passes.
# A process that crashed after GoogleTest's passed summary runs once more and
# the run passes, with a line naming it and how it ended; any other failure
# fails the run with no second run. Usage: test_ctest_narrow_retry.sh CASE_EXE
# No -e: a check that fails must not end the test before the others.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
case_exe=$1
. "$root/tests/support/shell_checks.sh"
make_work

# mode | exit of the run | runs of the test | the line that names it
cases="\
assert|1|1|case failed a check (\"[  FAILED  ]\" in its output; exit code 1): it fails the run
crash-before-summary|1|1|case ended (Subprocess aborted) before GoogleTest's passed summary: it fails the run
hang-after-summary|1|1|case timed out: it fails the run
crash-after-summary|0|2|case crashed after \"[  PASSED  ] 2 tests.\" with no failure (Subprocess aborted): it runs once more
exit-after-summary|0|2|case crashed after \"[  PASSED  ] 2 tests.\" with no failure (exit code 5): it runs once more"

while IFS='|' read -r mode want_status want_runs want_line; do
  project=$work/$mode
  mkdir -p "$project"
  cat >"$project/CTestTestfile.cmake" <<CTEST
add_test(case "$case_exe" "$mode" "$project/case.runs")
set_tests_properties(case PROPERTIES TIMEOUT 3)
add_test(pass "$case_exe" pass "$project/pass.runs")
CTEST
  status=0
  "$root/scripts/ctest-narrow-retry" "$project" >"$project/log" 2>&1 || status=$?
  runs=$(wc -l <"$project/case.runs")
  before=$failures
  [ "$status" = "$want_status" ] || fail "$mode: the run exited $status, not $want_status"
  [ "$runs" = "$want_runs" ] || fail "$mode: the test ran $runs times, not $want_runs"
  [ "$(wc -l <"$project/pass.runs")" = 1 ] || fail "$mode: the passing test ran more than once"
  grep -qxF "ctest-narrow-retry: $want_line" "$project/log" || fail "$mode: no line '$want_line'"
  if [ "$want_status" = 0 ]; then
    grep -qxF "ctest-narrow-retry: passed on the second run: case" "$project/log" || fail "$mode: no line on the second run"
  elif grep -q "runs once more" "$project/log"; then
    fail "$mode: a second run was announced"
  fi
  if [ $failures = "$before" ]; then
    pass "$mode: $(grep '^ctest-narrow-retry: case' "$project/log")"
  else
    sed 's/^/  log: /' "$project/log"
  fi
done <<<"$cases"

finish
