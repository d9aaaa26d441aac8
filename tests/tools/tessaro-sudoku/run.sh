#!/bin/sh
# Drives the four commands of tessaro-sudoku through standard input and output.
set -eu
tool=$1
fail=0
check() {  # name expected actual
  if [ "$2" != "$3" ]; then
    printf '%s:\nexpected:\n%s\nactual:\n%s\n' "$1" "$2" "$3"
    fail=1
  fi
}
hard='4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......'
empty='.................................................................................'
twofives='55...............................................................................'

out=$(printf '# comment\n%s\r\n\n%s\n%s,extra\nshort\n' "$hard" "$twofives" "$hard" | "$tool" solve 2>/dev/null)
check solve "417369825632158947958724316825437169791586432346912758289643571573291684164875293
unsolvable
417369825632158947958724316825437169791586432346912758289643571573291684164875293
unsolvable" "$out"

out=$(printf '%s\n%s\n%s\n' "$hard" "$empty" "$twofives" | "$tool" count)
check count "1
2
0" "$out"

out=$(printf '%s\n%s\n' "$hard" "$twofives" | "$tool" grade)
check grade "2 pointing 71 17
unsolvable" "$out"

# Two puzzles of grade 3; each has one solution and grades 3 again.
made=$("$tool" generate --grade 3 --count 2 --seed 5 --catalogue)
check generate-lines 2 "$(printf '%s\n' "$made" | wc -l | tr -d ' ')"
check generate-count "1
1" "$(printf '%s\n' "$made" | "$tool" count)"
check generate-grade "3
3" "$(printf '%s\n' "$made" | "$tool" grade | cut -d' ' -f1)"

if "$tool" generate --grade 7 --count 1 --seed 1 2>/dev/null; then
  echo "grade 7 accepted"; fail=1
fi
exit $fail
