# What the shell tests share; source it. fail WHAT... says what went wrong
# and counts it, and the test goes on; pass WHAT... says what held; finish
# ends the test: "all passed" and 0, or how many failed and 1.
failures=0

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

pass() {
  echo "ok   $*"
}

finish() {
  if [ "$failures" -eq 0 ]; then
    echo "all passed"
    exit 0
  fi
  echo "$failures failed"
  exit 1
}

# at_exit COMMAND: run COMMAND (a line of shell) when the test ends, the
# last added first, so that each script's own cleanup joins the others'
# instead of replacing them as a second trap would.
exit_steps=()
at_exit() {
  exit_steps=("$1" "${exit_steps[@]}")
  trap 'for step in "${exit_steps[@]}"; do eval "$step"; done' EXIT
}

# make_work: work is a new empty folder, removed when the test ends. Its
# path holds no dot, blank or quote, so that tests may write it into lines
# where each would end a name.
make_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/kardo-test-XXXXXX") || { echo "FAIL no temporary folder"; exit 1; }
  case "$work" in *[.\ \"\']*) echo "FAIL $work: a path that lines cannot hold"; exit 1 ;; esac
  at_exit 'rm -rf "$work"'
}

# windows_path PATH: a Linux path as Wine shows it, on drive Z:.
windows_path() { printf 'Z:%s' "$1" | sed 's|/|\\|g'; }

# run COMMAND ARGS...: sets out, err and status (stdout and stderr are also
# left in $work/out.txt and $work/err.txt).
run() {
  status=0
  "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
  out=$(cat "$work/out.txt")
  err=$(cat "$work/err.txt")
}

# expect_status WANT WHAT, expect_out WANT WHAT, expect_err_has WANT WHAT:
# the last run's exit status, whole stdout, or a part of its stderr.
expect_status() {
  local want=$1 what=$2
  [ "$status" -eq "$want" ] || fail "$what: exit $status, want $want (stderr: $err)"
}

expect_out() {
  local want=$1 what=$2
  [ "$out" = "$want" ] || fail "$what: stdout was
$out
want
$want"
}

expect_err_has() {
  local want=$1 what=$2
  case "$err" in *"$want"*) ;; *) fail "$what: stderr lacks '$want':
$err" ;; esac
}
