#!/usr/bin/env bash
# Builds one libFuzzer target with clang (AddressSanitizer, UBSan) into build-fuzz/ and runs it
# for a bounded time on a seed corpus. A fixed seed keeps the run repeatable; the progress lines
# go to a log that is shown only on failure.
# Usage: .ci/fuzz.sh TARGET FOLDER SECONDS MAX_LEN CORPUS   (FOLDER under fuzz/)
set -euo pipefail
cd "$(dirname "$0")/.."

target=$1 folder=$2 seconds=$3 max_len=$4 corpus=$5
build=build-fuzz
if ! command -v clang++ > /dev/null; then
  echo "fuzz: clang++ is missing; install clang (scripts/packages/datastore.txt)"
  exit 1
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" \
  -DTESSARO_BUILD_FUZZ=ON -DTESSARO_BUILD_BENCH=OFF > /dev/null
cmake --build "$build" --target "$target" -j "${JOBS:-2}"

echo "fuzz: $target for ${seconds} s"
log="$build/$target.log"
if ! "$build/fuzz/$folder/$target" -seed=1 -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/" \
  "$corpus" > "$log" 2>&1; then
  tail -n 80 "$log"
  echo "fuzz: $target failed (artifacts in $build/)"
  exit 1
fi
grep '^stat::' "$log"
