#!/usr/bin/env bash
# The installer under wine, silently: it puts the programs, the sounds and the uninstaller in
# %LOCALAPPDATA%\Programs\DRAVIK with a Start-menu shortcut, and the uninstaller takes them
# away again, shortcut and all.
#
#   installer_test.sh SETUP_EXE
set -euo pipefail
setup=$1
: "${WINEPREFIX:?the tests run in one wine prefix}"
export WINEDEBUG=-all
local_data=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")
menu=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
folder=$local_data/Programs/DRAVIK
shortcut="$menu/Microsoft/Windows/Start Menu/Programs/DRAVIK.lnk"
failed=0
check() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1" >&2; failed=1; fi
}
wine "$setup" /S
wineserver --wait
check "the programs are installed" '[[ -f $folder/dravik.exe && -f $folder/dravik-sim.exe && -f $folder/Boom.wav ]]'
check "the Start menu has its shortcut" '[[ -f $shortcut ]]'
check "the installed simulator runs" '[[ $(wine "$folder/dravik-sim.exe" --help | head -n 1) == "Usage: dravik-sim"* ]]'
wine "$folder/uninstall.exe" /S
wineserver --wait
# The uninstaller runs from a copy of itself and returns before it is done.
for _ in $(seq 50); do [[ -e $folder ]] || break; sleep 0.2; done
check "the uninstaller takes it all away" '[[ ! -e $folder && ! -e $shortcut ]]'
exit "$failed"
