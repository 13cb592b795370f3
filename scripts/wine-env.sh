# Shared Wine environment of the project's scripts; source it, do not run it.
# Every run gets the same: a prefix of the build's own (never ~/.wine), code
# page 932, no debug noise, no add-on installers, no crash debugger, and an X
# display of its own.
#
# Two architectures, each with its own loader, prefix and wineserver:
#   x86  32-bit Wine (wine),                  build/wineprefix
#   x64  64-bit Wine (/usr/lib/wine/wine64),  build/wineprefix64
# KARDO_ARCH picks one (default x86); KARDO_WINEPREFIX names another prefix.
# wineboot, winepath and reg must run through the loader of the prefix's
# architecture: /usr/bin/wineboot and winepath always take the 32-bit one.
#
# What a script that sources it can expect: bash; it works under the
# scripts' set -euo pipefail and without it (the shell tests count failures
# and run on past them); sourcing sets nothing but the variables below and
# runs nothing but kardo_use_arch. Its functions return a status, except
# those that end in an error of use (kardo_fail, kardo_take_arch,
# kardo_arch_option, kardo_need_display, kardo_built): they print one line,
# "TOOL: what is wrong", and exit 2. TOOL is KARDO_TOOL, which the script
# sets, else the script's own name.

KARDO_ROOT=${KARDO_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEDEBUG=-all
# No debugger on a crash: winedbg would hold a crashed test until the outer
# timeout; without it the process ends at once and the test fails.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# Code page 932 comes from the locale name alone, and no locale need be
# generated for it. It goes to Wine's processes only: a bash started with an
# ungenerated locale in its environment warns on stderr. A test of another
# locale names its own.
KARDO_WINE_LOCALE=${KARDO_WINE_LOCALE:-ja_JP.UTF-8}

# Sets the loader, WINEARCH and WINEPREFIX of one architecture; returns 1 for
# a name that is not one.
kardo_use_arch() {
  case "$1" in
    x86)
      KARDO_WINE_LOADER=wine
      export WINEARCH=win32
      export WINEPREFIX=${KARDO_WINEPREFIX:-$KARDO_ROOT/build/wineprefix}
      ;;
    x64)
      KARDO_WINE_LOADER=/usr/lib/wine/wine64
      export WINEARCH=win64
      export WINEPREFIX=${KARDO_WINEPREFIX:-$KARDO_ROOT/build/wineprefix64}
      ;;
    *)
      return 1
      ;;
  esac
  export KARDO_ARCH=$1
}

# The CMake preset of an architecture, and its build folder.
kardo_preset() {
  case "$1" in
    x86) echo windows ;;
    x64) echo windows64 ;;
    *) return 1 ;;
  esac
}

kardo_build_dir() {
  local preset
  preset=$(kardo_preset "$1") || return 1
  printf '%s\n' "$KARDO_ROOT/build/$preset"
}

# An error of use: one line on stderr, exit 2.
kardo_fail() {
  echo "${KARDO_TOOL:-$(basename "$0")}: $*" >&2
  exit 2
}

# Takes --arch ARCH and --arch=ARCH out of the arguments, wherever they are:
# the architecture given goes to KARDO_ARCH_GIVEN (empty when none), the
# other arguments, in their order, to the array kardo_args, and the build
# that goes with them to KARDO_BUILD (KARDO_BUILD_DIR, else the preset
# folder of the architecture given, x86 when none).
kardo_take_arch() {
  KARDO_ARCH_GIVEN=
  kardo_args=()
  local given=0
  while [ $# -gt 0 ]; do
    case "$1" in
      --arch)
        [ $# -ge 2 ] || kardo_fail "--arch needs x86 or x64"
        KARDO_ARCH_GIVEN=$2 given=1
        shift 2
        ;;
      --arch=*)
        KARDO_ARCH_GIVEN=${1#--arch=} given=1
        shift
        ;;
      *)
        kardo_args+=("$1")
        shift
        ;;
    esac
  done
  if [ $given = 1 ] && ! kardo_preset "$KARDO_ARCH_GIVEN" >/dev/null; then
    kardo_fail "--arch takes x86 or x64, not '$KARDO_ARCH_GIVEN'"
  fi
  KARDO_BUILD=${KARDO_BUILD_DIR:-$(kardo_build_dir "${KARDO_ARCH_GIVEN:-x86}")}
}

