#!/usr/bin/env bash
# Installs what is missing, builds everything (Release) and runs every test.
# With --preset NAME it uses another configure preset (debug, sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=release
if [[ ${1:-} == --preset ]]; then
  preset=$2
fi
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
