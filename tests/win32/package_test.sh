#!/usr/bin/env bash
# The Windows package as a player and a packager get it: packed twice, under a umask that lets
# the group write and under one that does not, it is the same bytes; the zip unpacks into one
# folder, dravik-VERSION, of files that everyone can read; the licence page gets each
# paragraph as one line, for the page to wrap; the 256-pixel icon is a PNG.
#
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(realpath "$1")
version=$2
source=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1" >&2; failed=1; fi
}

icon=$build/platform/win32/packaging/dravik.ico
for mask in 002 022; do
  mkdir "$work/$mask"
  (umask "$mask" &&
   SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-0} DRAVIK_REPORT_FAULTS="Report faults to us." \
     bash "$source/platform/win32/packaging/pack.sh" "$version" "$build/bin" "$source" "$icon" \
       "$build/platform/win32/packaging/installer-side.bmp" "$work/$mask" \
       x86_64-w64-mingw32-strip >/dev/null)
done
zip=dravik-$version-windows.zip
setup=dravik-$version-setup.exe
check "the zip is the same under any umask" 'cmp -s "$work/002/$zip" "$work/022/$zip"'
check "the installer is the same under any umask" 'cmp -s "$work/002/$setup" "$work/022/$setup"'
entries=$(zipinfo -l "$work/002/$zip" | grep -E '^[-d]')
check "the zip unpacks into dravik-$version" \
  '! awk '"'"'{ print $NF }'"'"' <<<"$entries" | grep -v "^dravik-$version/[^/]*$"'
check "everyone can read what it holds" '! grep -v "^-rw-r--r-- " <<<"$entries"'
check "it holds the programs and the README" \
  'grep -q " dravik-$version/dravik.exe$" <<<"$entries" && grep -q " dravik-$version/README.txt$" <<<"$entries"'

page=$work/002/stage/licence-page.txt
check "the licence page keeps each paragraph on one line" \
  '[[ $(tr -d "\r" <"$page" | awk '"'"'NF && previous { broken = 1 } { previous = NF } END { print broken + 0 }'"'"') == 0 ]]'
check "and all of the licence" \
  '[[ $(tr -d "\r\n " <"$page") == $(tr -d "\n " <"$source/LICENSE") ]]'

# The icon's directory: 6 bytes, then 16 a picture, whose width 0 stands for 256 and whose
# data begins at the offset in its last 4 bytes.
png_sizes=$(python3 - "$icon" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
count = struct.unpack_from("<H", data, 4)[0]
for i in range(count):
    width, _, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
    if data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n":
        print(width or 256)
PY
)
check "the 256-pixel icon is a PNG, the smaller ones bitmaps" '[[ $png_sizes == 256 ]]'
exit "$failed"
