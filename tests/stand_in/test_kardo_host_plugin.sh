#!/usr/bin/env bash
# kardo-host's requests to the plug-in itself: --query, --uninstall and
# --properties, with what they print (UTF-8) and their exit status.
# Usage: test_kardo_host_plugin.sh BUILD_DIR
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export KARDO_BUILD_DIR=$1
host=$root/scripts/kardo-host
. "$root/tests/stand_in/kardo_host_checks.sh"

# The dialog is shown on a display of the run's own.
test_display
at_exit '"$host" --reset-settings >/dev/null 2>&1; kardo_stop_display'

check "name, ANSI" 0 "result: 23
text: COPY文のファイルを開く" --query 2306
check "name, ANSI, capacity 5" 0 "result: 23
text: COPY" --query 2306 --wparam 5
check "name, UTF-16" 0 "result: 14
text: COPY文のファイルを開く" --query 2307
check "version, ANSI" 0 "result: 18
text: バージョン １.0.1" --query 2308
check "version, UTF-16" 0 "result: 12
text: バージョン １.0.1" --query 2309
check "bitmap, true colour, open, 24 x 24" 0 "result: 114" --query 2312 --wparam 0x221
check "mask colour" 0 "result: 8421504 (0x808080)" --query 2313 --wparam 0x10
check "info value 2" 0 "result: 7000" --query 2314 --wparam 2
check "frame code 2304" 0 "result: 1" --query 2304
check "code outside the range" 0 "result: 0" --query 2316

check "uninstall answered no" 0 "messagebox: COPY文のファイルを開く: アンインストールしてもよろしいですか？
result: 0
key: kept" --setting Pass1='C:\SRC' --uninstall --answer no
check "uninstall answered yes" 0 "messagebox: COPY文のファイルを開く: アンインストールしてもよろしいですか？
result: 1
key: removed" --uninstall --answer yes
check "uninstall through --query" 0 "messagebox: COPY文のファイルを開く: アンインストールしてもよろしいですか？
result: 1
key: removed" --query 2311 --answer yes

# Nobody is there to close it: the timeout cancels, nothing is stored.
check "properties, cancelled by the timeout" 0 "dialog: cancelled after the timeout
result: 1
Pass3=D:\\COPY" --reset-settings --setting Pass3='D:\COPY' --properties --dialog-timeout 1

check_unseen "no display: the dialog is refused" "no display" --properties
check_unseen "no display: the dialog through --query" "no display" --query 2305
check_unseen "no display: the longest timeout is taken, and still refused" "no display" --properties --dialog-timeout 540
check_unseen "a timeout the run would not live to see" "from 1 to 540 " --properties --dialog-timeout 541

for bad in "--uninstall" "--query 2311" "--query abc" "--wparam 3" "--query 2306 --wparam 5000" \
           "--dialog-timeout 2 --query 2306" "--properties --uninstall --answer yes"; do
  # shellcheck disable=SC2086
  check_error "refused: $bad" $bad
done

finish
