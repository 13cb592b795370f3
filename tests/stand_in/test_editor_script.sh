#!/usr/bin/env bash
# scripts/editor's contract: one line and exit 2 without a display or with
# a bad option; on a display, the editor's window with PAYROLL.CBL, which
# closes with exit 0 when asked to. Usage: test_editor_script.sh BUILD_DIR
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export KARDO_BUILD_DIR=$1
host=$root/scripts/editor
error_prefix="editor: "
. "$root/tests/stand_in/kardo_host_checks.sh"
test_display
at_exit kardo_stop_display
make_work

check_unseen no_display "no X display"
check_error bad_arch --arch arm
check_error bad_option --frobnicate

# On the display of the test run: the window comes, then WM_CLOSE ends it.
title='PAYROLL.CBL - KARDO editor'
log=$work/editor.log
"$host" >"$log" 2>&1 &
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
  fail "window: no window '$title' within 20 s"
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
  fail "closed: exit '${status:-still running after 20 s}'"
  sed 's/^/  output: /' "$log"
  kill $pid 2>/dev/null
fi
finish
