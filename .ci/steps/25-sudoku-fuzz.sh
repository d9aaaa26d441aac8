#!/usr/bin/env bash
# Builds the Sudoku fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) into its own
# build folder and runs it for a bounded time, seeded with catalogue puzzles.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-30}
build=build-fuzz
if ! command -v clang++ > /dev/null; then
  echo "sudoku fuzz: clang++ is missing"
  exit 1
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" \
  -DTESSARO_BUILD_FUZZ=ON -DTESSARO_BUILD_BENCH=OFF > /dev/null
cmake --build "$build" --target sudoku_fuzz -j "${JOBS:-2}"

corpus="$build/sudoku-corpus"
mkdir -p "$corpus"
n=0
for file in assets/TextFile/sudoku_*.txt; do
  head -n 5 "$file" | while IFS= read -r line; do
    n=$((n + 1))
    printf '\0%s' "$line" > "$corpus/$(basename "$file" .txt)-$n"
  done
done
echo "sudoku fuzz: sudoku_fuzz for ${seconds} s"
"$build/fuzz/sudoku/sudoku_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=1024 -print_final_stats=1 "$corpus"
