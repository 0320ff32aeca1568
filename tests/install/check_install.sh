#!/usr/bin/env bash
# Installs the game into a fresh temporary prefix and checks what a desktop expects to find,
# then builds the Debian package and checks its contents and dependencies.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

expected=(
  bin/dravik
  share/dravik/Boom.wav share/dravik/Pop.wav share/dravik/Swish.wav share/dravik/dravik2.mid
  share/applications/dravik.desktop
  share/metainfo/org.dravik.Dravik.metainfo.xml
  share/man/man6/dravik.6.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/dravik.png")
done
for file in "${expected[@]}"; do
  [[ -e $prefix/$file ]] || fail "missing $file"
done
[[ -x $prefix/bin/dravik ]] || fail "bin/dravik is not executable"

for size in 16 32 48 64 128 256; do
  geometry=$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/dravik.png")
  [[ $geometry == *"$size x $size"* ]] || fail "icon ${size}x${size} is $geometry"
done

desktop-file-validate "$prefix/share/applications/dravik.desktop" || fail "desktop entry"
grep -q '^Categories=.*Game;.*ArcadeGame;' "$prefix/share/applications/dravik.desktop" \
  || fail "desktop entry categories"
appstreamcli validate --no-net "$prefix/share/metainfo/org.dravik.Dravik.metainfo.xml" >/dev/null \
  || fail "AppStream metadata"
zcat "$prefix/share/man/man6/dravik.6.gz" | grep -q 'registry.reg' || fail "manual page"

(cd "$build_dir" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack"
deb=$(ls "$work"/deb/dravik_*.deb)
info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb")
for dependency in libqt6widgets6 libsdl2-mixer-2.0-0 timgm6mb-soundfont; do
  grep -q "Depends:.*$dependency" <<<"$info" || fail "package does not depend on $dependency"
done
for file in ./usr/bin/dravik ./usr/share/dravik/dravik2.mid ./usr/share/applications/dravik.desktop \
            ./usr/share/icons/hicolor/256x256/apps/dravik.png ./usr/share/man/man6/dravik.6.gz; do
  grep -q " $file\$" <<<"$contents" || fail "package lacks $file"
done
echo "install layout and package: ok"
