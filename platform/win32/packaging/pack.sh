#!/usr/bin/env bash
# Packs the Windows programs: dravik-VERSION-windows.zip, which unpacks into one folder
# dravik-VERSION, and the installer dravik-VERSION-setup.exe, in OUT, with the programs
# stripped of their debugging information (OUT also gets a copy of each). Every file carries
# the date SOURCE_DATE_EPOCH (UTC) and the mode 644, whatever the umask, so that two builds of
# one commit give the same bytes. DRAVIK_HOME_PAGE, when set, is the installer's link to it;
# DRAVIK_REPORT_FAULTS ends the README.
#
#   pack.sh VERSION BIN_DIR SOURCE_DIR ICON SIDE_PICTURE OUT STRIP
set -euo pipefail
version=$1
bin=$2
source=$3
icon=$4
side_picture=$5
out=$6
strip=$7
: "${SOURCE_DATE_EPOCH:?the package takes its date from SOURCE_DATE_EPOCH}"
: "${DRAVIK_REPORT_FAULTS:?the README says where to report faults}"
export TZ=UTC
packaging=$source/platform/win32/packaging

stage=$out/stage
folder=$stage/dravik-$version
rm -rf "$stage"
mkdir -p "$folder"
for program in dravik.exe dravik-sim.exe; do
  "$strip" -o "$folder/$program" "$bin/$program"
  cp "$folder/$program" "$out/$program"
done
cp "$source"/resources/sounds/{Boom.wav,Pop.wav,Swish.wav,dravik2.mid} "$folder/"
# Windows' own editors read these with CRLF line ends.
readme=$(<"$packaging/README.txt")
readme=${readme//@VERSION@/"$version"}
readme=${readme//@REPORT_FAULTS@/"$DRAVIK_REPORT_FAULTS"}
printf '%s\n' "$readme" | sed 's/$/\r/' >"$folder/README.txt"
sed 's/$/\r/' "$source/LICENSE" >"$folder/LICENSE.txt"
# The licence page of the installer wraps the text itself, to its own width: each paragraph
# goes to it as one line.
awk 'NF { line = line (line == "" ? "" : " ") $0; next }
     { if (line != "") print line; print ""; line = "" }
     END { if (line != "") print line }' "$source/LICENSE" | sed 's/$/\r/' >"$stage/licence-page.txt"
chmod 644 "$folder"/* "$stage/licence-page.txt"
chmod 755 "$folder"
touch -d "@$SOURCE_DATE_EPOCH" "$folder"/* "$folder"

zip_name=dravik-$version-windows.zip
rm -f "$out/$zip_name"
(cd "$stage" && find "dravik-$version" -type f | LC_ALL=C sort | zip -X -q -D "$zip_name" -@)
mv "$stage/$zip_name" "$out/$zip_name"

home_page=()
if [[ -n ${DRAVIK_HOME_PAGE:-} ]]; then
  home_page=("-DHOME_PAGE=$DRAVIK_HOME_PAGE")
fi
# The installer's languages, from the translations the game ships. A text missing from a
# table would make NSIS show nothing there: its warnings fail the build (-WX).
bash "$packaging/installer-texts.sh" tables "$source/po" $(grep -v '^#' "$source/po/LINGUAS") \
  >"$stage/languages.nsh"
makensis -V2 -WX -INPUTCHARSET UTF8 "-DLANGUAGES=$stage/languages.nsh" \
  "-DVERSION=$version" "-DSTAGE=$folder" "-DLICENCE_PAGE=$stage/licence-page.txt" \
  "-DICON=$icon" "-DSIDE_PICTURE=$side_picture" "${home_page[@]}" \
  "-DOUTFILE=$out/dravik-$version-setup.exe" "$packaging/dravik.nsi"
echo "Packed $out/$zip_name and $out/dravik-$version-setup.exe"
