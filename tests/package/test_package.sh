#!/usr/bin/env bash
# scripts/package as a user's download needs it: two runs on one commit, in
# two clones in different folders, give the same zip bytes; the zip is named
# after the package's version in CHANGES.md and holds exactly the files it
# should; its DLLs pass check-pe for their machine and keep the DLL's own
# version resource, kardo-check.exe passes check-pe as a 32-bit console
# program and runs under Wine from the unpacked folder alone; SHA256SUMS
# matches them; a dirty tree and a failed build end with exit 2 and one
# line. Usage: test_package.sh
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
commit=$(git -C "$root" rev-parse HEAD)
. "$root/tests/support/shell_checks.sh"
make_work

clone() {
  git -c advice.detachedHead=false clone -q "$root" "$1" && git -C "$1" checkout -q --detach "$commit"
}

for run in first second; do
  clone "$work/$run/KARDO" || { echo "FAIL cannot clone $root"; exit 1; }
  if ! "$work/$run/KARDO/scripts/package" >"$work/$run.out" 2>&1; then
    sed 's/^/  /' "$work/$run.out"
    echo "FAIL the $run package run"
    exit 1
  fi
done
first=$(ls "$work"/first/KARDO/dist/KARDO-*.zip)
second=$(ls "$work"/second/KARDO/dist/KARDO-*.zip)
echo "packages: $first $second"
if cmp "$first" "$second"; then pass "the two zips are byte-identical"; else fail "the zips differ"; fi

# The package's version is its own; the DLL's resource keeps the DLL's.
version=$(git -C "$root" show "$commit:CHANGES.md" | sed -n 's/^## \([0-9.]*\)[[:space:]]*$/\1/p' | head -n 1)
dll_version=$(git -C "$root" show "$commit:src/resources/kardo.rc" |
  sed -n 's/^FILEVERSION[[:space:]]*\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1.\2.\3.\4/p')
[ -n "$version" ] && [ "$(basename "$first")" = "KARDO-$version.zip" ] &&
  pass "named KARDO-$version.zip, the newest version in CHANGES.md" ||
  fail "named $(basename "$first"), not KARDO-$version.zip (CHANGES.md)"

# The entries, in order, and what they hold.
mkdir -p "$work/unzipped"
python3 - "$first" "$work/unzipped" <<'PY' || fail "the zip's entries"
import sys, zipfile
expected = ["x86/KARDO.dll", "x64/KARDO.dll", "kardo-check.exe", "guide.ja.md", "guide.md",
            "properties-dialog.png", "used-by.png", "LICENSE", "THIRD-PARTY-NOTICES.txt", "CHANGES.md", "SHA256SUMS"]
with zipfile.ZipFile(sys.argv[1]) as z:
    names = z.namelist()
    if names != expected:
        print(f"  the entries are {names}, not {expected}")
        sys.exit(1)
    z.extractall(sys.argv[2])
print("ok   the entries: " + " ".join(names))
PY
check_pe() {
  local file=$1
  shift
  if "$root/scripts/check-pe" "$@" "$work/unzipped/$file" >"$work/check-pe.out" 2>&1; then
    pass "$file passes check-pe $*"
  else
    sed 's/^/  /' "$work/check-pe.out"
    fail "$file fails check-pe $*"
  fi
}
check_pe x86/KARDO.dll --machine i386
check_pe x64/KARDO.dll --machine x86-64
check_pe kardo-check.exe --exe --machine i386

# VS_FIXEDFILEINFO: its signature, then the file version's high and low words.
python3 - "$dll_version" "$work/unzipped/x86/KARDO.dll" "$work/unzipped/x64/KARDO.dll" <<'PY' || fail "the DLLs' file version"
import struct, sys
expected, failed = sys.argv[1], False
for path in sys.argv[2:]:
    image = open(path, "rb").read()
    at = image.find(struct.pack("<I", 0xFEEF04BD))
    ms, ls = struct.unpack_from("<II", image, at + 8) if at >= 0 else (0, 0)
    found = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    if found != expected:
        print(f"  {path}: file version {found}, not {expected} (src/resources/kardo.rc)")
        failed = True
if failed:
    sys.exit(1)
print(f"ok   both DLLs keep the file version {expected} of src/resources/kardo.rc")
PY
# kardo-check.exe's own version resource: the package's version, and a
# description.
python3 - "$version" "$work/unzipped/kardo-check.exe" <<'PY' || fail "kardo-check.exe's version resource"
import struct, sys
version, path = sys.argv[1], sys.argv[2]
image = open(path, "rb").read()
at = image.find(struct.pack("<I", 0xFEEF04BD))
ms, ls = struct.unpack_from("<II", image, at + 8) if at >= 0 else (0, 0)
found = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"

def string_value(key):
    # A String block: its key in UTF-16, NUL, padding to 32 bits, the value.
    k = key.encode("utf-16-le") + b"\0\0"
    i = image.find(k)
    if i < 0:
        return None
    j = i + len(k)
    while (j % 4) != 0:
        j += 1
    e = j
    while image[e:e + 2] != b"\0\0":
        e += 2
    return image[j:e].decode("utf-16-le")

problems = []
if found != version + ".0":
    problems.append(f"file version {found}, not {version}.0")
if string_value("FileVersion") != version + ".0":
    problems.append(f"FileVersion {string_value('FileVersion')!r}")
description = string_value("FileDescription") or ""
if "kardo-check" not in description:
    problems.append(f"FileDescription {description!r}")
