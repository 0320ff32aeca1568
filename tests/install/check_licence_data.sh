#!/usr/bin/env bash
# The licence of every file of the checkout, as Debian 12's REUSE tool reads it: `reuse lint`
# finds a copyright and a licence for each one. Skipped (77) without the tool or outside a
# git checkout, where it would also read the build folders.
#   usage: check_licence_data.sh SOURCE_DIR
set -euo pipefail
source=$1
command -v reuse >/dev/null || { echo "skipped: no reuse"; exit 77; }
git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || { echo "skipped: not a git checkout"; exit 77; }
reuse --root "$source" lint
