#!/usr/bin/env bash
# Writes the template of the translations (po/dravik.pot) from the program's texts:
#   po/make-template.sh [OUTPUT]        (default: po/dravik.pot beside this script)
# The texts are those the sources mark with SHOWN_TEXT or TEXT_IN_CONTEXT (ports/marked_text.h),
# with the comments above them that begin "TRANSLATORS:" (in every source below), and those of the desktop entry and
# the AppStream metadata in packaging/, the Windows installer's own texts
# (platform/win32/packaging/installer-texts.txt) and those the page's modules mark with N_ or
# NC_ (platform/web/site/language.js), and the web manifest's (platform/web/make_manifests.py).
# The template carries no creation date, so that it changes only when the texts do.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
output=${1:-$here/dravik.pot}
version=$(sed -n 's/^project(dravik VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")

cd "$root"
mapfile -t sources < <(grep -rlE --include='*.cpp' --include='*.h' 'SHOWN_TEXT\(|TEXT_IN_CONTEXT\(|SHOWN_PLURAL\(' \
  ports resources shell platform/qt platform/win32 \
  platform/web | grep -v '^ports/marked_text.h$' | LC_ALL=C sort)
temporary=$(mktemp)
trap 'rm -f "$temporary"' EXIT
xgettext --language=C++ --from-code=UTF-8 --no-wrap --sort-by-file --add-location=file \
  --keyword= --keyword=SHOWN_TEXT --keyword=TEXT_IN_CONTEXT:1c,2 --keyword=SHOWN_PLURAL:1,2 \
  --add-comments=TRANSLATORS: \
  --package-name=dravik --package-version="$version" \
  --copyright-holder="the DRAVIK developers" \
  -o "$temporary" "${sources[@]}"
sed -i 's/charset=CHARSET/charset=UTF-8/' "$temporary"
# The page's own texts, looked up through the program's catalogues.
mapfile -t modules < <(grep -lE '\bNC?_\(' platform/web/site/*.js | LC_ALL=C sort)
xgettext --join-existing --language=JavaScript --from-code=UTF-8 --no-wrap --sort-by-file \
  --add-location=file --keyword= --keyword=N_ --keyword=NC_:1c,2 --add-comments=TRANSLATORS: \
  -o "$temporary" "${modules[@]}"
# The web manifest's texts, which the page's build writes into a manifest for each language.
manifest_texts=$(mktemp)
trap 'rm -f "$temporary" "$manifest_texts"' EXIT
python3 platform/web/make_manifests.py template platform/web/site/manifest.webmanifest \
  >"$manifest_texts"
xgettext --join-existing --no-wrap --add-location=file -L PO -o "$temporary" "$manifest_texts"
# The desktop entry and the AppStream metadata, translated by msgfmt when the package is built.
xgettext --join-existing --no-wrap --add-location=file --add-comments=TRANSLATORS: -L Desktop -o "$temporary" \
  packaging/dravik.desktop
xgettext --join-existing --no-wrap --add-location=file --add-comments=TRANSLATORS: \
  --its=/usr/share/gettext/its/metainfo.its -o "$temporary" \
  packaging/org.dravik.Dravik.metainfo.xml.in
# The Windows installer's texts, which the package's build writes into its language tables.
installer_texts=$(mktemp)
trap 'rm -f "$temporary" "$manifest_texts" "$installer_texts"' EXIT
bash platform/win32/packaging/installer-texts.sh template >"$installer_texts"
xgettext --join-existing --no-wrap --add-location=file -L PO -o "$temporary" "$installer_texts"
sed -e '/^"POT-Creation-Date:/d' -e 's/^# SOME DESCRIPTIVE TITLE\./# The texts of DRAVIK, for its translations./' \
  -e 's/^# Copyright (C) YEAR /# Copyright (C) /' "$temporary" > "$output"
