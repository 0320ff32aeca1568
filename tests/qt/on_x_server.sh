#!/usr/bin/env bash
# Runs a test program on an X server of its own (Xvfb), with Qt's xcb platform; skipped (77)
# without xvfb-run.
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is missing" >&2
  exit 77
fi
XDG_RUNTIME_DIR=$(mktemp -d) QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
  exec timeout 120 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"
