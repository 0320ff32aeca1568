#!/usr/bin/env bash
# The programs carry no time of their build: the PE header's TimeDateStamp is 0, so that the
# same commit links the same bytes.
#
#   pe_timestamps_test.sh PROGRAM.exe...
set -euo pipefail
failed=0
for program in "$@"; do
  # The PE header's offset is at 0x3c; its TimeDateStamp 8 bytes into it.
  header=$(od -An -tu4 -j 60 -N 4 "$program" | tr -d ' ')
  stamp=$(od -An -tu4 -j $((header + 8)) -N 4 "$program" | tr -d ' ')
  if [[ $(head -c 2 "$program") != MZ || $stamp != 0 ]]; then
    echo "FAIL $program: link time $stamp in its header" >&2
    failed=1
  else
    echo "ok   $(basename "$program")"
  fi
done
exit "$failed"
