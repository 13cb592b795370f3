#!/usr/bin/env bash
# The rows of test_listed_existence_win on names that only Linux makes here,
# seen by another user (as root every file opens and every folder lists under
# Wine): a file of mode 000, a folder of mode 0311 that can be passed through
# but not listed, links to a file, to a folder and to nothing. The test
# executable runs as nobody, in a Wine prefix of nobody's own.
#
#   test_listed_existence_win_other_user.sh TEST.exe
set -euo pipefail
exe=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
. "$root/scripts/wine-env.sh"
KARDO_TOOL=test_listed_existence_win_other_user
arch=$(kardo_pe_arch "$exe") || kardo_fail "$exe is no Windows program"
kardo_use_arch "$arch"

readonly kSkipped=77  # ctest's SKIP_RETURN_CODE
readonly kOtherUser=65534
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
  echo "needs root and setpriv to run as another user: skipped" >&2
  exit $kSkipped
fi

work=$(mktemp -d /tmp/kardo-listed-tree.XXXXXX)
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
mkdir -p "$work/tree/UNLISTED" "$work/ELSEWHERE" "$work/home"
echo x >"$work/tree/NOREAD.CBL"
echo x >"$work/tree/UNLISTED/READABLE.CBL"
echo x >"$work/ELSEWHERE/REAL.CBL"
ln -s ../ELSEWHERE/REAL.CBL "$work/tree/LINK.CBL"
ln -s ../ELSEWHERE "$work/tree/LINKDIR"
ln -s ../ELSEWHERE/NONE.CBL "$work/tree/DANGLING.CBL"
chmod 000 "$work/tree/NOREAD.CBL"
chmod 311 "$work/tree/UNLISTED"
chown "$kOtherUser:$kOtherUser" "$work/home"

# Drive Z: is the Linux root.
export KARDO_LINUX_TREE="Z:${work//\//\\}\\tree"
as_other timeout --kill-after=10 240 env LC_ALL="$KARDO_WINE_LOCALE" KARDO_LINUX_TREE="$KARDO_LINUX_TREE" \
  "$KARDO_WINE_LOADER" "$exe" --gtest_filter='ListedExistenceOnLinuxTree.*' </dev/null
