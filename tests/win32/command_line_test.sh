#!/usr/bin/env bash
# dravik.exe's command line, without a display: --version and --help answer on its standard
# output, as a redirected or piped program's output; a word it does not know is a usage error.
#
#   command_line_test.sh DRAVIK_EXE VERSION
set -euo pipefail
dravik=$1
export WINEDEBUG=-all
failed=0
check() {
  if [[ $2 == "$3" ]]; then echo "ok   $1"; else echo "FAIL $1: got \"$2\"" >&2; failed=1; fi
}
check "--version" "$(wine "$dravik" --version)" "dravik $2"
check "--help" "$(wine "$dravik" --help | head -n 1)" "usage: dravik [--replay FILE]"
status=0
error=$(wine "$dravik" --frobnicate 2>&1 >/dev/null) || status=$?
check "an unknown word's status" "$status" 2
check "an unknown word's message" "$(head -n 1 <<<"$error")" "dravik: unknown argument --frobnicate"
status=0
wine "$dravik" --replay >/dev/null 2>&1 || status=$?
check "--replay without a file" "$status" 2
exit "$failed"
