#!/usr/bin/env bash
# Installs the Debian package into a freshly bootstrapped Debian 12 root and starts the
# installed game there, from /, on Qt's offscreen platform with SDL's disk audio driver:
# it must find its sounds and play the music. Needs root, debootstrap and the network to
# Debian's archive; takes a few minutes, so it is run by hand, not by the test suite.
#   usage: sudo bash packaging/check-clean-root.sh build/release/dravik_1.0.0_amd64.deb
set -euo pipefail
deb=$(realpath "$1")
root=$(mktemp -d /tmp/dravik-clean-root.XXXXXX)
cleanup() {
  umount "$root/proc" "$root/dev" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/dravik.deb"

chroot "$root" /bin/bash -euo pipefail -c '
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq /tmp/dravik.deb >/dev/null
  cd /
  export HOME=/root XDG_DATA_HOME=/tmp/settings QT_QPA_PLATFORM=offscreen
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/audio.raw
  mkdir -p /tmp/settings/dravik
  # Music on, so that the piece plays from the start.
  printf "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\\\Software\\\\Tamberlyn\\\\DRAVIK2]\n\"Music\"=hex:01,00,00,00\n" \
    > /tmp/settings/dravik/registry.reg
  status=0
  timeout 10 /usr/games/dravik >/dev/null 2>&1 || status=$?
  [[ $status == 124 ]] || { echo "dravik ended early with status $status" >&2; exit 1; }
  # Anything but silence in the disk driver output means the piece was found and played.
  size=$(stat -c %s /tmp/audio.raw 2>/dev/null || echo 0)
  if [[ $size == 0 ]] || cmp -s -n "$size" /tmp/audio.raw /dev/zero; then
    echo "no music came out" >&2; exit 1
  fi
  if env -u DISPLAY -u QT_QPA_PLATFORM /usr/games/dravik 2>/tmp/err; then
    echo "dravik started without a display" >&2; exit 1
  fi
  grep -q "cannot open a display" /tmp/err
'
echo "clean root: the package installs, the game starts from / and plays its music"
