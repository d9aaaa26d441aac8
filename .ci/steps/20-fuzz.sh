#!/usr/bin/env bash
# Builds the MS-NRBF fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) into its own
# build folder and runs it for a bounded time on a seed corpus of the golden files.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-60}
build=build-fuzz
if ! command -v clang++ > /dev/null; then
  echo "fuzz: clang++ is missing; install clang (scripts/packages/datastore.txt)"
  exit 1
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" \
  -DTESSARO_BUILD_FUZZ=ON -DTESSARO_BUILD_BENCH=OFF > /dev/null
cmake --build "$build" --target nrbf_fuzz -j "${JOBS:-2}"

corpus="$build/nrbf-corpus"
mkdir -p "$corpus"
cp tests/data/nrbf/*/*.dat "$corpus/"
echo "fuzz: nrbf_fuzz for ${seconds} s"
"$build/fuzz/nrbf/nrbf_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/" "$corpus"
