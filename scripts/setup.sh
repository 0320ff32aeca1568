#!/usr/bin/env bash
# Installs what this machine lacks to build, run and test DRAVIK (Debian 12).
# Idempotent: when every package is present it only asks dpkg and returns.
# `--web` adds what the browser build needs (scripts/web.sh), `--bench` a large soundfont for
# the benchmarks; `--windows` installs instead what the Windows build needs (scripts/windows.sh).
set -euo pipefail

# The build, the tests and CI, each line for one need; the run time needs only the third.
packages=(
  cmake g++ make pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libxcb-shm0-dev libxcb-xtest0-dev
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont
  libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig fonts-dejavu-core fonts-noto-core fonts-noto-cjk qt6-translations-l10n
  desktop-file-utils appstream dpkg-dev file lintian mandoc reuse
  xvfb xauth dbus at-spi2-core python3-pyatspi
  clang libclang-rt-14-dev
  gettext
)
# --web: also the browser build (em++, GoogleTest's sources, node), its music (fluidsynth,
# oggenc) and its test in headless Chromium.
if [[ ${1:-} == --web ]]; then
  packages+=(emscripten nodejs googletest fluidsynth vorbis-tools python3 chromium)
fi
# --bench: also Debian's large General MIDI soundfont, FluidR3, for bench_music_peak (it
# becomes the system's default-GM soundfont, which the game then plays).
if [[ ${1:-} == --bench ]]; then
  packages+=(fluid-soundfont-gm)
fi
if [[ ${1:-} == --windows ]]; then
  # The cross compiler and Debian's GoogleTest source, wine for the tests, the packagers; the
  # locales' sources, from which the installer's test makes the languages it runs wine in; the
  # fonts of every shipped script, from which the tests' prefix makes its dialog font.
  packages=(
    cmake make git
    g++-mingw-w64-x86-64-posix googletest
    wine wine64 xvfb xauth
    fonts-noto-core fonts-noto-cjk python3-fonttools
    nsis zip gettext libz-mingw-w64-dev
    locales python3
  )
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}" >&2
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
