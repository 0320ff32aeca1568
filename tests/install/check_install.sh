#!/usr/bin/env bash
# Installs the game into a fresh temporary prefix and checks what a desktop expects to find,
# then builds the Debian package and checks its contents, its dependencies and, where lintian
# is present and the build is an optimised one, what lintian says of it. In both layouts the
# installed game must find its sounds and music from its own folder.
#   usage: check_install.sh BUILD_DIR BUILD_TYPE COMPILER_ID
set -euo pipefail
build_dir=$1
build_type=${2:-}
compiler=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the game at ROOT/games/dravik (or ROOT/usr/games/dravik) from a folder without sounds,
# with Music on, and checks that music came out of SDL's disk audio driver. The piece is
# rendered whole before it plays (a few seconds on a busy machine), so the game runs 10 s.
check_music_found() {
  local program=$1 what=$2
  local home=$work/home-$what
  mkdir -p "$home/dravik" "$work/elsewhere"
  printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n"Music"=hex:01,00,00,00\n' \
    >"$home/dravik/registry.reg"
  local status=0
  (cd "$work/elsewhere" && XDG_DATA_HOME=$home QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk \
     SDL_DISKAUDIOFILE=$home/audio.raw timeout 10 "$program" >/dev/null 2>&1) || status=$?
  [[ $status == 124 ]] || fail "$what: the game ended early with status $status"
  local size
  size=$(stat -c %s "$home/audio.raw" 2>/dev/null || echo 0)
  if [[ $size == 0 ]] || cmp -s -n "$size" "$home/audio.raw" /dev/zero; then
    fail "$what: no music came out: the game did not find dravik2.mid"
  fi
}

# What a user is shown must not point at a made-up place.
check_no_placeholder() {
  local file=$1
  if (zcat -f "$file" | grep -a -q -i -E 'example\.(org|com|net)|\.(example|invalid)\b|placeholder'); then
    fail "$file names a placeholder"
  fi
}

prefix=$work/prefix
# Installed as a root with a private umask installs: still readable by every user.
(umask 077 && cmake --install "$build_dir" --prefix "$prefix" >/dev/null)
hidden=$(find "$prefix" -mindepth 1 \( -type d ! -perm 755 -o -type f ! -perm -444 \) -printf '%M %P\n')
[[ -z $hidden ]] || fail "installed entries other users cannot read: $hidden"

