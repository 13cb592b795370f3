#!/usr/bin/env bash
# The rows of test_listed_existence that only another user can see under
# Wine (as root every file opens and every folder lists): a file of mode 000,
# and a folder of mode 0311 that can be passed through but not listed. The
# test executable runs as nobody, in a Wine prefix of nobody's own.
#
#   test_listed_existence_unreadable.sh TEST.exe
set -euo pipefail
exe=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/scripts/wine-env.sh"
KARDO_TOOL=test_listed_existence_unreadable
arch=$(kardo_pe_arch "$exe") || kardo_fail "$exe is no Windows program"
kardo_use_arch "$arch"

readonly kSkipped=77  # ctest's SKIP_RETURN_CODE
readonly kOtherUser=65534
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
  echo "needs root and setpriv to run as another user: skipped" >&2
  exit $kSkipped
fi

work=$(mktemp -d /tmp/kardo-unreadable.XXXXXX)
as_other() {
  setpriv --reuid=$kOtherUser --regid=$kOtherUser --clear-groups \
    env HOME="$work/home" WINEPREFIX="$work/home/prefix" WINEARCH="$WINEARCH" WINEDEBUG=-all "$@"
}
cleanup() {
  as_other wineserver -k 2>/dev/null || true
  chmod -R u+rwx "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

chmod 755 "$work"
mkdir -p "$work/tree/UNLISTED" "$work/home"
echo x >"$work/tree/NOREAD.CBL"
echo x >"$work/tree/UNLISTED/READABLE.CBL"
chmod 000 "$work/tree/NOREAD.CBL"
chmod 311 "$work/tree/UNLISTED"
chown "$kOtherUser:$kOtherUser" "$work/home"

# Drive Z: is the Linux root.
export KARDO_UNREADABLE_TREE="Z:${work//\//\\}\\tree"
as_other timeout --kill-after=10 240 env LC_ALL="$KARDO_WINE_LOCALE" KARDO_UNREADABLE_TREE="$KARDO_UNREADABLE_TREE" \
  "$KARDO_WINE_LOADER" "$exe" --gtest_filter='*AsAnotherUser*' </dev/null
