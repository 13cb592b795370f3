# The checks of the kardo-host tests; source it with host set to
# scripts/kardo-host (or another script whose error lines start with
# error_prefix). Each prints "ok   NAME" or "FAIL NAME" and what was
# wrong; the failures are counted by tests/support/shell_checks.sh.
. "$root/tests/support/shell_checks.sh"
error_prefix=${error_prefix:-kardo-host: }

# Every run of the test on a display of its own: scripts/test's, or one
# started here for the script (stopped by kardo_stop_display), never the
# caller's screen; with the prefix and wineserver of the build's
# architecture.
test_display() {
  . "$root/scripts/wine-env.sh"
  kardo_use_arch "$(kardo_pe_arch "$KARDO_BUILD_DIR/bin/kardo-host.exe" || echo x86)"
  kardo_start_env || exit 1
}

# check NAME STATUS EXPECTED_STDOUT ARGS...: stdout must match exactly.
check() {
  local name=$1 status=$2 expected=$3
  shift 3
  local out err rc
  err=$(mktemp)
  out=$("$host" "$@" 2>"$err")
  rc=$?
  if [ "$rc" != "$status" ] || [ "$out" != "$expected" ]; then
    fail "$name: exit $rc (want $status)"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$out") | sed 's/^/  /'
    sed 's/^/  stderr: /' "$err"
  else
    echo "ok   $name"
  fi
  rm -f "$err"
}

# expect_error NAME PATTERN COMMAND...: exit 2 within 30 seconds (not after
# some dialog's timeout), nothing on stdout, and one line on stderr:
# error_prefix and then something that matches PATTERN.
expect_error() {
  local name=$1 pattern=$2
  shift 2
  local out err rc started elapsed
  err=$(mktemp)
  started=$SECONDS
  out=$(timeout 120 "$@" 2>"$err")
  rc=$?
  elapsed=$((SECONDS - started))
  if [ "$rc" != 2 ] || [ -n "$out" ] || [ "$(wc -l <"$err")" != 1 ] || ! grep -q "^$error_prefix.*$pattern" "$err" ||
     [ "$elapsed" -gt 30 ]; then
    fail "$name: exit $rc after ${elapsed}s, stdout '$out'"
    sed 's/^/  stderr: /' "$err"
  else
    echo "ok   $name: $(cat "$err")"
  fi
  rm -f "$err"
}

# check_error NAME ARGS...: $host ARGS is an error.
check_error() {
  local name=$1
  shift
  expect_error "$name" "" "$host" "$@"
}

# check_unseen NAME PATTERN ARGS...: $host ARGS, with no display of the
# caller's, is an error whose line matches PATTERN.
check_unseen() {
  local name=$1 pattern=$2
  shift 2
  expect_error "$name" "$pattern" env -u DISPLAY -u KARDO_ENV_ACTIVE "$host" "$@"
}

# check_windowless NAME ARGS...: kardo-host.exe itself (not the script, which
# brings a display of its own), run with no X display in the test's prefix,
# is an error that says it has no window.
check_windowless() {
  local name=$1
  shift
  expect_error "$name" "cannot make its frame window: .*set DISPLAY" \
    env -u DISPLAY "$root/scripts/wine-run" "$KARDO_BUILD_DIR/bin/kardo-host.exe" "$@"
}
