#!/usr/bin/env bash
# Cross-builds the Windows programs on Debian with mingw-w64 and packs them: leaves in
# build/windows/ dravik.exe, dravik-sim.exe, the installer dravik-VERSION-setup.exe and
# dravik-VERSION-windows.zip. With --test it first runs the Windows suites under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=0
if (($# > 0)); then
  [[ $# == 1 && $1 == --test ]] || { echo "usage: bash scripts/windows.sh [--test]" >&2; exit 2; }
  run_tests=1
fi
bash scripts/setup.sh windows
# Two builds of one commit give the same bytes: the date is the commit's.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || echo 0)
fi
export SOURCE_DATE_EPOCH
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$(nproc)"

out=build/windows
if ((run_tests)); then
  # One wine prefix for every run; it takes wine a while to make it.
  export WINEPREFIX=$PWD/$out/wine WINEDEBUG=-all
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    wineboot --init >/dev/null 2>&1
    wineserver --wait
  fi
  ctest --preset windows --parallel "$(nproc)"
fi
