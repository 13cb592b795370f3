#!/usr/bin/env bash
# scripts/package as a user's download needs it: two runs on one commit, in
# two clones in different folders, give the same zip bytes; the zip holds
# exactly the files it should, its DLLs pass check-pe for their machine and
# SHA256SUMS matches them; a dirty tree and a failed build end with exit 2
# and one line. Usage: test_package.sh
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
commit=$(git -C "$root" rev-parse HEAD)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

clone() {
  git clone -q "$root" "$1" && git -C "$1" checkout -q --detach "$commit"
}

for run in first second; do
  clone "$tmp/$run/KARDO" || { echo "FAIL cannot clone $root"; exit 1; }
  if ! "$tmp/$run/KARDO/scripts/package" >"$tmp/$run.out" 2>&1; then
    sed 's/^/  /' "$tmp/$run.out"
    echo "FAIL the $run package run"
    exit 1
  fi
done
first=$(ls "$tmp"/first/KARDO/dist/KARDO-*.zip)
second=$(ls "$tmp"/second/KARDO/dist/KARDO-*.zip)
echo "packages: $first $second"
if cmp "$first" "$second"; then echo "ok   the two zips are byte-identical"; else fail "the zips differ"; fi

version=$(sed -n 's/^FILEVERSION[[:space:]]*\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1.\2.\3.\4/p' \
  "$root/src/resources/kardo.rc")
[ "$(basename "$first")" = "KARDO-$version.zip" ] && echo "ok   named KARDO-$version.zip" ||
  fail "named $(basename "$first"), not KARDO-$version.zip"

# The entries, in order, and what they hold.
mkdir -p "$tmp/unzipped"
python3 - "$first" "$tmp/unzipped" <<'PY' || failures=$((failures + 1))
import sys, zipfile
expected = ["x86/KARDO.dll", "x64/KARDO.dll", "guide.ja.md", "guide.md", "properties-dialog.png", "SHA256SUMS"]
with zipfile.ZipFile(sys.argv[1]) as z:
    names = z.namelist()
    if names != expected:
        print(f"FAIL the entries are {names}, not {expected}")
        sys.exit(1)
    z.extractall(sys.argv[2])
print("ok   the entries: " + " ".join(names))
PY
for dll in "x86 i386" "x64 x86-64"; do
  set -- $dll
  if "$root/scripts/check-pe" --machine "$2" "$tmp/unzipped/$1/KARDO.dll" >"$tmp/check-pe.out" 2>&1; then
    echo "ok   $1/KARDO.dll passes check-pe --machine $2"
  else
    sed 's/^/  /' "$tmp/check-pe.out"
    fail "$1/KARDO.dll fails check-pe --machine $2"
  fi
done
if (cd "$tmp/unzipped" && sha256sum --quiet -c SHA256SUMS) && [ "$(wc -l <"$tmp/unzipped/SHA256SUMS")" = 5 ]; then
  echo "ok   SHA256SUMS matches the five other files"
else
  fail "SHA256SUMS does not match"
fi
for guide in guide.ja.md guide.md; do
  git -C "$root" show "$commit:docs/$guide" | cmp -s "$tmp/unzipped/$guide" - &&
    echo "ok   $guide is the commit's docs/$guide" || fail "$guide is not the commit's docs/$guide"
done

# Exit 2, and a last line on stderr that says why (a failed build shows the
# end of its log above it; every other refusal is that line alone).
check_refusal() {
  local name=$1 words=$2 tree=$3 err rc last
  err=$("$tree/scripts/package" 2>&1 >/dev/null)
  rc=$?
  last=$(printf '%s\n' "$err" | tail -n 1)
  if [ $rc = 2 ] && [[ "$last" == "package: "*"$words"* ]]; then
    echo "ok   $name: $last"
  else
    fail "$name: exit $rc, stderr: $err"
  fi
}
tree=$tmp/first/KARDO
echo "changed" >>"$tree/README.md"
touch "$tree/notes.txt"
check_refusal "a dirty tree" "not committed: README.md notes.txt" "$tree"
[ "$("$tree/scripts/package" 2>&1 | wc -l)" = 1 ] || fail "a dirty tree: more than one line"
git -C "$tree" checkout -q README.md && rm "$tree/notes.txt"
echo "#error broken on purpose" >>"$tree/src/plugin/exports.cpp"
git -C "$tree" -c user.name=test -c user.email=test@invalid commit -qam "broken"
check_refusal "a failed build" "the x86 build failed" "$tree"

[ $failures -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all passed"
