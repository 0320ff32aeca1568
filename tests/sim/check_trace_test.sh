#!/usr/bin/env bash
# The soak's trace check: it passes every golden trace and a short generated game, and it
# stops at each kind of broken line, naming the rule.
#   check_trace_test.sh SOAK_FOLDER EXPECTED_FOLDER DRAVIK_SIM
set -uo pipefail
soak=$1
expected=$2
sim=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
check() { awk -f "$soak/check_trace.awk" "$@"; }

for trace in "$expected"/*.jsonl; do
  check "$trace" >/dev/null || fail "a golden trace is refused: $trace"
done

ticks=20000
awk -v ticks=$ticks -v seed=7 -f "$soak/make_script.awk" | "$sim" | check -v ticks=$ticks >/dev/null ||
  fail "a generated game is refused"

good=$(head -n 1 "$expected/first_ticks.jsonl")
second=$(sed -n 2p "$expected/first_ticks.jsonl")
many_rocks=$(printf '[1,2,3,3,0],%.0s' $(seq 102))
broken=(
  "rockCount|${good/\"rockCount\":1/\"rockCount\":2}"
  "rockCount 102|${good/\"rockCount\":1,/\"rockCount\":102,}"
  "rockCount 102 is outside|$(sed "s/\"rockCount\":1,\(.*\)\"rocks\":\[/\"rockCount\":102,\1\"rocks\":[${many_rocks%,},/; s/\],\[[^]]*\]\],\"cues/]],\"cues/" <<<"$good")"
  "ship x 289|${good/\"ship\":\[172,/\"ship\":[289,}"
  "trail9 y -1|${good/\"trail9\":\[0,0\]/\"trail9\":[0,-1]}"
  "rock 1 y 300|${good/\"rocks\":\[\[68,288/\"rocks\":[[68,300}"
  "unknown cue|${good/\"cues\":\[\]/\"cues\":[\"bang\"]}"
  "no \"cues\"|${good%%,\"cues\"*}"
  "follows tick|$good"$'\n'"$good"
  "holds 2 lines, not 3|$good"$'\n'"$second"
)
for case in "${broken[@]}"; do
  said=${case%%|*}
  trace=${case#*|}
  output=$(check -v ticks=3 <<<"$trace" 2>&1) && fail "not refused: $said"
  grep -qF -- "$said" <<<"$output" || fail "refused without saying \"$said\": $output"
done
echo "trace check: ok"
