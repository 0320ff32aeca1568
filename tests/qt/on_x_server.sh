#!/usr/bin/env bash
# Runs a test program on an X server of its own (Xvfb) and a D-Bus session of its own, with
# Qt's xcb platform, as on a desktop; skipped (77) without xvfb-run or dbus-run-session.
set -euo pipefail
for tool in xvfb-run dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing" >&2
    exit 77
  fi
done
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
status=0
XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
  timeout 120 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  dbus-run-session -- "$@" || status=$?
exit "$status"
