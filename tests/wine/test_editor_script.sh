#!/usr/bin/env bash
# scripts/editor's contract: one line and exit 2 without a display or with
# a bad option; on a display, the editor's window with PAYROLL.CBL, which
# closes with exit 0 when asked to. Usage: test_editor_script.sh BUILD_DIR
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export KARDO_BUILD_DIR=$1
editor=$root/scripts/editor
failures=0

# check_error NAME ARGS...: exit 2, nothing on stdout, one line on stderr.
check_error() {
  local name=$1
  shift
  local out err rc
  err=$(mktemp)
  out=$("$@" 2>"$err")
  rc=$?
  if [ "$rc" != 2 ] || [ -n "$out" ] || [ "$(wc -l <"$err")" != 1 ] || ! grep -q '^editor: ' "$err"; then
    echo "FAIL $name: exit $rc, stdout '$out'"
    sed 's/^/  stderr: /' "$err"
    failures=$((failures + 1))
  else
    echo "ok   $name: $(cat "$err")"
  fi
  rm -f "$err"
}

check_error no_display env DISPLAY= "$editor"
check_error bad_arch "$editor" --arch arm
check_error bad_option "$editor" --frobnicate

# On the display of the test run: the window comes, then WM_CLOSE ends it.
title='PAYROLL.CBL - KARDO editor'
log=$(mktemp)
"$editor" >"$log" 2>&1 &
pid=$!
shown=0
for _ in $(seq 1 200); do
  if xwininfo -root -tree 2>/dev/null | grep -q "$title"; then
    shown=1
    break
  fi
  sleep 0.1
done
if [ $shown = 1 ]; then
  echo "ok   window: $title"
else
  echo "FAIL window: no window '$title' within 20 s"
  failures=$((failures + 1))
fi
"$root/scripts/wine-run" taskkill /im kardo-editor.exe >/dev/null 2>&1
status=
for _ in $(seq 1 200); do
  if ! kill -0 $pid 2>/dev/null; then
    wait $pid
    status=$?
    break
  fi
  sleep 0.1
done
if [ "$status" = 0 ]; then
  echo "ok   closed: exit 0"
else
  echo "FAIL closed: exit '${status:-still running after 20 s}'"
  sed 's/^/  output: /' "$log"
  kill $pid 2>/dev/null
  failures=$((failures + 1))
fi
rm -f "$log"
exit $((failures > 0))
