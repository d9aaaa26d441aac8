#!/usr/bin/env bash
# The monkey under AddressSanitizer and UndefinedBehaviorSanitizer: a fixed set of seeds, each in
# its own process and data folder, as many at a time as the machine has cores; restarts of the
# app every 2000 steps, a software-drawn frame every 50 steps. Any sanitizer report, crash or
# broken invariant fails the step; a failing seed's cut-down steps are left in
# build-asan/monkey/SEED/ for `--replay`, and its output is printed.
#
# The steps per seed follow the machine: MONKEY_SECONDS (default 480, 240 on two cores or fewer,
# where the rest of the run takes most of its hour) of wall-clock time is
# shared by the rounds of seeds the cores allow, at the steps a second this machine manages
# (measured by a short run first, or given as MONKEY_STEPS_PER_SECOND). MONKEY_STEPS, when set,
# is the total number of steps instead, shared evenly by the seeds.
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
cores=$(nproc)
jobs=$(( cores < ${#seeds[@]} ? cores : ${#seeds[@]} ))
jobs=$(( jobs > 0 ? jobs : 1 ))
rounds=$(( (${#seeds[@]} + jobs - 1) / jobs ))

if [ -n "${MONKEY_STEPS:-}" ]; then
  per=$(( (MONKEY_STEPS + ${#seeds[@]} - 1) / ${#seeds[@]} ))
else
  default_budget=$(( cores <= 2 ? 240 : 480 ))
  budget=${MONKEY_SECONDS:-$default_budget}
  rate=${MONKEY_STEPS_PER_SECOND:-}
  if [ -z "$rate" ]; then
    # a short run of its own seed on a quiet machine: steps a second of one process
    calib=build-asan/monkey/calibration
    rm -rf "$calib" && mkdir -p "$calib"
    t0=$(date +%s.%N)
    (cd "$calib" && "$monkey" --seed 1 --steps 300 --restart-every 2000 --draw-every 50 \
       --data "$PWD/data" > output.txt 2>&1) || { cat "$calib/output.txt"; exit 1; }
    t1=$(date +%s.%N)
    rate=$(awk -v a="$t0" -v b="$t1" 'BEGIN { s = b - a; printf "%d", (s > 0 ? 300 / s : 1) }')
  fi
  # 10 % kept for start-up, cutting down a failure and the seeds' uneven pace
  per=$(awk -v r="$rate" -v b="$budget" -v n="$rounds" 'BEGIN { printf "%d", r * b * 0.9 / n }')
  per=$(( per < 500 ? 500 : per ))
  echo "monkey: ${cores} cores, ${jobs} seeds at a time, ${rate} steps/s a process, ${budget} s:" \
       "${per} steps a seed"
fi

start=$(date +%s)
declare -A pidOf=()
failed=0
finish() {  # waits for one seed and reports it
  local pid=$1 seed=${pidOf[$1]}
  if ! wait "$pid"; then
    failed=1
    echo "monkey: seed $seed FAILED"
  fi
  cat "build-asan/monkey/$seed/output.txt"
  unset "pidOf[$pid]"
}
for seed in "${seeds[@]}"; do
  while [ "${#pidOf[@]}" -ge "$jobs" ]; do
    # the oldest seed still running
    oldest=$(printf '%s\n' "${!pidOf[@]}" | sort -n | head -n 1)
    finish "$oldest"
  done
  dir=build-asan/monkey/$seed
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && "$monkey" --seed "$seed" --steps "$per" --restart-every 2000 --draw-every 50 \
     --data "$PWD/data" > output.txt 2>&1) &
  pidOf[$!]=$seed
done
for pid in $(printf '%s\n' "${!pidOf[@]}" | sort -n); do
  finish "$pid"
done
echo "monkey finished in $(( $(date +%s) - start )) s (${#seeds[@]} seeds, $per steps each)"
exit $failed
