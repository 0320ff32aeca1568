#!/usr/bin/env bash
# Gives the tests' wine prefix the dialog font a Windows system has: one that reaches every
# script the program ships, its own letters for Latin, Greek, Cyrillic and Hebrew and, through
# font linking, Debian's Noto fonts for Arabic, Devanagari, Japanese, Chinese and Korean
# (fonts.reg). Latin text looks as in wine's own default, Noto Sans.
#
# Each suite that draws dialogs calls it first, so that the suites find the font however the
# prefix was made; the font is made once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${WINEPREFIX:?the tests run in one wine prefix}"
noto=/usr/share/fonts/truetype/noto
fonts=$WINEPREFIX/drive_c/windows/Fonts
stamp=$WINEPREFIX/dialog-font.made-by
made_by=$(sha256sum "$here/dialog_font.py" "$noto/NotoSans-Regular.ttf" "$noto/NotoSansHebrew-Regular.ttf")
if [[ ! -f $stamp || $(cat "$stamp") != "$made_by" ]]; then
  mkdir -p "$fonts"
  for style in Regular Bold; do
    # Debian's own Python, which python3-fonttools is installed for.
    /usr/bin/python3 "$here/dialog_font.py" "$noto/NotoSans-$style.ttf" \
      "$noto/NotoSansHebrew-$style.ttf" "Noto Sans Dialog" "$fonts/NotoSansDialog-$style.ttf"
  done
  echo "$made_by" >"$stamp"
fi
WINEDEBUG=-all wine regedit /S "$(winepath -w "$here/fonts.reg")"
wineserver --wait
