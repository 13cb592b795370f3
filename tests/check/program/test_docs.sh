#!/usr/bin/env bash
# The README and the guides against the program and the tree: every sample
# run of scripts/check the README shows gives that output and status today;
# each guide's option table names the options of --help, no more, no fewer;
# every repository path that the README and docs/*.md name exists.
# Usage: test_docs.sh KARDO_CHECK
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
program=$1
. "$root/tests/support/shell_checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"

# The summary's time is the one figure that differs from run to run.
steady_time() { sed 's/; [0-9]*\.[0-9][0-9] s$/; T s/'; }

# A sample is a ```console block of the README that starts "$ scripts/check
# ARGS": then the output, stdout before stderr, and "$ echo $?" with the
# status. Split into work/sample.N.{args,out,status}.
python3 - README.md "$work" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
n = 0
for block in re.findall(r"^```console\n(.*?)^```", text, flags=re.S | re.M):
    lines = block.splitlines()
    if not lines or not lines[0].startswith("$ scripts/check "):
        continue
    n += 1
    status = lines.index("$ echo $?")
    base = f"{sys.argv[2]}/sample.{n}"
    open(base + ".args", "w").write(lines[0][len("$ scripts/check "):] + "\n")
    open(base + ".out", "w").write("".join(l + "\n" for l in lines[1:status]))
    open(base + ".status", "w").write(lines[status + 1] + "\n")
PY
samples=0
for args_file in "$work"/sample.*.args; do
  [ -e "$args_file" ] || continue
  samples=$((samples + 1))
  base=${args_file%.args}
  read -ra args <"$args_file"
  status=0
  "$program" --lang en "${args[@]}" >"$base.stdout" 2>"$base.stderr" || status=$?
  cat "$base.stdout" "$base.stderr" | steady_time >"$base.actual"
  steady_time <"$base.out" >"$base.expected"
  diff -u "$base.expected" "$base.actual" >"$base.diff" ||
    fail "README: scripts/check ${args[*]} prints otherwise than the README shows:$(printf '\n'; cat "$base.diff")"
  [ "$status" = "$(cat "$base.status")" ] ||
    fail "README: scripts/check ${args[*]} exits $status, the README says $(cat "$base.status")"
done
[ $samples -gt 0 ] || fail "README: no sample run of scripts/check (a \`\`\`console block starting \"\$ scripts/check\")"

# --help's options: the first column of its option lines.
"$program" --lang en --help | sed -n 's/^  \(-.*\)/\1/p' | sed 's/   .*//' | grep -o -- '--[a-z][a-z-]*' | sort -u >"$work/help"
[ -s "$work/help" ] || fail "--help lists no option"
for guide in docs/guide.md docs/guide.ja.md; do
  # The table of section 9: its first column.
  awk '/^## 9\./ { in9 = 1; next } /^## / { in9 = 0 } in9 && /^\| `-/' "$guide" | cut -d'|' -f2 |
    grep -o -- '--[a-z][a-z-]*' | sort -u >"$work/guide"
  diff "$work/help" "$work/guide" >"$work/options.diff" ||
    fail "$guide: its option table and --help differ (< --help only, > the guide only):$(printf '\n'; cat "$work/options.diff")"
done

# Paths: in links, relative to the file; in `code`, each word that starts
# with a folder of the repository or is one of its top files. Fenced blocks
# are commands and output, not names.
missing=$(python3 - "$root" README.md docs/*.md <<'PY'
import os, re, subprocess, sys
root, files = sys.argv[1], sys.argv[2:]
tracked = [t for t in subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True,
                                     check=True).stdout.split("\n") if t]
folders = {t.split("/")[0] for t in tracked if "/" in t}
top_files = {t for t in tracked if "/" not in t}
for name in files:
    text = open(os.path.join(root, name), encoding="utf-8").read()
    text = re.sub(r"^```.*?^```", "", text, flags=re.S | re.M)
    here = os.path.dirname(name)
    for target in re.findall(r"\]\(([^)\s]+)\)", text):
        if re.match(r"[a-z]+:", target) or target.startswith("#"):
            continue
        if not os.path.exists(os.path.join(root, here, target.split("#")[0])):
            print(f"{name}: link {target}")
    for span in re.findall(r"`([^`\n]+)`", text):
        for word in span.split():
            # A pattern or a placeholder names no one path.
            if re.search(r"[<>*$…]|\.\.\.", word):
                continue
            if (word.split("/")[0] in folders and "/" in word) or word in top_files:
                if not os.path.exists(os.path.join(root, word)):
                    print(f"{name}: `{word}`")
PY
) || fail "cannot read the documents' paths"
[ -z "$missing" ] || fail "paths named that do not exist:$(printf '\n%s' "$missing")"

finish