if string_value("OriginalFilename") != "kardo-check.exe":
    problems.append(f"OriginalFilename {string_value('OriginalFilename')!r}")
if problems:
    print("FAIL kardo-check.exe's version resource: " + "; ".join(problems))
    sys.exit(1)
print(f"ok   kardo-check.exe carries version {found}: {description}")
PY

# Every component that -static linked into a shipped binary has its notices
# in THIRD-PARTY-NOTICES.txt: told here by strings the component leaves in
# the code, independently of the script that writes the file.
python3 - "$work/unzipped" <<'PY' || fail "the third-party notices"
import os, sys
folder = sys.argv[1]
components = [  # a heading of the notices, the marks, a phrase of its licence
    ("mingw-w64 runtime (CRT)", [b"Mingw-w64 runtime failure"], "License: ZPL-2.1"),
    ("winpthreads", [b"winpthreads/src/"], "Permission is hereby granted, free of charge"),
    ("GCC runtime libraries", [b"std::bad_alloc", b"stack smashing detected"], "GCC RUNTIME LIBRARY EXCEPTION"),
]
notices = open(os.path.join(folder, "THIRD-PARTY-NOTICES.txt"), encoding="utf-8").read()
# Each section runs from its heading to the next one's.
starts = sorted((notices.find("\n" + h), h) for h, _, _ in components if notices.find("\n" + h) >= 0)
sections = {h: None for h, _, _ in components}
for k, (at, heading) in enumerate(starts):
    sections[heading] = notices[at:starts[k + 1][0] if k + 1 < len(starts) else len(notices)]
failed = False
for binary in ["x86/KARDO.dll", "x64/KARDO.dll", "kardo-check.exe"]:
    data = open(os.path.join(folder, binary), "rb").read()
    for heading, marks, phrase in components:
        if not any(m in data for m in marks):
            continue
        section = sections[heading]
        if section is None or phrase not in section:
            print(f"FAIL {binary} holds {heading} but the notices have no such section with its licence")
            failed = True
        elif binary not in next((l for l in section.splitlines() if l.startswith("In: ")), ""):
            print(f"FAIL the notices' {heading} section does not name {binary}")
            failed = True
if failed:
    sys.exit(1)
print("ok   THIRD-PARTY-NOTICES.txt covers what the binaries contain: " + ", ".join(h for h, _, _ in components))
PY
if (cd "$work/unzipped" && sha256sum --quiet -c SHA256SUMS) && [ "$(wc -l <"$work/unzipped/SHA256SUMS")" = 10 ]; then
  pass "SHA256SUMS matches the ten other files"
else
  fail "SHA256SUMS does not match"
fi
for file in docs/guide.ja.md docs/guide.md docs/properties-dialog.png docs/used-by.png LICENSE CHANGES.md; do
  git -C "$root" show "$commit:$file" | cmp -s "$work/unzipped/$(basename "$file")" - &&
    pass "$(basename "$file") is the commit's $file" || fail "$(basename "$file") is not the commit's $file"
done

# The program as a user runs it: from the unpacked folder, with nothing but
# Windows beside it, on the sample project (TAXTABLE is missing on purpose).
run_check() {
  (cd "$work/first/KARDO" && "$root/scripts/wine-run" --arch x86 "$work/unzipped/kardo-check.exe" --lang en "$@")
}
out=$(run_check --defaults --found samples 2>"$work/check.err")
rc=$?
if [ $rc = 1 ] && grep -q 'PAYROLL.CBL(19): error: copy TAXTABLE: not found .* \[missing\]$' <<<"$out" &&
   grep -q 'PAYROLL.CBL(18): note: copy DATEWORK: ..\\COPY\\DATEWORK.COB -> .* \[found\]$' <<<"$out"; then
  pass "kardo-check.exe from the zip runs under Wine: DATEWORK found, TAXTABLE missing, exit 1"
else
  printf '%s\n' "$out" | sed 's/^/  /'
  sed 's/^/  /' "$work/check.err"
  fail "kardo-check.exe from the zip on samples: exit $rc (expected 1 and the lines above)"
fi
out=$(run_check --version 2>&1)
[ "$out" = "kardo-check $version" ] && pass "kardo-check.exe --version: $out" ||
  fail "kardo-check.exe --version says '$out', not 'kardo-check $version'"

# Exit 2, and a last line on stderr that says why (a failed build shows the
# end of its log above it; every other refusal is that line alone).
check_refusal() {
  local name=$1 words=$2 tree=$3 err rc last
  err=$("$tree/scripts/package" 2>&1 >/dev/null)
  rc=$?
  last=$(printf '%s\n' "$err" | tail -n 1)
  if [ $rc = 2 ] && [[ "$last" == "package: "*"$words"* ]]; then
    pass "$name: $last"
  else
    fail "$name: exit $rc, stderr: $err"
  fi
}
tree=$work/first/KARDO
echo "changed" >>"$tree/README.md"
touch "$tree/notes.txt"
check_refusal "a dirty tree" "not committed: README.md notes.txt" "$tree"
[ "$("$tree/scripts/package" 2>&1 | wc -l)" = 1 ] || fail "a dirty tree: more than one line"
git -C "$tree" checkout -q README.md && rm "$tree/notes.txt"
echo "#error broken on purpose" >>"$tree/src/plugin/exports.cpp"
git -C "$tree" -c user.name=test -c user.email=test@invalid commit -qam "broken"
check_refusal "a failed build" "the x86 build failed" "$tree"

finish
