#!/usr/bin/env bash
# The game on a web page: installs what is missing, builds the site into build/web/ (static
# files, index.html at its root) and serves it at http://127.0.0.1:8080/ (PORT overrides the
# port). With --build it only builds.
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  echo "usage: bash scripts/web.sh [--build]" >&2
  exit 2
}
serve=1
if (($# > 0)); then
  [[ $# == 1 && $1 == --build ]] || usage
  serve=0
fi
bash scripts/setup.sh --web
cmake --preset web >/dev/null
cmake --build --preset web --parallel "$(nproc)"
if ((serve == 0)); then
  exit 0
fi
port=${PORT:-8080}
echo "DRAVIK is served at http://127.0.0.1:$port/ (Ctrl+C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
