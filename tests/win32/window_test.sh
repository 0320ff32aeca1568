#!/usr/bin/env bash
# dravik.exe in wine's virtual desktop on a virtual X display, played by window_driver.exe:
# the idle first game is hit on its tick 242, and the name typed for it, once F4 and Yes have
# ended the program, stands in HKEY_CURRENT_USER\Software\Tamberlyn\DRAVIK2 (wine reg query);
# on the way, a second game pauses when another window takes the focus, a box opened from a
# dialog is owned by the dialog, and Alt+Enter goes to full screen and back; at the end the
# recordings of no row are gone.
# The desktop of its own keeps key delivery to the program's windows steady.
#
#   window_test.sh DRAVIK_EXE WINDOW_DRIVER_EXE DRAVIK_SIM_EXE
set -euo pipefail
dravik=$1
driver=$2
sim=$3
: "${WINEPREFIX:?the tests run in one wine prefix (the windows test preset sets it)}"
export WINEDEBUG=-all
key='HKCU\Software\Tamberlyn\DRAVIK2'
name=Tester
replays=$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
replays=$(winepath -u "$replays")/dravik/replays

# A first start: no table yet, and in the recordings folder only a recording of no row and
# what a cut-off save left, which the save at the end tidies away.
wine reg delete "$key" /f >/dev/null 2>&1 || true
rm -rf "$replays"
mkdir -p "$replays"
echo "of no row" >"$replays/game-1-5.dvr"
echo "cut off" >"$replays/.game-2-6.dvr.Ab12Cd"

verdict=$(mktemp)
trap 'rm -f "$verdict"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" \
  timeout 300 wine explorer /desktop=dravik-test,1024x768 "$driver" "$dravik" "$name" \
  "$(winepath -w "$verdict")"

failed=0
if [[ $(tr -d '\r' <"$verdict") == ok ]]; then
  echo "ok   played through: the entry, the table, the pause, a box in a dialog, Alt+Enter, F4 and Yes"
else
  echo "FAIL the player stopped: $(cat "$verdict")" >&2
  failed=1
fi
# The game is kept under its score; the idle first game is hit on its tick 242.
shopt -s nullglob
kept=("$replays"/game-*-242.dvr)
if ((${#kept[@]} != 1)); then
  echo "FAIL no recording of a game of 242 in $replays:" "$replays"/* >&2
  failed=1
else
  last=$(wine "$sim" --trace "${kept[0]}" | tail -n 1)
  if [[ $last != '{"tick":242,'* ]]; then
    echo "FAIL the recorded game does not end on tick 242: ${last:0:80}" >&2
    failed=1
  else
    echo "ok   the idle first game is hit on tick 242"
  fi
fi

if [[ -e $replays/game-1-5.dvr || -e $replays/.game-2-6.dvr.Ab12Cd ]]; then
  echo "FAIL the save at the end left a recording of no row or a cut-off save's file:" \
    "$replays"/* "$replays"/.game* >&2
  failed=1
else
  echo "ok   the save at the end took away a recording of no row and a cut-off save's file"
fi

# FirstGame: the name, NUL-padded to 20 bytes, then the score (242) and the speed (1).
name_hex=$(printf %s "$name" | od -An -tx1 | tr -d ' \n' | tr a-f A-F)
expected=$(printf '%-40s' "$name_hex" | tr ' ' 0)F200000001000000
answer=$(wine reg query "$key" /v FirstGame 2>/dev/null | tr -d '\r' || true)
if grep -q "FirstGame *REG_BINARY *$expected\$" <<<"$answer"; then
  echo "ok   the entry stands in $key"
else
  echo "FAIL FirstGame is not $expected:" >&2
  echo "$answer" >&2
  failed=1
fi
exit "$failed"
