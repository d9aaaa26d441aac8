#!/usr/bin/env bash
# Fuzzes the Sudoku board and solvers, seeded with catalogue puzzles and past findings.
set -euo pipefail
cd "$(dirname "$0")/../.."

corpus=build-fuzz/sudoku-corpus
mkdir -p "$corpus"
n=0
for file in assets/TextFile/sudoku_*.txt; do
  head -n 5 "$file" | while IFS= read -r line; do
    n=$((n + 1))
    printf '\0%s' "$line" > "$corpus/$(basename "$file" .txt)-$n"
  done
done
cp tests/data/sudoku/fuzz-regressions/* "$corpus/"
.ci/fuzz.sh sudoku_fuzz sudoku "${FUZZ_SECONDS:-30}" 1024 "$corpus"