# The one option of the tools that take nothing but [--arch x86|x64]:
# kardo_arch_option TOOL "$@" selects the architecture (default x86) and sets
# KARDO_PRESET, or fails.
kardo_arch_option() {
  KARDO_TOOL=$1
  shift
  kardo_take_arch "$@"
  [ ${#kardo_args[@]} -eq 0 ] || kardo_fail "usage: scripts/$KARDO_TOOL [--arch x86|x64]"
  kardo_use_arch "${KARDO_ARCH_GIVEN:-x86}"
  KARDO_PRESET=$(kardo_preset "$KARDO_ARCH")
}

# Is PROGRAM built, for the architecture asked for? kardo_built PROGRAM
# (after kardo_take_arch) wants KARDO_BUILD/bin/PROGRAM.exe and KARDO.dll
# beside it, of the architecture --arch named, and then uses the Wine and
# prefix of the program's own architecture: KARDO_BUILD_DIR may name a
# 64-bit build without --arch. Sets KARDO_EXE.
kardo_built() {
  local hint="run scripts/demo${KARDO_ARCH_GIVEN:+ --arch $KARDO_ARCH_GIVEN}" built
  KARDO_EXE=$KARDO_BUILD/bin/$1.exe
  [ -d "$KARDO_BUILD" ] || kardo_fail "there is no build in $KARDO_BUILD ($hint)"
  [ -f "$KARDO_EXE" ] || kardo_fail "$KARDO_EXE is not built ($hint, or cmake --build $KARDO_BUILD)"
  [ -f "$KARDO_BUILD/bin/KARDO.dll" ] || kardo_fail "$KARDO_BUILD/bin/KARDO.dll is not built (cmake --build $KARDO_BUILD)"
  built=$(kardo_pe_arch "$KARDO_EXE") || kardo_fail "$KARDO_EXE is not a Windows program of a known architecture"
  [ -z "$KARDO_ARCH_GIVEN" ] || [ "$KARDO_ARCH_GIVEN" = "$built" ] ||
    kardo_fail "$KARDO_BUILD holds the $built build, not $KARDO_ARCH_GIVEN"
  kardo_use_arch "$built"
}

# The architecture of a PE file from its COFF machine field: x86, x64, or
# nothing (and 1) for anything else.
kardo_pe_arch() {
  local offset machine
  offset=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ') || return 1
  [ -n "$offset" ] || return 1
  machine=$(od -An -tx2 -j$((offset + 4)) -N2 "$1" 2>/dev/null | tr -d ' ')
  case "$machine" in
    014c) echo x86 ;;
    8664) echo x64 ;;
    *) return 1 ;;
  esac
}

if ! kardo_use_arch "${KARDO_ARCH:-x86}"; then
  echo "KARDO_ARCH must be x86 or x64, not '$KARDO_ARCH'" >&2
  kardo_use_arch x86
fi

# Runs a program of the prefix's Wine (wineboot, winepath, reg, or an .exe)
# with Wine's locale: kardo_wine winepath -w FILE.
kardo_wine() {
  env LC_ALL="$KARDO_WINE_LOCALE" "$KARDO_WINE_LOADER" "$@"
}

# Creates the prefix once, with "MS UI Gothic" drawn by an installed font
# that has Japanese glyphs.
kardo_wine_prefix() {
  if [ ! -f "$WINEPREFIX/.kardo-ready" ]; then
    mkdir -p "$WINEPREFIX"
    kardo_wine wineboot -i </dev/null >/dev/null 2>&1 || true
    wineserver -w
    # The font list is read whole first: grep -q on fc-list's pipe would end
    # it early, and under pipefail the SIGPIPE would make a found font fail.
    local font fonts
    fonts=$(fc-list 2>/dev/null || true)
    for font in "IPAGothic" "IPAPGothic" "Noto Sans CJK JP" "VL Gothic"; do
      if grep -q "$font" <<<"$fonts"; then
        kardo_wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d "$font" /f >/dev/null 2>&1
        kardo_wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /d "$font" /f >/dev/null 2>&1
        break
      fi
    done
    wineserver -w
    touch "$WINEPREFIX/.kardo-ready"
  fi
  kardo_own_user_folders
}

