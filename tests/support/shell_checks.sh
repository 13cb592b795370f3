# What the shell tests share; source it. fail WHAT... says what went wrong
# and counts it, and the test goes on; finish ends the test: "all passed"
# and 0, or how many failed and 1.
failures=0

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

finish() {
  if [ "$failures" -eq 0 ]; then
    echo "all passed"
    exit 0
  fi
  echo "$failures failed"
  exit 1
}
