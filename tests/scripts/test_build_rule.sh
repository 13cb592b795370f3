#!/usr/bin/env bash
# scripts/build-rule.sh on a small project of its own: the preset's folder
# is built the first time and after a source changed, with one line saying
# so; not when nothing changed; a build the caller names never; a failed
# build is exit 2 with its error.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/support/shell_checks.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$root/scripts/build-rule.sh" "$work/scripts/"
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(rule C)
add_executable(hello hello.c)
CMAKE
cat >"$work/CMakePresets.json" <<'JSON'
{
  "version": 3,
  "configurePresets": [{ "name": "p", "binaryDir": "${sourceDir}/build/p" }],
  "buildPresets": [{ "name": "p", "configurePreset": "p" }]
}
JSON
say() { printf '#include <stdio.h>\nint main(void) { puts("%s"); return 0; }\n' "$1" >"$work/hello.c"; }

# up_to_date [GIVEN]: the rule's stderr in $work/err, its status in $status.
up_to_date() {
  status=0
  (KARDO_ROOT=$work; . "$work/scripts/build-rule.sh"; kardo_up_to_date t "${1:-}" p hello) 2>"$work/err" >/dev/null || status=$?
}
expect_built() {
  [ "$status" = 0 ] || fail "$1: exit $status: $(cat "$work/err")"
  [ "$(cat "$work/err")" = "t: building hello (build/p)" ] || fail "$1: not the one line: $(cat "$work/err")"
  [ "$("$work/build/p/hello")" = "$2" ] || fail "$1: the program says $("$work/build/p/hello")"
}
expect_quiet() {
  [ "$status" = 0 ] || fail "$1: exit $status"
  [ ! -s "$work/err" ] || fail "$1: said $(cat "$work/err")"
}

say one
up_to_date
expect_built "first run configures and builds" one

up_to_date
expect_quiet "nothing changed"

# A newer source: make compares times, which a fast test could tie.
sleep 1
say two
# The caller's build, even when it is the preset's folder.
up_to_date "$work/build/p"
expect_quiet "a build of the caller's"
[ "$("$work/build/p/hello")" = one ] || fail "a build of the caller's was built"

up_to_date
expect_built "a changed source is rebuilt" two

sleep 1
echo 'int main(void) { return missing; }' >"$work/hello.c"
up_to_date
[ "$status" = 2 ] || fail "a failed build: exit $status, not 2"
grep -q "missing" "$work/err" || fail "a failed build does not show the compiler's error"
[ "$(tail -n 1 "$work/err")" = "t: the build of hello in build/p failed (above: the end of its log)" ] ||
  fail "a failed build: last line $(tail -n 1 "$work/err")"

finish
