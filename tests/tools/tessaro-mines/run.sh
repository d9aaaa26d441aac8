#!/bin/sh
# tessaro-mines generate --no-guess keeps every mine asked for wherever some layout of that
# many is cleared by logic, and says so, with exit status 3, only where none is.
set -u
tool=$1
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# width height mines first seed: boards where a layout of all the mines exists (found by
# hand or by a search), on which earlier versions took mines off.
while read -r w h m first seed; do
  name="${w}x${h}/$m at $first, seed $seed"
  "$tool" generate --width "$w" --height "$h" --mines "$m" --first "$first" --seed "$seed" \
    --no-guess >"$dir/board" 2>"$dir/err"
  status=$?
  count=$(tr -cd '*' <"$dir/board" | wc -c | tr -d ' ')
  if [ "$status" != 0 ] || [ "$count" != "$m" ]; then
    printf '%s: status %s, %s mines: %s\n' "$name" "$status" "$count" "$(cat "$dir/err")"
    fail=1
  fi
  if ! "$tool" solve "$dir/board" --first "$first" >/dev/null; then
    printf '%s: not cleared by logic\n' "$name"
    fail=1
  fi
done <<'BOARDS'
5 5 10 2,2 122750920
5 5 10 2,2 209946397
30 16 471 0,2 1
30 16 471 0,2 2
30 16 471 0,2 5
30 16 471 0,2 6
30 16 471 0,2 7
30 16 471 0,2 8
30 16 471 0,2 9
9 9 76 0,0 3
4 4 7 0,0 1
4 4 7 3,1 2
9 9 72 0,4 1
9 9 72 8,3 2
5 5 16 0,0 4
BOARDS

# Two rows and one mine: every layout has a mirror image that shows the same numbers, so none
# is cleared by logic. The mine is taken off, and the tool says so and fails.
"$tool" generate --width 6 --height 2 --mines 1 --first 0,0 --seed 3 --no-guess \
  >"$dir/board" 2>"$dir/err"
status=$?
if [ "$status" != 3 ]; then
  printf '6x2/1: status %s, expected 3\n' "$status"
  fail=1
fi
if ! grep -q "no layout of 1 mine on this board is cleared by logic from 0,0 (every one was tried); the board holds 0" "$dir/err"; then
  printf '6x2/1: message %s\n' "$(cat "$dir/err")"
  fail=1
fi
if [ "$(tr -cd '*' <"$dir/board" | wc -c | tr -d ' ')" != 0 ]; then
  printf '6x2/1: the board still holds its mine\n'
  fail=1
fi
exit $fail
