#!/usr/bin/env bash
# Two clean builds of the checkout's last commit must give the same Debian package, byte for
# byte, without any variable set by hand. Each build is a fresh clone (so its files have their
# own modification times; the second clone's are moved far into the past to make sure, and it
# is made under a umask that lets the group write) in a folder of its own, configured with the
# release preset and without tests.
#   usage: bash packaging/check-reproducible.sh [SOURCE_DIR]   (exit 77: not a git checkout)
set -euo pipefail
source=$(realpath "${1:-$(dirname "$0")/..}")
commit=$(git -C "$source" rev-parse --verify HEAD 2>/dev/null) || {
  echo "not a git checkout: nothing to build twice"
  exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

build_package() {
  local name=$1
  local tree=$work/$name/source
  if [[ $name == second ]]; then
    umask 002
  fi
  git clone -q --no-checkout "$source" "$tree"
  git -C "$tree" checkout -q --detach "$commit"
  if [[ $name == second ]]; then
    find "$tree" -path "$tree/.git" -prune -o -exec touch -h -d @1000000000 {} +
  fi
  (cd "$tree" && cmake --preset release -B "$work/$name/build" -DBUILD_TESTING=OFF >/dev/null)
  cmake --build "$work/$name/build" --parallel "$jobs" >/dev/null
  (cd "$work/$name/build" && cpack -G DEB -B "$work/$name/deb" >/dev/null)
  ls "$work/$name"/deb/dravik_*.deb
}

first=$(build_package first)
second=$(build_package second)
if ! cmp -s "$first" "$second"; then
  echo "FAIL: two builds of $commit give different packages" >&2
  for deb in "$first" "$second"; do
    mkdir -p "$deb.d" && dpkg-deb -R "$deb" "$deb.d"
    (cd "$deb.d" && find . -type f -exec sha256sum {} + | sort -k 2) >"$deb.sums"
  done
  diff "$first.sums" "$second.sums" >&2 || true
  diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
  exit 1
fi
echo "reproducible: $(sha256sum <"$first" | cut -d' ' -f1) $(basename "$first")"
