#!/usr/bin/env bash
# Packs the Windows programs: dravik-VERSION-windows.zip and the installer
# dravik-VERSION-setup.exe, in OUT. Every file carries the date SOURCE_DATE_EPOCH (UTC), so
# that two builds of one commit give the same bytes.
#
#   pack.sh VERSION BIN_DIR SOURCE_DIR ICON OUT
set -euo pipefail
version=$1
bin=$2
source=$3
icon=$4
out=$5
: "${SOURCE_DATE_EPOCH:?the package takes its date from SOURCE_DATE_EPOCH}"
export TZ=UTC

stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage"
cp "$bin/dravik.exe" "$bin/dravik-sim.exe" "$out/"
cp "$bin/dravik.exe" "$bin/dravik-sim.exe" "$stage/"
cp "$source"/resources/sounds/{Boom.wav,Pop.wav,Swish.wav,dravik2.mid} "$stage/"
# Windows' own editors read these with CRLF line ends.
sed 's/$/\r/' "$source/README.md" >"$stage/README.txt"
sed 's/$/\r/' "$source/LICENSE" >"$stage/LICENSE.txt"
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*

zip_file=$out/dravik-$version-windows.zip
rm -f "$zip_file"
(cd "$stage" && LC_ALL=C ls | LC_ALL=C sort | zip -X -q -D "../$(basename "$zip_file")" -@)
[[ $(dirname "$zip_file") -ef $out ]] || mv "$stage/../$(basename "$zip_file")" "$zip_file"

makensis -V2 -INPUTCHARSET UTF8 \
  "-DVERSION=$version" "-DSTAGE=$stage" "-DICON=$icon" \
  "-DOUTFILE=$out/dravik-$version-setup.exe" "$source/platform/win32/packaging/dravik.nsi"
echo "Packed $zip_file and $out/dravik-$version-setup.exe"
