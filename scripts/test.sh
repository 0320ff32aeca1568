#!/usr/bin/env bash
# Installs what is missing, builds everything (Release) and runs every test.
# With --preset NAME it uses another configure preset (clang, debug, sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  echo "usage: bash scripts/test.sh [--preset NAME]" >&2
  exit 2
}
preset=release
if (($# > 0)); then
  [[ $# == 2 && $1 == --preset && -n $2 ]] || usage
  preset=$2
fi
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
