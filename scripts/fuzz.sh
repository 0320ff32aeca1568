#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and UndefinedBehavior-
# Sanitizer, the "fuzz" preset) and runs every one listed in build/fuzz/fuzzers.txt for its
# share of SECONDS (default 60, for all of them together). Fails on a crash, a broken
# property, a leak, a hang or a run-away use of memory; the input that did it is kept in
# build/fuzz/artifacts/. Inputs that found new paths collect in build/fuzz/corpus/NAME/ and
# seed the next run; the committed seeds in fuzz/corpus/NAME/ are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)"

mapfile -t fuzzers <build/fuzz/fuzzers.txt
if ((${#fuzzers[@]} == 0)); then
  echo "fuzz: no fuzz targets registered" >&2
  exit 1
fi
share=$((seconds / ${#fuzzers[@]}))
((share > 0)) || share=1
mkdir -p build/fuzz/artifacts
for entry in "${fuzzers[@]}"; do
  IFS=$'\t' read -r name program seeds <<<"$entry"
  mkdir -p "build/fuzz/corpus/$name"
  options=(-max_total_time="$share" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="build/fuzz/artifacts/$name-")
  if [[ -f fuzz/$name.dict ]]; then
    options+=(-dict="fuzz/$name.dict")
  fi
  echo "fuzz: $name for ${share}s" >&2
  corpora=("build/fuzz/corpus/$name")
  if [[ -d $seeds ]]; then
    corpora+=("$seeds")
  fi
  if ! "$program" "${options[@]}" "${corpora[@]}" 2>"build/fuzz/$name.log"; then
    tail -n 60 "build/fuzz/$name.log" >&2
    echo "fuzz: $name failed; the input is in build/fuzz/artifacts/ (run $program FILE to see it again)" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "build/fuzz/$name.log" >&2 || true
done
