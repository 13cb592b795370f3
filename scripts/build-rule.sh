# The one build rule of the scripts that run a built program (check, demo,
# kardo-host, editor, screenshot, bench); source it, do not run it.
#
#   kardo_up_to_date TOOL GIVEN PRESET TARGET...
#
# With GIVEN empty, the preset's folder build/PRESET is brought up to date
# for the targets: configured by the preset the first time, then an
# incremental build, which is a no-op when nothing changed. So a script
# never runs a program older than its sources (after a git pull, say). A
# GIVEN folder (the scripts pass KARDO_BUILD_DIR) is the caller's build,
# used as it is: the tests run the scripts on the tree that ctest is
# running, which must not be rebuilt under them.
#
# Quiet while there is nothing to do; one line on stderr, "TOOL: building
# TARGET... (build/PRESET)", when there is. A failed build prints the end of
# its log and "TOOL: the build ... failed", and exits 2. Two scripts at once
# take turns on a folder.

KARDO_ROOT=${KARDO_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}

# The lines of a build that did nothing.
kardo_build_idle_line() {
  case "$1" in
    "" | \[*%\]\ Built\ target\ * | "ninja: no work to do." | *make*": Entering directory"* | *make*": Leaving directory"*)
      return 0 ;;
  esac
  return 1
}

kardo_up_to_date() {
  local tool=$1 given=$2 preset=$3
  shift 3
  [ -z "$given" ] || return 0
  local own=$KARDO_ROOT/build/$preset

  mkdir -p "$KARDO_ROOT/build"
  local log lock status
  log=$(mktemp)
  exec {lock}>"$KARDO_ROOT/build/.$preset.lock"
  flock "$lock"
  # The build's status goes through a file: the pipe's is the filter's.
  (
    set +e
    cd "$KARDO_ROOT" &&
      { [ -f "$own/CMakeCache.txt" ] || cmake --preset "$preset"; } &&
      cmake --build --preset "$preset" --target "$@"
    echo $? >"$log.status"
  ) 2>&1 | {
    said=0
    while IFS= read -r line; do
      printf '%s\n' "$line" >>"$log"
      if [ $said = 0 ] && ! kardo_build_idle_line "$line"; then
        echo "$tool: building $* (build/$preset)" >&2
        said=1
      fi
    done
  }
  status=$(cat "$log.status" 2>/dev/null || echo 1)
  exec {lock}>&-
  if [ "$status" != 0 ]; then
    tail -n 30 "$log" >&2
    rm -f "$log" "$log.status"
    echo "$tool: the build of $* in build/$preset failed (above: the end of its log)" >&2
    exit 2
  fi
  rm -f "$log" "$log.status"
}
