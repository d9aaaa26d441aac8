#!/usr/bin/env bash
# The monkey under AddressSanitizer and UndefinedBehaviorSanitizer: a fixed set of seeds sharing
# MONKEY_STEPS steps (default 21000), restarts of the app every 2000 steps, a software-drawn
# frame every 50 steps. Any sanitizer report, crash or broken invariant fails the step; the
# failing seed's cut-down steps are left in build-asan/monkey/ for `--replay`.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ ! -x build-asan/tools/monkey/tessaro-monkey ]; then
  make build-asan CMAKE_ARGS="${CMAKE_ARGS:--DTESSARO_WERROR=ON}"
fi
mkdir -p build-asan/monkey
cd build-asan/monkey
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$PWD/../../tests/scenes/economy/lsan-fonts.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
seeds=(--seed 101 --seed 202 --seed 303 --seed 404 --seed 505 --seed 606)
start=$(date +%s)
../tools/monkey/tessaro-monkey "${seeds[@]}" --steps "${MONKEY_STEPS:-21000}" \
  --restart-every 2000 --draw-every 50 --data "$PWD/data"
echo "monkey finished in $(( $(date +%s) - start )) s"
