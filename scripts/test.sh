#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the game on Linux (the
# release preset), the core built with em++ under node and the page in headless Chromium,
# and the Windows build under wine.
# With --preset NAME it builds and tests that configure preset alone (clang, debug,
# sanitize, web-core: the core's suites built with em++ and run under node).
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  echo "usage: bash scripts/test.sh [--preset NAME]" >&2
  exit 2
}

test_preset() {
  local preset=$1
  # The web presets build with emscripten, which only they need.
  if [[ $preset == web* ]]; then
    bash scripts/setup.sh --web
  else
    bash scripts/setup.sh
  fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --parallel "$(nproc)"
  ctest --preset "$preset" --parallel "$(nproc)"
}

if (($# > 0)); then
  [[ $# == 2 && $1 == --preset && -n $2 ]] || usage
  test_preset "$2"
  exit
fi
test_preset release
test_preset web-core
bash scripts/web.sh --build
python3 tests/web/browser_test.py build/web
python3 tests/web/phone_test.py build/web
python3 tests/web/keeping_test.py build/web
python3 tests/web/language_test.py build/web
bash scripts/windows.sh --test
