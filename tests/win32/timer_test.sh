#!/usr/bin/env bash
# win32_timer_tests.exe makes the program's window, which wine does only on a desktop with a
# display: a desktop of its own on a virtual X display, as the window test's. A program in
# such a desktop hands back neither its output nor its status, so the suite's results come
# back in a file.
#
#   timer_test.sh WIN32_TIMER_TESTS_EXE
set -euo pipefail
suite=$1
: "${WINEPREFIX:?the tests run in one wine prefix (the windows test preset sets it)}"
export WINEDEBUG=-all
results=$(mktemp --suffix=.xml)
trap 'rm -f "$results"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" \
  timeout 120 wine explorer /desktop=dravik-timer,800x600 "$suite" \
  "--gtest_output=xml:$(winepath -w "$results")" >/dev/null 2>&1 || true
if ! grep -q '<testsuites ' "$results"; then
  echo "FAIL the suite left no results" >&2
  exit 1
fi
grep -o '<testcase name="[^"]*"\|<failure message="[^"]*"' "$results" | sed 's/&#x0A;/\n/g'
grep -q '<testsuites [^>]*failures="0"[^>]*errors="0"' "$results"
