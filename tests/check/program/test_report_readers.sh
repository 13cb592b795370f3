#!/usr/bin/env bash
# The report's forms read by the tools that read them: the GNU form by
# Emacs' compilation mode and by a GCC-style problem matcher, the MSVC form
# by its start, SARIF by the SARIF multitool's validator, GitHub's workflow
# commands against the actions toolkit's own writer; TSV's header and the
# JSON records' types.
# Usage: test_report_readers.sh KARDO_CHECK NODE_TOOLS
#   KARDO_CHECK: the native program, or kardo-check.exe (run under Wine);
#   NODE_TOOLS: the folder scripts/setup installs the npm packages into.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
program=$1
tools=$2
. "$root/tests/support/shell_checks.sh"
make_work
cd "$work"
check=("$program" --lang en)
separator=/
case "$program" in
  *.exe) check=("$root/scripts/wine-run" "$program" --lang en) separator='\\' ;;
esac

multitool=$tools/node_modules/@microsoft/sarif-multitool-linux/Sarif.Multitool
toolkit=$tools/node_modules/@actions/core/lib/core.js
[ -x "$multitool" ] || fail "no SARIF multitool at $multitool (scripts/setup installs it)"
[ -f "$toolkit" ] || fail "no @actions/core at $toolkit (scripts/setup installs it)"
command -v emacs >/dev/null || fail "no emacs (scripts/setup installs emacs-nox)"
command -v node >/dev/null || fail "no node"
[ "$failures" -eq 0 ] || finish

# One line of each finding: a double-byte character and a tab before the
# keyword, a drive and a first word, and a file name with the characters
# the forms escape (',', '%'; Windows names hold no ':'). Lines in code page 932.
mkdir -p src/ソース
printf '       IDENTIFICATION DIVISION.\r\n       COPY FOUND1.\r\n      \x82\xa0 COPY MISS%%,:.\r\n\tCOPY TABBED.\r\n       Copy LOWER.\r\n       COPY FOUND1. COPY B.\r\n           SELECT F ASSIGN TO "C:\\DATA\\IN.DAT".\r\n"C:\\X.CBL"\r\n' \
  >'src/MA,IN%.CBL'
printf '       01 X PIC 9.\r\n' >src/FOUND1.CBL
printf '       01 Y PIC 9.\r\n' >src/TABBED.CBL
printf 'A\0B' >src/BINARY.CBL  # a note about the run
printf '\x82\xa0\x82\xa2 COPY LIBREC.\r\n' >src/ソース/J.CBL  # あい COPY LIBREC.
args=(--defaults --only all --found src)

# FILE LINE COLUMN SEVERITY ID of every finding, in the walk's order.
cat >expected <<'EOF'
src/MA,IN%.CBL	2	8	note	found
src/MA,IN%.CBL	3	9	error	missing
src/MA,IN%.CBL	4	2	note	found
src/MA,IN%.CBL	5	8	warning	keyword-case
src/MA,IN%.CBL	6	8	note	found
src/MA,IN%.CBL	6	8	warning	second-copy
src/MA,IN%.CBL	7	32	warning	unknown
src/MA,IN%.CBL	8	2	warning	unknown
src/ソース/J.CBL	1	4	error	missing
EOF
# Windows has a drive C:, which Linux has only through --map: there the
# drive and the first word are missing, not unknown.
unknown=2 missing=2
if [ "$separator" != / ]; then
  sed -i -E 's/\t(7\t32|8\t2)\twarning\tunknown$/\t\1\terror\tmissing/' expected
  unknown=0 missing=4
fi
# The files as the program names them: with its platform's separator.
sed "s|/|$separator|g" expected >expected.named

