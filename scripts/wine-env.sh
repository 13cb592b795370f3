# Shared Wine environment of the project's scripts; source it, do not run it.
# Every run gets the same: a prefix of the build's own (never ~/.wine), code
# page 932, no debug noise, no add-on installers.

KARDO_ROOT=${KARDO_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX=${KARDO_WINEPREFIX:-$KARDO_ROOT/build/wineprefix}
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Code page 932 comes from the locale name alone, and no locale need be
# generated for it. It goes to Wine's processes only: a bash started with an
# ungenerated locale in its environment warns on stderr.
KARDO_WINE_LOCALE=ja_JP.UTF-8

# Runs a Wine command (wine, wineboot, winepath) with Wine's locale.
kardo_wine() {
  env LC_ALL="$KARDO_WINE_LOCALE" "$@"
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
        kardo_wine wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d "$font" /f >/dev/null 2>&1
        kardo_wine wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /d "$font" /f >/dev/null 2>&1
        break
      fi
    done
    wineserver -w
    touch "$WINEPREFIX/.kardo-ready"
  fi
}

# An X display for windows, dialogs and message boxes. Sets KARDO_XVFB_PID
# when it started one.
kardo_start_display() {
  KARDO_XVFB_PID=
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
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
# ctest waiting until it exits.
# Wine's own background processes (services, explorer) start with the first
# program and outlive it: start them here too, detached from every pipe.
kardo_start_wineserver() {
  wineserver -p"${1:-}" </dev/null >/dev/null 2>&1 || true
  kardo_wine wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

kardo_stop_wineserver() {
  wineserver -k 2>/dev/null || true
}
