#!/usr/bin/env bash
# Every golden trace from dravik-sim built for another machine (em++ under node): the same
# scripts and options as sim_tests, the output compared byte for byte.
#   golden_traces.sh SIM_DATA RUNNER... DRAVIK_SIM
set -uo pipefail
data=$1
shift
sim=("$@")
goldens=(
  "first_ticks.sim||first_ticks.jsonl"
  "first_new_rock.sim||first_new_rock.jsonl"
  "crash_and_held_new.sim||crash_and_held_new.jsonl"
  "crash_and_held_new.sim|--final|crash_and_held_new.final.jsonl"
  "steer_pause_stop.sim||steer_pause_stop.jsonl"
)
failed=0
for golden in "${goldens[@]}"; do
  IFS='|' read -r script options expected <<<"$golden"
  # shellcheck disable=SC2086 # the options are words
  if ! "${sim[@]}" $options "$data/scripts/$script" | cmp -s - "$data/expected/$expected"; then
    echo "FAIL: $script $options differs from $expected" >&2
    failed=1
  fi
done
((failed == 0)) && echo "golden traces: ok"
exit $failed