# The readers on the run in each language: file, line, column, severity
# and id read alike, whatever the language of the message between them.
read_forms() {
lang=$1
run=("${check[@]}" --lang "$lang")
status=0
"${run[@]}" --format gnu "${args[@]}" >gnu.$lang 2>gnu.err || status=$?
[ "$status" = 1 ] || fail "gnu --lang $lang: exit $status, want 1 ($(cat gnu.err))"

# A GCC problem matcher's expression reads every line.
python3 - gnu.$lang >matched <<'PY' || fail "--lang $lang: the problem matcher's expression does not read every GNU line"
import re, sys
ok = True
for line in open(sys.argv[1], encoding="utf-8").read().splitlines():
    m = re.match(r"^(.*?):(\d+):(\d+):\s+(warning|error|note):\s+(.*)$", line)
    if not m:
        print("unmatched: " + line, file=sys.stderr)
        ok = False
        continue
    finding = re.search(r" \[([a-z-]+)\]$", m.group(5))
    print("\t".join(m.groups()[:4]) + "\t" + (finding.group(1) if finding else "?"))
sys.exit(0 if ok else 1)
PY
diff expected.named matched >matched.diff && pass "gnu --lang $lang: file, line, column, severity and id of each line as a problem matcher reads them" ||
  fail "gnu --lang $lang through the problem matcher (< expected, > read):$(printf '\n'; cat matched.diff)"

# Emacs' compilation mode: each line's type, file, line and column.
cat >types.el <<'EOF'
;; Each line of the file in compilation mode: the type Emacs gives it
;; (error, warning, info), the file, line and column it reads; none when
;; it reads no message.
(require 'compile)
(let ((input (car command-line-args-left))
      (coding-system-for-read 'utf-8))
  (with-temp-buffer
    (insert-file-contents input)
    (compilation-mode)
    (compilation--ensure-parse (point-max))
    (goto-char (point-min))
    (while (not (eobp))
      (let ((message nil)
            (pos (line-beginning-position)))
        (while (and (not message) (< pos (line-end-position)))
          (setq message (get-text-property pos 'compilation-message))
          (setq pos (1+ pos)))
        (if (not message)
            (princ "none\n")
          (let ((loc (compilation--message->loc message)))
            (princ (format "%s\t%s\t%s\t%s\n"
                           ;; The file structure's first element is (FILE DIRECTORY).
                           (car (car (compilation--loc->file-struct loc)))
                           (compilation--loc->line loc)
                           (compilation--loc->col loc)
                           (pcase (compilation--message->type message)
                             (2 "error") (1 "warning") (0 "info") (other other)))))))
      (forward-line 1))))
EOF
emacs --batch -Q -l types.el gnu.$lang >emacs.out 2>emacs.err || fail "emacs: $(cat emacs.err)"
# Emacs says info where the form says note.
cut -f1-4 expected.named | sed 's/\tnote$/\tinfo/' >expected.emacs
diff expected.emacs emacs.out >emacs.diff && pass "gnu --lang $lang: Emacs' compilation mode types each line as error, warning or info" ||
  fail "gnu --lang $lang in Emacs' compilation mode (< expected, > Emacs):$(printf '\n'; cat emacs.diff)"

# The MSVC form: FILE(LINE): then the same severity and id.
"${run[@]}" "${args[@]}" >msvc 2>/dev/null
sed -E 's/^(.*)\(([0-9]+)\): (error|warning|note): .* \[([a-z-]+)\]$/\1\t\2\t\3\t\4/' msvc >msvc.read
cut -f1,2,4,5 expected.named | diff - msvc.read >msvc.diff && pass "msvc --lang $lang: FILE(LINE): severity ... [id] on every line" ||
  fail "msvc --lang $lang (< expected, > read):$(printf '\n'; cat msvc.diff)"

# SARIF: valid to the multitool, and the same findings at the same places.
"${run[@]}" --format sarif "${args[@]}" >run.sarif 2>sarif.err
"$multitool" validate run.sarif --output validation.$lang.sarif >validation.log 2>&1 ||
  fail "the multitool could not validate: $(cat validation.log)"
python3 - validation.$lang.sarif run.sarif "$lang" >sarif.read <<'PY' || fail "SARIF --lang $lang: $(cat sarif.read)"
import json, sys, urllib.parse
validation = json.load(open(sys.argv[1], encoding="utf-8"))
errors = [r for run in validation["runs"] for r in run.get("results", []) if r.get("level", "warning") == "error"]
if errors:
    print("the validator finds errors:", json.dumps(errors, ensure_ascii=False))
    sys.exit(1)
log = json.load(open(sys.argv[2], encoding="utf-8"))
run = log["runs"][0]
assert log["version"] == "2.1.0"
assert run["columnKind"] == "unicodeCodePoints"
base = run["originalUriBaseIds"]["WORKDIR"]["uri"]
rules = run["tool"]["driver"]["rules"]
for r in run["results"]:
    location = r["locations"][0]["physicalLocation"]
    artifact = location["artifactLocation"]
    assert artifact["uriBaseId"] == "WORKDIR", artifact
    assert rules[r["ruleIndex"]]["id"] == r["ruleId"], r
    uri = urllib.parse.urljoin(base, artifact["uri"])
    assert uri.startswith(base), uri
    path = urllib.parse.unquote(uri[len(base):])
    print("\t".join([path, str(location["region"]["startLine"]), str(location["region"]["startColumn"]),
                     r["level"], r["ruleId"]]))
notes = [n["message"]["text"] for i in run["invocations"] for n in i["toolExecutionNotifications"]]
# The note's words are the run's; in Japanese only its file is checked.
if sys.argv[3] == "en":
    assert [n.replace("\\", "/") for n in notes] == ["src/BINARY.CBL: skipped: binary (it holds NUL bytes)"], notes
else:
    assert len(notes) == 1 and notes[0].replace("\\", "/").startswith("src/BINARY.CBL: "), notes
    # The rules and the results in Japanese, which the validator has read.
    assert rules[0]["shortDescription"]["text"].endswith("\u3002"), rules[0]  # 。
    assert all(not r["message"]["text"].isascii() for r in run["results"] if r["ruleId"] == "missing"), run["results"]
assert run["invocations"][0]["executionSuccessful"] is True
PY
diff expected sarif.read >sarif.diff && pass "sarif --lang $lang: valid to the multitool; each result's file, region, level and rule" ||
  fail "sarif --lang $lang (< expected, > read):$(printf '\n'; cat sarif.diff)"
grep -q 'BINARY.CBL: ' sarif.err || fail "sarif --lang $lang: the note about the run left standard error"

# GitHub's workflow commands as the toolkit writes them for the same
# findings: the messages from the GNU form, with their ',', ':', '%' and
# Japanese. The toolkit's escape also on CR and LF, which no line of the
# program carries raw (a name shows them as \x0D, \x0A).
"${run[@]}" --format github "${args[@]}" >github 2>/dev/null
python3 - gnu.$lang >annotations.json <<'PY'
import json, re, sys
rows = []
for line in open(sys.argv[1], encoding="utf-8").read().splitlines():
    m = re.match(r"^(.*?):(\d+):(\d+): (warning|error|note): (.*) \[([a-z-]+)\]$", line)
    # GitHub names a repository's files with '/'.
    rows.append({"command": {"note": "notice"}.get(m.group(4), m.group(4)), "file": m.group(1).replace("\\", "/"),
                 "line": int(m.group(2)), "col": int(m.group(3)), "message": m.group(5), "title": m.group(6)})
# The report's unit test's row, escaped by the toolkit.
rows.append({"command": "warning", "file": "C:/a,b/%c.CBL", "line": 7, "col": 1, "message": "50% a\rb\nc: d, e",
             "title": "keyword-case"})
json.dump(rows, sys.stdout, ensure_ascii=False)
PY
cat >annotate.mjs <<'EOF'
// Each row through the toolkit's own command writer, which prints to stdout.
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
const core = await import(pathToFileURL(process.argv[2]).href);
for (const row of JSON.parse(readFileSync(process.argv[3], "utf8"))) {
  core[row.command](row.message, { title: row.title, file: row.file, startLine: row.line, startColumn: row.col });
}
EOF
node annotate.mjs "$toolkit" annotations.json >toolkit.out 2>toolkit.err || fail "node: $(cat toolkit.err)"
{ cat github; echo '::warning title=keyword-case,file=C%3A/a%2Cb/%25c.CBL,line=7,col=1::50%25 a%0Db%0Ac: d, e'; } >github.all
diff toolkit.out github.all >github.diff && pass "github --lang $lang: each command as @actions/core writes it" ||
  fail "github --lang $lang (< @actions/core, > kardo-check):$(printf '\n'; cat github.diff)"
}
read_forms en
read_forms ja
# Else the pass in Japanese proves nothing: its messages are Japanese, a
# double-byte text between the column and the id.
grep -q ': error: copy MISS%,:: 見つかりません（' gnu.ja || fail "--lang ja: no Japanese message in $(cat gnu.ja)"
cmp -s gnu.en gnu.ja && fail "--lang ja: the same lines as --lang en"

# The default lists the problems only.
"${check[@]}" --format gnu --defaults --only all src >problems 2>/dev/null
grep -v ': note: ' gnu.en | diff - problems >problems.diff && pass "gnu without --found: the problems alone" ||
  fail "gnu without --found (< the problems of --found's run, > the default):$(printf '\n'; cat problems.diff)"

# TSV's header only when asked; JSON's records each with a type, the
# summary last with the counts of the run.
"${check[@]}" --format tsv --header "${args[@]}" >tsv 2>/dev/null
[ "$(head -n 1 tsv)" = "$(printf 'file\tline\tkeyword\tname\tcandidate')" ] || fail "tsv --header: $(head -n 1 tsv)"
[ "$(wc -l <tsv)" = 8 ] || fail "tsv --header: $(wc -l <tsv) lines, want the header and 7 reference lines"
"${check[@]}" --format tsv "${args[@]}" 2>/dev/null | cmp -s - <(tail -n +2 tsv) || fail "tsv: the header without --header"
"${check[@]}" --format json "${args[@]}" >json 2>/dev/null
python3 - json "$missing" "$unknown" <<'PY' && pass "json: every record typed, the summary last" || fail "json records"
import json, sys
records = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
assert all(r["type"] == "reference" for r in records[:-1]), records
# The binary file is skipped, not checked.
assert records[-1] == {"type": "summary", "files": 4, "reference_lines": 7, "found": 3, "missing": int(sys.argv[2]), "unknown": int(sys.argv[3]),
                       "noise_lines": 0, "warnings": 2, "disabled": 0, "ignored": 0, "unreadable": 0, "skipped": 1}, records[-1]
PY

# --disable: the problems of an id neither shown nor failing the run.
status=0
"${check[@]}" --format gnu --defaults --only all --disable missing --disable unknown src >disabled 2>disabled.err ||
  status=$?
[ "$status" = 0 ] || fail "--disable missing --disable unknown: exit $status, want 0"
grep -E '\[(keyword-case|second-copy)\]$' gnu.en | diff - disabled >disabled.diff ||
  fail "--disable (< the warnings, > shown):$(printf '\n'; cat disabled.diff)"
grep -q '; 4 problems disabled; 2 warnings;' disabled.err || fail "--disable's summary: $(cat disabled.err)"
status=0
"${check[@]}" --defaults --disable found src >/dev/null 2>bad.err || status=$?
[ "$status" = 2 ] && grep -q "^kardo-check: --disable takes missing, unknown, keyword-case" bad.err ||
  fail "--disable found: exit $status, $(cat bad.err)"

# --used-by and --unused in SARIF and as GitHub's commands: the JSON form's
# answers, each chain as SARIF's related locations (ids from 1) and thread
# flow, valid to the multitool; the commands as the toolkit writes them for
# the MSVC form's lines. A user file with ',' and '%', a copybook that
# copies itself, one that nothing opens, a --used-by file no line opens; on
# Linux also a folder that no --map names (a possible user, a possibly used
# file).
mkdir -p uses/ソース uses/COPY
copy_line() { printf '       COPY %s.\r\n' "$@"; }
copy_line DATEWORK >'uses/ソース/U,SE%.CBL'
copy_line MIDDLE >uses/COPY/DATEWORK.COB
copy_line B >uses/COPY/MIDDLE.CBL
copy_line SELF B >uses/COPY/SELF.CBL
copy_line SELF >uses/ソース/S.CBL
printf '       01 B PIC X.\r\n' >uses/COPY/B.CBL
printf '       01 O PIC X.\r\n' >uses/COPY/OLD.CBL
cd uses
questions=("--used-by COPY/B.CBL --used-by COPY/OLD.CBL --unused COPY")
[ "$separator" = / ] && questions+=('--setting Pass1=C:\LIB --used-by COPY/DATEWORK.COB --unused COPY')
for question in "${questions[@]}"; do
  read -r -a asked <<<"$question"
  what="${asked[*]}"
  "${check[@]}" --defaults "${asked[@]}" --format json ソース >answers.json 2>/dev/null
  status=0
  "${check[@]}" --defaults "${asked[@]}" --format sarif ソース >answers.sarif 2>answers.err || status=$?
  [ "$status" = 1 ] || fail "$what, sarif: exit $status, want 1 ($(cat answers.err))"
  rm -f answers.validation
  "$multitool" validate answers.sarif --output answers.validation >validation.log 2>&1 ||
    fail "$what: the multitool could not validate: $(cat validation.log)"
  old=not
  [[ "$what" == *"--used-by COPY/OLD.CBL"* ]] && old=asked
  python3 - answers.validation answers.sarif answers.json "$old" >answers.read <<'PY' &&
import json, sys, urllib.parse
validation = json.load(open(sys.argv[1], encoding="utf-8"))
errors = [r for run in validation["runs"] for r in run.get("results", []) if r.get("level", "warning") == "error"]
assert not errors, errors
run = json.load(open(sys.argv[2], encoding="utf-8"))["runs"][0]
base = run["originalUriBaseIds"]["WORKDIR"]["uri"]
rules = run["tool"]["driver"]["rules"]
levels = {"uses": "note", "cycle": "note", "possible-user": "warning", "unused": "warning", "possibly-used": "note"}
def place(location):
    physical = location["physicalLocation"]
    uri = urllib.parse.urljoin(base, physical["artifactLocation"]["uri"])
    assert uri.startswith(base), uri
    return (urllib.parse.unquote(uri[len(base):]), physical.get("region", {}).get("startLine"))
got = []
for r in run["results"]:
    if r["ruleId"] not in levels:
        continue
    rule = rules[r["ruleIndex"]]
    assert rule["id"] == r["ruleId"] and rule["defaultConfiguration"]["level"] == levels[r["ruleId"]] == r["level"], (rule, r)
    related = r.get("relatedLocations", [])
    assert [l["id"] for l in related] == list(range(1, len(related) + 1)), related
    assert all(l["message"]["text"] for l in related), related
    chain = [place(l) for l in related]
    if related:
        flow = [place(l["location"]) for l in r["codeFlows"][0]["threadFlows"][0]["locations"]]
        assert flow == [place(r["locations"][0])] + chain, (flow, chain)
    else:
        assert "codeFlows" not in r, r
    # JSON names no step of a possibly used file: the unknown line.
    got.append((r["ruleId"],) + place(r["locations"][0]) + (chain if r["ruleId"] != "possibly-used" else [],))
want = []
for record in map(json.loads, open(sys.argv[3], encoding="utf-8")):
    if "status" not in record:
        continue
    chain = [(s["file"].replace("\\", "/"), s["line"]) for s in record.get("chain", [])]
    want.append((record["status"].replace(" ", "-"), record["file"].replace("\\", "/"), record.get("line", 1), chain))
assert got == want, (got, want)
assert {g[0] for g in got} >= {"uses", "cycle", "unused"} or {g[0] for g in got} >= {"possible-user", "possibly-used"}, got
notes = [n["message"]["text"] for i in run["invocations"] for n in i["toolExecutionNotifications"]]
# The note of a --used-by file that no line opens, kept with the run's.
assert any("OLD.CBL" in n for n in notes) == (sys.argv[4] == "asked"), notes
for g in got:
    print(g)
PY
    pass "$what in SARIF: valid, the JSON form's answers with their chains" ||
    fail "$what in SARIF (the answers against JSON's): $(cat answers.read)"

  # Each MSVC line as the toolkit writes it: the answer's id as the title,
  # its file with '/', no column.
  "${check[@]}" --defaults "${asked[@]}" ソース 2>/dev/null | grep -v ': error: ' >answers.msvc
  "${check[@]}" --defaults "${asked[@]}" --format github ソース 2>/dev/null | grep -v '^::error ' >answers.github
  python3 - answers.msvc >answer-rows.json <<'PY'
import json, re, sys
commands = {"uses": "notice", "cycle": "notice", "possible user": "warning", "unused": "warning", "possibly used": "notice"}
rows = []
for line in open(sys.argv[1], encoding="utf-8").read().splitlines():
    m = re.match(r"^(.*?)\((\d+)\): ((uses|cycle|possible user|unused|possibly used): .*)$", line)
    rows.append({"command": commands[m.group(4)], "file": m.group(1).replace("\\", "/"), "line": int(m.group(2)),
                 "message": m.group(3), "title": m.group(4).replace(" ", "-")})
json.dump(rows, sys.stdout, ensure_ascii=False)
PY
  cat >answers.mjs <<'EOF'
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
const core = await import(pathToFileURL(process.argv[2]).href);
for (const row of JSON.parse(readFileSync(process.argv[3], "utf8"))) {
  core[row.command](row.message, { title: row.title, file: row.file, startLine: row.line });
}
EOF
  node answers.mjs "$toolkit" answer-rows.json >answers.toolkit 2>toolkit.err || fail "node: $(cat toolkit.err)"
  [ -s answers.github ] && diff answers.toolkit answers.github >answers.diff &&
    pass "$what as GitHub's commands, as @actions/core writes them" ||
    fail "$what as GitHub's commands (< @actions/core, > kardo-check):$(printf '\n'; cat answers.diff)"
  [ "$what" = "${questions[0]}" ] && { grep -q 'file=ソース/U%2CSE%25.CBL,' answers.github ||
    fail "github: the user file's ',' and '%' not escaped: $(cat answers.github)"; }
done
cd ..

finish
