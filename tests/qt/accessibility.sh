#!/usr/bin/env bash
# Runs the game under Xvfb on a D-Bus session of its own, with Qt's accessibility bridge on,
# and reads it over AT-SPI (check_accessibility.py). Exit 77 (skipped) where the tools for it
# are not installed.
#   usage: accessibility.sh PROGRAM
set -uo pipefail
program=$1
here=$(dirname "$0")
for tool in xvfb-run dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: no python3-pyatspi"; exit 77; }

if [[ ${1:-} != --inside ]]; then
  exec timeout 120 xvfb-run -a dbus-run-session -- bash "$0" --inside "$program"
fi
program=$2
home=$(mktemp -d)
trap 'kill "$game" 2>/dev/null; rm -rf "$home"' EXIT
XDG_DATA_HOME=$home QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy \
  "$program" >"$home/game.log" 2>&1 &
game=$!
/usr/bin/python3 "$here/check_accessibility.py" 2>&1 | grep -v -e 'fd limit' -e '^dbus-daemon'
status=${PIPESTATUS[0]}
exit "$status"