expected=(
  games/dravik games/dravik-sim
  share/games/dravik/Boom.wav share/games/dravik/Pop.wav share/games/dravik/Swish.wav
  share/games/dravik/dravik2.mid
  share/applications/dravik.desktop
  share/metainfo/org.dravik.Dravik.metainfo.xml
  share/man/man6/dravik.6.gz share/man/man6/dravik-sim.6.gz
  share/doc/dravik/copyright share/doc/dravik/changelog.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/dravik.png")
done
for file in "${expected[@]}"; do
  [[ -e $prefix/$file ]] || fail "missing $file"
done
[[ -x $prefix/games/dravik ]] || fail "games/dravik is not executable"
"$prefix/games/dravik-sim" --version | grep -q '^dravik-sim ' || fail "games/dravik-sim --version"

for size in 16 32 48 64 128 256; do
  geometry=$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/dravik.png")
  [[ $geometry == *"$size x $size"* ]] || fail "icon ${size}x${size} is $geometry"
done

desktop-file-validate "$prefix/share/applications/dravik.desktop" || fail "desktop entry"
grep -q '^Categories=.*Game;.*ArcadeGame;' "$prefix/share/applications/dravik.desktop" \
  || fail "desktop entry categories"
metainfo=$prefix/share/metainfo/org.dravik.Dravik.metainfo.xml
appstreamcli validate "$metainfo" >/dev/null || fail "AppStream metadata"
# Both speak every shipped language (po/LINGUAS), as msgfmt put it in when the package was built.
source_root=$(cd "$(dirname "$0")/../.." && pwd)
for language in $(sed 's/#.*//' "$source_root/po/LINGUAS"); do
  grep -q "^Comment\[$language\]=" "$prefix/share/applications/dravik.desktop" \
    || fail "desktop entry without its $language comment"
  grep -q "<summary xml:lang=\"$language\">" "$metainfo" \
    || fail "AppStream metadata without its $language summary"
done
zcat "$prefix/share/man/man6/dravik.6.gz" | grep -q 'registry.reg' || fail "manual page"
# Every manual page reads without a remark from mandoc, style included; and each program it
# points to is one the package installs.
if command -v mandoc >/dev/null; then
  for page in dravik dravik-sim; do
    remarks=$(zcat "$prefix/share/man/man6/$page.6.gz" | mandoc -Tlint -W style 2>&1) ||
      fail "$page.6: $remarks"
    [[ -z $remarks ]] || fail "$page.6: $remarks"
  done
fi
for program in $(zcat "$prefix"/share/man/man6/*.6.gz | grep -o -E '^\.BR [a-z\\-]+ \(6\)' |
                 sed -E 's/^\.BR ([a-z\\-]+) .*/\1/; s/\\-/-/g' | sort -u); do
  [[ -x $prefix/games/$program ]] || fail "a manual page points to $program, which is not installed"
done
for file in "$metainfo" "$prefix/share/applications/dravik.desktop" \
            "$prefix/share/man/man6/dravik.6.gz" "$prefix/games/dravik"; do
  check_no_placeholder "$file"
done

check_music_found "$prefix/games/dravik" "installed"

# A packager's umask that lets the group write must not show in the package.
(umask 002 && cd "$build_dir" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack"
deb=$(ls "$work"/deb/dravik_*.deb)
info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb")
loose=$(grep -v -E '^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--) ' <<<"$contents" || true)
[[ -z $loose ]] || fail "package entries with other modes: $loose"
loose=$(ar tv "$deb" | grep -v '^rw-r--r-- ' || true)
[[ -z $loose ]] || fail "package members with other modes: $loose"
for dependency in libqt6widgets6 libsdl2-mixer-2.0-0 timgm6mb-soundfont; do
  grep -q "Depends:.*$dependency" <<<"$info" || fail "package does not depend on $dependency"
done
for file in ./usr/games/dravik ./usr/games/dravik-sim ./usr/share/games/dravik/dravik2.mid \
            ./usr/share/man/man6/dravik-sim.6.gz \
            ./usr/share/applications/dravik.desktop \
            ./usr/share/icons/hicolor/256x256/apps/dravik.png ./usr/share/man/man6/dravik.6.gz \
            ./usr/share/doc/dravik/changelog.gz ./usr/share/doc/dravik/copyright; do
  grep -q " $file\$" <<<"$contents" || fail "package lacks $file"
done

dpkg-deb -x "$deb" "$work/unpacked"
version=$(dpkg-deb --field "$deb" Version)
zcat "$work/unpacked/usr/share/doc/dravik/changelog.gz" | head -n 1 | grep -q "^dravik ($version) " \
  || fail "the changelog's newest entry is not version $version"
check_music_found "$work/unpacked/usr/games/dravik" "unpacked package"

# A package is made from an optimised build; a debug or sanitizer build's is not worth linting.
if command -v lintian >/dev/null && [[ $build_type == Release ]]; then
  # lintian warns on stderr that it runs as root; only its findings count.
  findings=$(lintian "$deb" 2>/dev/null) || fail "lintian: $findings"
  [[ -z $findings ]] || fail "lintian: $findings"
  # The hardening flags of the release preset reach the program. With clang, glibc leaves the
  # printf family unfortified (its checked forms need a GCC builtin), which lintian reports.
  hardening=$(lintian --display-info "$deb" 2>/dev/null | grep hardening || true)
  if [[ $compiler == Clang ]]; then
    hardening=$(grep -v hardening-no-fortify-functions <<<"$hardening" || true)
  fi
  [[ -z $hardening ]] || fail "lintian: $hardening"
fi
echo "install layout and package: ok"
