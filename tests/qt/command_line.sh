#!/usr/bin/env bash
# dravik's options as a program: --help and --version print and end with 0 without needing a
# display, --version with the copyright and the licence and --help with where to report faults;
# an answer that cannot be written ends with 1 and says why; an unknown option or an extra
# argument is named on standard error, with a pointer to --help, and ends with 2.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help 2>/dev/null </dev/null)
[[ $? -eq 0 ]] || fail "--help: exit status"
grep -q -- '--replay=FILE' <<<"$out" || fail "--help: no usage, got: $out"
[[ $(tail -n 1 <<<"$out") == "Report faults "* ]] || fail "--help: no line on faults, got: $out"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version 2>/dev/null </dev/null)
[[ $? -eq 0 ]] || fail "--version: exit status"
grep -Eq '^dravik [0-9]+\.[0-9]+\.[0-9]+$' <<<"$(head -n 1 <<<"$out")" || fail "--version: got: $out"
[[ $(sed -n 2p <<<"$out") == "Copyright (C) "[0-9]*" The DRAVIK developers" ]] ||
  fail "--version: no copyright line, got: $out"
grep -q '^License MIT: ' <<<"$out" || fail "--version: no licence line, got: $out"

if [[ -w /dev/full ]]; then
  for option in --help --version; do
    err=$("$program" "$option" 2>&1 >/dev/full </dev/null)
    status=$?
    [[ $status -eq 1 ]] || fail "$option to a full disk: exit status $status"
    [[ $err == "dravik: cannot write to standard output: No space left on device" ]] ||
      fail "$option to a full disk: got: $err"
  done
fi

for arguments in --no-such-option extra.dvr "--replay a.dvr b.dvr"; do
  # shellcheck disable=SC2086
  err=$("$program" $arguments 2>&1 >/dev/null </dev/null)
  status=$?
  [[ $status -eq 2 ]] || fail "$arguments: exit status $status"
  [[ $(head -n 1 <<<"$err") == dravik:* ]] || fail "$arguments: no error on stderr, got: $err"
  [[ $(tail -n 1 <<<"$err") == "Try 'dravik --help' for more information." ]] ||
    fail "$arguments: no pointer to --help, got: $err"
done
echo "options: ok"
