#!/usr/bin/env bash
# The benchmark's generated code base through kardo-check: a default run
# lists none of the generator's noise lines, and every line it leaves out
# is one of them; --keep-noise lists each of them as today, with the other
# lines unchanged.
#
#   test_generated_noise.sh PATH/TO/generate_code_base PATH/TO/kardo-check
set -uo pipefail
generate=$1 program=$2
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/support/shell_checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$generate" base 60 7 20 || fail "the generator failed"
"$program" --defaults base >default.txt 2>default.err
"$program" --defaults --keep-noise base >kept.txt 2>kept.err

# What the command takes on each noise line of the generator.
noise='(copy DFHBMSCA|copy OLDREC|copy THAT|copy PIC|cb ALT-PCB): not found'
for row in 'copy DFHBMSCA' 'copy OLDREC' 'copy THAT' 'copy PIC' 'cb ALT-PCB'; do
  grep -q "$row: not found" default.txt && fail "a default run lists '$row'"
  grep -q "$row: not found" kept.txt || fail "--keep-noise does not list '$row'"
done

kept_noise=$(grep -cE "$noise" kept.txt)
left_out=$(sed -n 's/.* \([0-9]*\) noise lines left out (--keep-noise checks them);.*/\1/p' default.err)
[ "$left_out" = "$kept_noise" ] || fail "left out: '$left_out' noise lines, --keep-noise lists $kept_noise"
grep -vE "$noise" kept.txt | cmp -s - default.txt || fail "--keep-noise changes the other lines"
grep -q 'noise lines left out' kept.err && fail "--keep-noise leaves lines out: $(cat kept.err)"
grep -q 'not found' default.txt || fail "the code base has no missing copybook"

finish
