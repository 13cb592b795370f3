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

KARDO_ROOT=${KARDO_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEDEBUG=-all
# No debugger on a crash: winedbg would hold a crashed test until the outer
# timeout; without it the process ends at once and the test fails.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# Code page 932 comes from the locale name alone, and no locale need be
# generated for it. It goes to Wine's processes only: a bash started with an
# ungenerated locale in its environment warns on stderr.
KARDO_WINE_LOCALE=ja_JP.UTF-8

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

# The one option of the tools that take nothing but [--arch x86|x64]:
# kardo_arch_option TOOL "$@" selects the architecture (default x86) and sets
# KARDO_PRESET, or says what is wrong in one line and exits 2.
kardo_arch_option() {
  local tool=$1 arch=x86
  shift
  if [ $# -gt 0 ]; then
    if [ "$1" != --arch ] || [ $# -ne 2 ]; then
      echo "$tool: usage: scripts/$tool [--arch x86|x64]" >&2
      exit 2
    fi
    arch=$2
  fi
  if ! KARDO_PRESET=$(kardo_preset "$arch"); then
    echo "$tool: --arch takes x86 or x64, not '$arch'" >&2
    exit 2
  fi
  kardo_use_arch "$arch"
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
    local font
    for font in "IPAGothic" "IPAPGothic" "Noto Sans CJK JP" "VL Gothic"; do
      if fc-list 2>/dev/null | grep -q "$font"; then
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

# An X display for windows, dialogs and message boxes: an Xvfb of its own,
# so that no test or tool puts a window on a person's screen. Only
# KARDO_USE_DISPLAY=1 uses the caller's $DISPLAY instead. Sets KARDO_XVFB_PID
# when it started one.
kardo_start_display() {
  KARDO_XVFB_PID=
  if [ "${KARDO_USE_DISPLAY:-}" = 1 ]; then
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
    echo "KARDO_USE_DISPLAY=1, but the display '${DISPLAY:-}' does not answer" >&2
    return 1
  fi
  # Xvfb picks a free display itself and writes its number: two runs started
  # at once never share one.
  local numberFile n i
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" </dev/null >/dev/null 2>&1 &
  KARDO_XVFB_PID=$!
  for i in $(seq 1 100); do
    n=$(head -n 1 "$numberFile" 2>/dev/null)
    if [ -n "$n" ]; then
      rm -f "$numberFile"
      export DISPLAY=":$n"
      return 0
    fi
    sleep 0.1
  done
  rm -f "$numberFile"
  kill "$KARDO_XVFB_PID" 2>/dev/null
  KARDO_XVFB_PID=
  echo "cannot start an X display (Xvfb)" >&2
  return 1
}

kardo_stop_display() {
  if [ -n "${KARDO_XVFB_PID:-}" ]; then
    kill "$KARDO_XVFB_PID" 2>/dev/null
    wait "$KARDO_XVFB_PID" 2>/dev/null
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
