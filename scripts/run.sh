#!/usr/bin/env bash
# Installs what is missing, builds DRAVIK (Release) and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target dravik
exec build/release/bin/dravik "$@"
