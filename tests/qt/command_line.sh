#!/usr/bin/env bash
# dravik's options as a program: --help and --version print and end with 0 without needing a
# display; an unknown option prints the usage on standard error and ends with 2.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help 2>/dev/null </dev/null)
[[ $? -eq 0 ]] || fail "--help: exit status"
grep -q -- '--replay FILE' <<<"$out" || fail "--help: no usage, got: $out"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version 2>/dev/null </dev/null)
[[ $? -eq 0 ]] || fail "--version: exit status"
grep -Eq '^dravik [0-9]+\.[0-9]+\.[0-9]+$' <<<"$out" || fail "--version: got: $out"

err=$("$program" --no-such-option 2>&1 >/dev/null </dev/null)
status=$?
[[ $status -eq 2 ]] || fail "unknown option: exit status $status"
grep -q '^usage: dravik' <<<"$err" || fail "unknown option: no usage on stderr, got: $err"
echo "options: ok"
