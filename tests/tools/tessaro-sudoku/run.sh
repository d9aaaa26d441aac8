#!/bin/sh
# Drives the five commands of tessaro-sudoku through standard input and output.
set -eu
tool=$1
fail=0
TMPDIR_HINT=$(mktemp)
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
# hint: the first step of each technique, from the table next to this script.
here=$(dirname "$0")
grep -v '^#' "$here/hints.txt" | while read -r givens; read -r board; read -r cand; read -r want; do
  if [ "$cand" = - ]; then
    got=$(printf '%s\n%s\n' "$givens" "$board" | "$tool" hint)
  else
    got=$(printf '%s\n%s\n%s\n' "$givens" "$board" "$cand" | "$tool" hint)
  fi
  if [ "$got" != "$want" ]; then
    printf 'hint:\nexpected: %s\nactual:   %s\n' "$want" "$got"
    echo x >> "$TMPDIR_HINT"
  fi
done
solution=417369825632158947958724316825437169791586432346912758289643571573291684164875293
# Two entries differ from the solution (r2c1 and r9c9): the first, or the one nearest --near.
wrong=417369825732158947958724316825437169791586432346912758289643571573291684164875295
hint() { printf '%s\n' "$@" | "$tool" hint 2>/dev/null; }
hintnear() { near=$1; shift; printf '%s\n' "$@" | "$tool" hint --near "$near" 2>/dev/null; }
check hint-start "hidden single place r6c2=4 because r1c1 r5c7 r9c3" "$(hint "$hard" "$hard")"
check hint-near "hidden single place r8c6=1 because r6c5 r9c1" "$(hintnear r9c9 "$hard" "$hard")"
check hint-solved solved "$(hint "$hard" "$solution")"
check hint-wrong "wrong r2c1" "$(hint "$hard" "$wrong")"
check hint-wrong-near "wrong r9c9" "$(hintnear r9c8 "$hard" "$wrong")"

# Bad input: exit 2 with a reason on standard error.
bad() {  # name, lines...
  name=$1; shift
  set +e
  printf '%s\n' "$@" | "$tool" hint >/dev/null 2>"$TMPDIR_HINT.err"
  rc=$?
  [ -n "${VERBOSE:-}" ] && echo "$name: $(cat "$TMPDIR_HINT.err")"
  set -e
  if [ $rc -ne 2 ] || [ ! -s "$TMPDIR_HINT.err" ]; then
    echo "hint $name: exit $rc, reason '$(cat "$TMPDIR_HINT.err")'"; echo x >> "$TMPDIR_HINT"
  fi
}
blanks=$(printf '%s' "$hard" | tr '1-9' '.')
bad one-line "$hard"
bad short-givens "4....." "$hard"
bad short-board "$hard" "4....."
bad letter "$hard" "$(printf '%s' "$hard" | sed 's/^4/x/')"
bad givens-clash "$twofives" "$twofives"
# Row 1 leaves r1c9 only 9, which column 9 already holds.
nine=$(printf '12345678.........9%063d' 0 | tr 0 .)
bad no-solution-no-clash "$nine" "$nine"
bad board-drops-given "$hard" "$blanks"
bad candidates-count "$hard" "$hard" "1 2 3"
bad candidates-dot-on-blank "$hard" "$hard" "$(printf '. %.0s' $(seq 81))"
# Every blank keeps all nine numbers but r1c2, whose number is 1.
cands=$(printf '%s' "$hard" | fold -w1 | awk '{ printf "%s ", ($0 == ".") ? (NR == 2 ? "23" : "123456789") : "." }')
bad candidates-miss-solution "$hard" "$hard" "$cands"
[ -s "$TMPDIR_HINT" ] && fail=1
rm -f "$TMPDIR_HINT" "$TMPDIR_HINT.err"
exit $fail
