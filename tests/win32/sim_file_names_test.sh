#!/usr/bin/env bash
# dravik-sim.exe and the names of files: any name can be given (Cyrillic, Windows-1252), a
# wildcard stands for the names it matches, the JSON and the messages show each name as it
# is, in UTF-8, with its backslashes as they are.
#
#   sim_file_names_test.sh DRAVIK_SIM_EXE RECORDING
set -euo pipefail
sim=$1
recording=$2
# Wine reads the names of the files here, and the command line, in UTF-8.
export WINEDEBUG=-all LANG=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in "Игра.dvr" "café.dvr" "plain.dvr"; do
  cp "$recording" "$work/$name"
done
printf 'new\ntick\n' >"$work/Сценарий.sim"
folder="Z:${work//\//\\}"
json_folder=${folder//\\/\\\\}

failed=0
check() {
  if [[ $2 == "$3" ]]; then echo "ok   $1"; else
    echo "FAIL $1: got \"$2\", wanted \"$3\"" >&2
    failed=1
  fi
}
match() { # NAME
  printf '{"file":"%s\\\\%s","recordedScore":242,"speed":3,"replayedScore":242,"verdict":"match"}' \
    "$json_folder" "$1"
}

status=0
verdicts=$(wine "$sim" --verify "$folder\\*.dvr") || status=$?
check "--verify with a wildcard: status" "$status" 0
check "--verify with a wildcard: the files in order, named as they are" "$verdicts" \
  "$(match café.dvr; echo; match plain.dvr; echo; match Игра.dvr)"

status=0
trace=$(wine "$sim" "$folder\\Сценарий.sim") || status=$?
check "a script of a Cyrillic name: status" "$status" 0
check "a script of a Cyrillic name: its trace" "${trace:0:21}" '{"tick":1,"state":1,"'

status=0
errors=$(wine "$sim" --verify "$folder\\none.dvr" "$folder\\*.none" 2>&1 >/dev/null) || status=$?
check "missing files: status" "$status" 2
check "missing files: named with their backslashes as they are" \
  "$(cut -d: -f1-3 <<<"$errors")" \
  "dravik-sim: $folder\\none.dvr
dravik-sim: $folder\\*.none"
exit "$failed"
