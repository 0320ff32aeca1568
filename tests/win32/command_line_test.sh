#!/usr/bin/env bash
# dravik.exe's command line, without a display, as the Linux program's: --version and --help
# (or -h) answer on its standard output, as a redirected or piped program's output, with the
# copyright and the licence, and where to report faults; an answer that cannot be written ends
# with 1 and says why; a word it does not know is a usage error, with a pointer to --help.
#
#   command_line_test.sh DRAVIK_EXE VERSION
set -euo pipefail
dravik=$1
export WINEDEBUG=-all
failed=0
check() {
  if [[ $2 == "$3" ]]; then echo "ok   $1"; else echo "FAIL $1: got \"$2\"" >&2; failed=1; fi
}
version=$(wine "$dravik" --version | tr -d '\r')
check "--version" "$(head -n 1 <<<"$version")" "dravik $2"
check "--version's copyright" "$(sed -n 2p <<<"$version")" "Copyright (C) 2026 The DRAVIK developers"
check "--version's licence" "$(sed -n 3p <<<"$version" | cut -d: -f1)" "License MIT"
help=$(wine "$dravik" --help | tr -d '\r')
check "--help" "$(head -n 1 <<<"$help")" "Usage: dravik [OPTION]..."
check "--help's last line" "$(tail -n 1 <<<"$help" | cut -c1-14)" "Report faults "
check "-h" "$(wine "$dravik" -h | tr -d '\r')" "$help"

for option in --help --version; do
  status=0
  error=$(wine "$dravik" "$option" 2>&1 >/dev/full) || status=$?
  check "$option to a full disk: status" "$status" 1
  check "$option to a full disk: message" "$(head -n 1 <<<"$error" | cut -d: -f1-2)" \
    "dravik: cannot write to standard output"
done

while IFS='|' read -r arguments message; do
  status=0
  # shellcheck disable=SC2086
  error=$(wine "$dravik" $arguments 2>&1 >/dev/null) || status=$?
  check "$arguments: status" "$status" 2
  check "$arguments: message" "$(head -n 1 <<<"$error" | tr -d '\r')" "$message"
  check "$arguments: pointer to --help" "$(sed -n 2p <<<"$error" | tr -d '\r')" \
    "Try 'dravik --help' for more information."
done <<'CASES'
--frobnicate|dravik: Unknown option 'frobnicate'.
--replay|dravik: Missing value after '--replay'.
--replay=|dravik: --replay needs a FILE
-- game.dvr|dravik: extra argument 'game.dvr'
CASES
exit "$failed"
