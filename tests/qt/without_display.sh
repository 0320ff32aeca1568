#!/usr/bin/env bash
# dravik without any display it can reach: a clear message and a failing exit status, both
# when no display is named and when the named one does not answer.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

check() {
  local what=$1
  shift
  local output status
  output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1 </dev/null)
  status=$?
  [[ $status -ne 0 ]] || fail "$what: exit status 0"
  [[ $status -lt 128 ]] || fail "$what: ended by signal $((status - 128))"
  grep -q '^dravik: cannot open a display: ' <<<"$output" || fail "$what: no message, got: $output"
}

check "no DISPLAY" -u DISPLAY
# A display number that no server listens on.
check "unreachable DISPLAY" DISPLAY=:999 XAUTHORITY=/dev/null
echo "without a display: ok"
