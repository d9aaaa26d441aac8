#!/usr/bin/env bash
# The monkey under AddressSanitizer and UndefinedBehaviorSanitizer: a fixed set of seeds sharing
# MONKEY_STEPS steps (default 21000), each seed in its own process and data folder so they run
# side by side, restarts of the app every 2000 steps, a software-drawn frame every 50 steps. Any
# sanitizer report, crash or broken invariant fails the step; a failing seed's cut-down steps
# are left in build-asan/monkey/SEED/ for `--replay`, and its output is printed.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ ! -x build-asan/tools/monkey/tessaro-monkey ]; then
  make build-asan CMAKE_ARGS="${CMAKE_ARGS:--DTESSARO_WERROR=ON}"
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$PWD/tests/scenes/economy/lsan-fonts.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
monkey=$PWD/build-asan/tools/monkey/tessaro-monkey
seeds=(101 202 303 404 505 606)
total=${MONKEY_STEPS:-21000}
per=$(( (total + ${#seeds[@]} - 1) / ${#seeds[@]} ))
start=$(date +%s)
pids=()
for seed in "${seeds[@]}"; do
  dir=build-asan/monkey/$seed
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && "$monkey" --seed "$seed" --steps "$per" --restart-every 2000 --draw-every 50 \
     --data "$PWD/data" > output.txt 2>&1) &
  pids+=($!)
done
failed=0
for i in "${!seeds[@]}"; do
  if ! wait "${pids[$i]}"; then
    failed=1
    echo "monkey: seed ${seeds[$i]} FAILED"
  fi
  cat "build-asan/monkey/${seeds[$i]}/output.txt"
done
echo "monkey finished in $(( $(date +%s) - start )) s (${#seeds[@]} seeds, $per steps each)"
exit $failed
