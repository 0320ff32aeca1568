#!/usr/bin/env bash
# drawn_pictures.exe under wine, its pictures held against the committed PNG files.
#
#   drawn_pictures_test.sh DRAWN_PICTURES_EXE PICTURES_DIR
set -euo pipefail
dump=$(mktemp)
trap 'rm -f "$dump"' EXIT
WINEDEBUG=-all wine "$1" "$(winepath -w "$dump")"
python3 "$(dirname "$0")/compare_pictures.py" "$dump" "$2"
