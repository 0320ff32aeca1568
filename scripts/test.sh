#!/usr/bin/env bash
# Installs what is missing, builds everything (Release) and runs every test.
# With --preset NAME it uses another configure preset (clang, debug, sanitize, web-core: the
# core's suites built with em++ and run under node).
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
# The web presets build with emscripten, which only they need.
if [[ $preset == web* ]]; then
  bash scripts/setup.sh --web
else
  bash scripts/setup.sh
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