# Wine links the user's Desktop, Documents and the like to the Linux home
# folder: what a test puts there would land in ~ and be shared by the two
# architectures' runs. Each prefix keeps folders of its own instead.
kardo_own_user_folders() {
  local folder
  for folder in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$folder" ]; then
      rm -f "$folder" && mkdir -p "$folder"
    fi
  done
}

# True when $DISPLAY names an X server that answers.
kardo_display_answers() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

# The one "no display" error: kardo_need_display WHY fails unless the
# caller's display answers.
kardo_need_display() {
  kardo_display_answers || kardo_fail "no X display${DISPLAY:+ at $DISPLAY}: $1"
}

# An X display for windows, dialogs and message boxes: an Xvfb of its own,
# so that no test or tool puts a window on a person's screen. Only
# KARDO_USE_DISPLAY=1 uses the caller's $DISPLAY instead, and fails without
# one; KARDO_USE_DISPLAY=auto takes the caller's when it answers, else an Xvfb.
# Sets KARDO_XVFB_PID when it started one.
kardo_start_display() {
  KARDO_XVFB_PID=
  case "${KARDO_USE_DISPLAY:-}" in
    1)
      kardo_need_display "KARDO_USE_DISPLAY=1 asks for the caller's display"
      return 0
      ;;
    auto)
      if kardo_display_answers; then return 0; fi
      ;;
  esac
  # Xvfb picks a free display itself and writes its number: two runs started
  # at once never share one.
  local numberFile n i
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" </dev/null >/dev/null 2>&1 &
  KARDO_XVFB_PID=$!
  for i in $(seq 1 100); do
    n=$(head -n 1 "$numberFile" 2>/dev/null || true)
    if [ -n "$n" ]; then
      rm -f "$numberFile"
      export DISPLAY=":$n"
      return 0
    fi
    sleep 0.1
  done
  rm -f "$numberFile"
  kill "$KARDO_XVFB_PID" 2>/dev/null || true
  KARDO_XVFB_PID=
  echo "cannot start an X display (Xvfb)" >&2
  return 1
}

# Stops the Xvfb that kardo_start_display started, if it did.
kardo_stop_display() {
  if [ -n "${KARDO_XVFB_PID:-}" ]; then
    kill "$KARDO_XVFB_PID" 2>/dev/null || true
    wait "$KARDO_XVFB_PID" 2>/dev/null || true
    KARDO_XVFB_PID=
  fi
}

# A wineserver that stays up between processes: each run then starts fast.
# Its output goes nowhere: a server holding the caller's pipe open would keep
# ctest waiting until it exits. The server belongs to WINEPREFIX, so each
# architecture's prefix has its own.
# Wine's own background processes (services, explorer) start with the first
# program and outlive it: start them here too, detached from every pipe.
kardo_start_wineserver() {
  wineserver -p"${1:-}" </dev/null >/dev/null 2>&1 || true
  kardo_wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

kardo_stop_wineserver() {
  wineserver -k 2>/dev/null || true
}

# The environment of a Wine run: the prefix; then, unless a caller has set
# one up already (KARDO_ENV_ACTIVE), a display (kardo_start_display) and a
# wineserver that stays up PERSIST seconds after its last process (30 when
# not given; "" keeps it up until kardo_stop_wineserver). The exported
# KARDO_ENV_ACTIVE tells the scripts it starts that it is there. Returns 1
# when no display could be had; kardo_stop_display stops one it started.
kardo_start_env() {
  kardo_wine_prefix
  KARDO_XVFB_PID=
  [ -z "${KARDO_ENV_ACTIVE:-}" ] || return 0
  kardo_start_display || return 1
  kardo_start_wineserver "${1-30}"
  export KARDO_ENV_ACTIVE=1
}
