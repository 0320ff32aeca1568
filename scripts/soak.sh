#!/usr/bin/env bash
# Plays the game headless for a long time under AddressSanitizer and UndefinedBehavior-
# Sanitizer: dravik-sim from the sanitize build runs generated scripts of TICKS ticks in all
# (default 1000000; 10000000 for a long soak), split over JOBS simulators side by side
# (default 4), and every line of every trace is checked against the rules of the game
# (scripts/soak/check_trace.awk). Fails on a sanitizer report, a broken rule or a trace cut
# short. The same SEED (default 1) plays the same games.
#   bash scripts/soak.sh [TICKS] [SEED] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
ticks=${1:-1000000}
seed=${2:-1}
jobs=${3:-4}
sim=build/sanitize/bin/dravik-sim

bash scripts/setup.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --parallel "$(nproc)" --target dravik-sim
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One simulator: its script, its trace, its check, with its own seed.
soak_one() {
  local part=$1 share=$2
  awk -v ticks="$share" -v seed="$((seed * 1000 + part))" -f scripts/soak/make_script.awk |
    "$sim" |
    awk -v ticks="$share" -f scripts/soak/check_trace.awk
}

share=$(((ticks + jobs - 1) / jobs))
pids=()
for ((part = 1; part <= jobs; part++)); do
  soak_one "$part" "$share" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
if ((status != 0)); then
  echo "soak: FAILED (seed $seed)" >&2
fi
exit "$status"
