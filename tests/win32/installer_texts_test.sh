#!/usr/bin/env bash
# The installer's language tables, as pack.sh makes them from the translations: English and
# every shipped language NSIS has a language file for, each with every text of the installer
# (a text missing from one makes NSIS show nothing there); a text a translation lacks or holds
# as fuzzy is written in English; and a translation is written as NSIS's data, never as its
# script (its own $ stays a $, its quotes and line breaks NSIS's escapes).
#
#   installer_texts_test.sh SOURCE_DIR
set -euo pipefail
source=$1
generator=$source/platform/win32/packaging/installer-texts.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1" >&2; failed=1; fi
}
names=$(sed -n 's/^\([A-Za-z]*\) = .*/\1/p' "$source/platform/win32/packaging/installer-texts.txt" | sort)
# The text names of one language's table (LANG_GERMAN), sorted, once each.
names_in() {
  awk -v id="\${$1}" '$1 == "LangString" && $3 == id { print $2 }' "$2" | sort
}
line_of() {
  awk -v name="$1" -v id="\${$2}" '$1 == "LangString" && $2 == name && $3 == id' "$3"
}

mapfile -t shipped < <(grep -v '^#' "$source/po/LINGUAS")
bash "$generator" tables "$source/po" "${shipped[@]}" >"$work/tables.nsh" 2>"$work/skipped"
mapfile -t languages < <(sed -n 's/^!insertmacro MUI_LANGUAGE "\(.*\)"$/\1/p' "$work/tables.nsh")
check "English comes first" '[[ ${languages[0]} == English ]]'
check "every shipped language has a table, or is named as shown in English" \
  '(( ${#languages[@]} - 1 + $(grep -c . "$work/skipped" || true) == ${#shipped[@]} ))'
for language in "${languages[@]}"; do
  id=LANG_${language^^}
  check "$language has every text of the installer, once" '[[ $(names_in "$id" "$work/tables.nsh") == "$names" ]]'
done
check "English is the installer's own text" \
  '[[ $(line_of RunningCopy LANG_ENGLISH "$work/tables.nsh") == "LangString RunningCopy \${LANG_ENGLISH} \"DRAVIK is running (\$0 in \$INSTDIR).\$\\n\$\\nClose it, then choose Retry.\"" ]]'

# A translation with a text missing, one fuzzy, and one holding what NSIS would read as script.
mkdir "$work/po"
cat >"$work/po/de.po" <<'PO'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgctxt "Installer"
msgid ""
"DRAVIK is running ({program} in {folder}).\n"
"\n"
"Close it, then choose Retry."
msgstr "Kostet 5 $INSTDIR, \"so\" ({program} in {folder})\n\\Ende"

#, fuzzy
msgctxt "Installer"
msgid "Run DRAVIK"
msgstr "Falsch"
PO
# NSIS's language files as far as the generator asks: German is there, "xx" is not.
mkdir "$work/language-files"
touch "$work/language-files/German.nsh"
NSIS_LANGUAGE_FILES=$work/language-files bash "$generator" tables "$work/po" de xx \
  >"$work/fixture.nsh" 2>"$work/skipped"
check "a translation with texts missing still has every text" \
  '[[ $(names_in LANG_GERMAN "$work/fixture.nsh") == "$names" ]]'
check "a missing text is written in English" \
  '[[ $(line_of OldWindows LANG_GERMAN "$work/fixture.nsh") == *"\"DRAVIK needs Windows 10 version 1607 or later, or Windows 11.\"" ]]'
check "so is a fuzzy one" \
  '[[ $(line_of RunGame LANG_GERMAN "$work/fixture.nsh") == *"\"Run DRAVIK\"" ]]'
check "a translation's \$, quotes and line breaks are NSIS's data; {program} and {folder} its variables" \
  '[[ $(line_of RunningCopy LANG_GERMAN "$work/fixture.nsh") == *" \"Kostet 5 \$\$INSTDIR, \$\\\"so\$\\\" (\$0 in \$INSTDIR)\$\\n\\Ende\"" ]]'
check "a language NSIS lacks is left out, and said" \
  '! grep -q "LANG_XX" "$work/fixture.nsh" && grep -q "xx" "$work/skipped"'

# makensis reads the tables as meant, when it is here (the Windows build has it).
if command -v makensis >/dev/null; then
  cat >"$work/tables.nsi" <<NSI
Unicode true
OutFile "$work/tables.exe"
RequestExecutionLevel user
!include MUI2.nsh
!insertmacro MUI_PAGE_INSTFILES
!include "$work/fixture.nsh"
Section
  DetailPrint "\$(RunningCopy)"
SectionEnd
NSI
  check "makensis reads the tables with no warning" 'makensis -V2 -WX -INPUTCHARSET UTF8 "$work/tables.nsi" >"$work/makensis.log" 2>&1 || { cat "$work/makensis.log" >&2; false; }'
fi
exit "$failed"
