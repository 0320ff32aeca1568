#!/usr/bin/env bash
# Cross-builds the Windows programs on Debian with mingw-w64 and packs them: leaves in
# build/windows/ dravik.exe, dravik-sim.exe, the installer dravik-VERSION-setup.exe and
# dravik-VERSION-windows.zip. With --test it also runs the Windows suites, the window test
# and the installer under wine (CI does).
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=0
if (($# > 0)); then
  [[ $# == 1 && $1 == --test ]] || {
    echo "usage: bash scripts/windows.sh [--test]" >&2
    exit 2
  }
  run_tests=1
fi
bash scripts/setup.sh --windows
out=build/windows
version=$(sed -n 's/^project(dravik VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# Two builds of one commit give the same bytes: the date is the commit's.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || echo 0)
fi
export SOURCE_DATE_EPOCH

# One wine prefix for the build (the icon is drawn under wine) and every test; wine takes a
# while to make it, once.
export WINEPREFIX=$PWD/$out/wine WINEDEBUG=-all
mkdir -p "$out"
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  wineboot --init >/dev/null 2>&1
  wineserver --wait
fi
# A dialog font that reaches every script the program ships, as Windows' does.
bash tests/win32/wine_prefix/fonts.sh

cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$(nproc)"
if ((run_tests)); then
  ctest --preset windows --parallel "$(nproc)"
fi
cmake --build --preset windows --target windows_package
if ((run_tests)); then
  bash tests/win32/package_test.sh "$out" "$version"
  bash tests/win32/installer_test.sh "$out/dravik-$version-setup.exe"
fi
