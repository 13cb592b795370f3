#!/usr/bin/env bash
# The benchmark's generated code bases through kardo-check, in both shapes:
# a default run lists none of the generator's noise lines, and every line it
# leaves out is one of them; --keep-noise lists each of them as today, with
# the other lines unchanged. And the spread shape's layout.
#
#   test_generated_noise.sh PATH/TO/generate_code_base PATH/TO/kardo-check
set -uo pipefail
generate=$1 program=$2
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/support/shell_checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Both shapes: the shop's (the default) and real code's (--shape spread).
check_noise() {
  local shape=$1 percent=$2
  "$generate" --shape "$shape" "$shape" 60 7 "$percent" || fail "the generator failed ($shape)"
  "$program" --lang en --defaults "$shape" >default.txt 2>default.err
  "$program" --lang en --defaults --keep-noise "$shape" >kept.txt 2>kept.err

  # What the command takes on each noise line of the generator.
  noise='(copy DFHBMSCA|copy OLDREC|copy THAT|copy PIC|cb ALT-PCB): not found'
  for row in 'copy DFHBMSCA' 'copy OLDREC' 'copy THAT' 'copy PIC' 'cb ALT-PCB'; do
    grep -q "$row: not found" default.txt && fail "$shape: a default run lists '$row'"
    grep -q "$row: not found" kept.txt || fail "$shape: --keep-noise does not list '$row'"
  done

  kept_noise=$(grep -cE "$noise" kept.txt)
  left_out=$(sed -n 's/.* \([0-9]*\) noise lines left out (--keep-noise checks them);.*/\1/p' default.err)
  [ "$left_out" = "$kept_noise" ] || fail "$shape: left out: '$left_out' noise lines, --keep-noise lists $kept_noise"
  grep -vE "$noise" kept.txt | cmp -s - default.txt || fail "$shape: --keep-noise changes the other lines"
  grep -q 'noise lines left out' kept.err && fail "$shape: --keep-noise leaves lines out: $(cat kept.err)"
  grep -q 'not found' default.txt || fail "$shape: the code base has no missing copybook"
}
check_noise shop 20
check_noise spread 100

# The spread shape: its folders grow with the programs (six to a folder),
# its programs are small, with a COPY line every 40 lines or so, and the
# same arguments give the same bytes.
"$generate" --shape spread spread120 120 7 || fail "the generator failed (spread, 120)"
"$generate" --shape spread spread120.again 120 7 || fail "the generator failed (spread, 120, again)"
diff -r spread120 spread120.again >/dev/null || fail "the spread shape is not the same for the same arguments"
apps=$(find spread120 -name 'P*.CBL' -printf '%h\n' | sort -u | wc -l)
[ "$apps" -eq 20 ] || fail "120 spread programs: in $apps folders, not 20"
programs=$(find spread120 -name 'P*.CBL' | wc -l)
[ "$programs" -eq 120 ] || fail "120 spread programs: $programs written"
bytes=$(find spread120 -name 'P*.CBL' -printf '%s\n' | awk '{ s += $1 } END { print s }')
[ $((bytes / programs)) -le 6144 ] || fail "spread programs of $((bytes / programs)) bytes on average"
lines=$(find spread120 -name 'P*.CBL' -exec cat {} + | wc -l)
copies=$(find spread120 -name 'P*.CBL' -exec cat {} + | grep -cE '^.{6} +(COPY|Copy) ')
per_copy=$((lines / copies))
[ "$per_copy" -ge 25 ] && [ "$per_copy" -le 60 ] || fail "spread: a COPY line every $per_copy lines"
comments=$(find spread120 -name 'P*.CBL' -exec cat {} + | grep -c '^.\{6\}\*')
[ $((comments * 4)) -ge "$lines" ] || fail "spread: $comments comment lines of $lines"
"$generate" --shape other x 1 1 2>/dev/null && fail "an unknown shape is taken"

finish
