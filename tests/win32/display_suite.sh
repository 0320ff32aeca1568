#!/usr/bin/env bash
# Runs a suite that makes windows, which wine does only on a desktop with a display: a
# desktop of its own, of the size given, on a virtual X display, as the window test's. A
# program in such a desktop hands back neither its output nor its status, so the suite's
# results come back in a file.
#
#   display_suite.sh SUITE_EXE DESKTOP_SIZE (e.g. 800x600)
set -euo pipefail
suite=$1
desktop=$2
: "${WINEPREFIX:?the tests run in one wine prefix (the windows test preset sets it)}"
export WINEDEBUG=-all
bash "$(dirname "$0")/wine_prefix/fonts.sh"
results=$(mktemp --suffix=.xml)
trap 'rm -f "$results"' EXIT
xvfb-run -a -s "-screen 0 ${desktop%x*}x$((${desktop#*x} + 64))x24" \
  timeout 120 wine explorer "/desktop=dravik-${suite##*/},$desktop" "$suite" \
  "--gtest_output=xml:$(winepath -w "$results")" >/dev/null 2>&1 || true
if ! grep -q '<testsuites ' "$results"; then
  echo "FAIL the suite left no results" >&2
  exit 1
fi
grep -o '<testcase name="[^"]*"\|<failure message="[^"]*"' "$results" | sed 's/&#x0A;/\n/g'
grep -q '<testsuites [^>]*failures="0"[^>]*errors="0"' "$results"
