#!/usr/bin/env bash
# Runs dravik-sim.exe under wine on each script of the golden traces and compares its
# standard output byte for byte with the trace recorded on Linux.
set -euo pipefail
sim=$1
data=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
# script, options, expected trace: the same table as tests/sim/sim_test.cpp.
while read -r script options expected; do
  [[ $options == - ]] && options=""
  # shellcheck disable=SC2086
  if ! wine "$sim" $options "$data/scripts/$script" >"$out/trace" 2>"$out/err"; then
    echo "FAIL $script $options: exit status $?" >&2
    failed=1
  elif ! cmp -s "$out/trace" "$data/expected/$expected" || [[ -s $out/err ]]; then
    echo "FAIL $script $options: differs from $expected" >&2
    cmp "$out/trace" "$data/expected/$expected" >&2 || true
    cat "$out/err" >&2
    failed=1
  else
    echo "ok   $script $options"
  fi
done <<'TABLE'
first_ticks.sim - first_ticks.jsonl
first_new_rock.sim - first_new_rock.jsonl
crash_and_held_new.sim - crash_and_held_new.jsonl
crash_and_held_new.sim --final crash_and_held_new.final.jsonl
steer_pause_stop.sim - steer_pause_stop.jsonl
TABLE
exit "$failed"
