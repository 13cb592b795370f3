#!/usr/bin/env bash
# Which language kardo-check speaks without --lang: natively the first
# non-empty of LC_ALL, LC_MESSAGES and LANG (LANGUAGE does not count); as
# kardo-check.exe under Wine the locale its process starts with, which Wine
# makes the user interface language. --lang, also from a response file,
# above both.
#
#   test_kardo_check_locale.sh PROGRAM [WINE-RUN]
set -uo pipefail
program=$1
runner=${2:-}
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/support/shell_checks.sh"
make_work
cd "$work"
mkdir empty
printf -- '--lang\nja\n' >ja.rsp

# The note of a run that checked nothing, in either language.
language_of_run() {
  case "$err" in
    *"kardo-check: 確かめたファイルはありません: "*) echo ja ;;
    *"kardo-check: no file checked: "*) echo en ;;
    *) echo "neither ($err)" ;;
  esac
}

# expect_language WANT SETTINGS [ARGS...]: the run on the empty folder with
# the settings, a blank-separated list of VARIABLE=VALUE (natively the only
# variables beside PATH; under Wine the locale it starts with).
expect_language() {
  local want=$1 settings=$2
  shift 2
  if [ -z "$runner" ]; then
    # shellcheck disable=SC2086
    run env -i PATH="$PATH" $settings "$program" "$@" --defaults empty
  else
    run env KARDO_WINE_LOCALE="$settings" "$runner" "$program" "$@" --defaults empty
  fi
  local got
  got=$(language_of_run)
  [ "$status" -eq 2 ] || fail "$settings $*: exit $status, want 2"
  if [ "$got" = "$want" ]; then
    pass "$settings $*: $want"
  else
    fail "$settings $*: $got, want $want"
  fi
}

if [ -z "$runner" ]; then
  expect_language en ""
  expect_language ja "LANG=ja_JP.UTF-8"
  expect_language ja "LANG=ja"
  expect_language en "LANG=C.UTF-8"
  expect_language ja "LC_ALL=ja_JP.UTF-8 LANG=C"
  expect_language en "LC_ALL=C LANG=ja_JP.UTF-8"
  expect_language ja "LC_MESSAGES=ja_JP.eucJP LANG=en_US.UTF-8"
  expect_language en "LC_MESSAGES=C LANG=ja_JP.UTF-8"
  # An empty variable is passed over.
  expect_language ja "LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8"
  # Neither gettext's list nor the character type names the language.
  expect_language en "LANGUAGE=ja LANG=C"
  expect_language ja "LANGUAGE=en LANG=ja_JP.UTF-8"
  expect_language en "LC_CTYPE=ja_JP.UTF-8"
  expect_language en "LANG=ja_JP.UTF-8" --lang en
  expect_language en "LANG=ja_JP.UTF-8" --lang=en
  expect_language ja "LANG=C" --lang ja
  expect_language ja "LANG=C" @ja.rsp
else
  expect_language ja ja_JP.UTF-8
  expect_language en en_US.UTF-8
  expect_language en C.UTF-8
  expect_language en ja_JP.UTF-8 --lang en
  expect_language ja en_US.UTF-8 @ja.rsp
fi

finish
