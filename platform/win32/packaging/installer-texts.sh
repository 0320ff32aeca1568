#!/usr/bin/env bash
# The installer's own texts (installer-texts.txt) for the translations:
#   installer-texts.sh template                 the texts as PO entries, for the template
#   installer-texts.sh tables PO_DIR LANGUAGE...  the installer's language tables, for makensis:
#       English first, then each LANGUAGE (a po/LANGUAGE.po) that NSIS has a language file
#       for, each with every text as a LangString. A text a translation lacks (or holds as
#       fuzzy) is written in English, so that no table falls back on its own.
# A translation is data, never script: every $ of it is written as $$, so that only the
# installer's own {program} and {folder} become its variables.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
texts=$here/installer-texts.txt
context=Installer
language_files=${NSIS_LANGUAGE_FILES:-/usr/share/nsis/Contrib/Language files}

# NAME<TAB>TEXT (PO-escaped) a line, and the translators' comments as "#. ..." lines before it.
read_texts() {
  awk '
    /^# TRANSLATORS:/ { comment = comment "#. " substr($0, 3) "\n"; next }
    /^# /             { if (comment != "") { comment = comment "#. " substr($0, 3) "\n" }; next }
    /^[A-Za-z]+ = /   { name = $1; sub(/^[A-Za-z]+ = /, ""); printf "%s%s\t%s\n", comment, name, $0; comment = ""; next }
    { comment = "" }' "$texts"
}

write_template() {
  read_texts | awk -F '\t' -v context="$context" '
    /^#\. / { print; next }
    { print "#: platform/win32/packaging/installer-texts.txt"
      print "msgctxt \"" context "\""
      print "msgid \"" $2 "\""
      print "msgstr \"\""
      print "" }'
}

# The NSIS name of a gettext language, as its language file is named.
nsis_language() {
  case $1 in
    de) echo German ;; fr) echo French ;; es) echo Spanish ;; pt_BR) echo PortugueseBR ;;
    pt) echo Portuguese ;; it) echo Italian ;; pl) echo Polish ;; ru) echo Russian ;;
    uk) echo Ukrainian ;; tr) echo Turkish ;; nl) echo Dutch ;; sv) echo Swedish ;;
    cs) echo Czech ;; ja) echo Japanese ;; zh_CN) echo SimpChinese ;; zh_TW) echo TradChinese ;;
    ko) echo Korean ;; hi) echo Hindi ;; id) echo Indonesian ;; vi) echo Vietnamese ;;
    ar) echo Arabic ;; he) echo Hebrew ;; *) echo "" ;;
  esac
}

# msgctxt<TAB>msgid<TAB>msgstr (PO-escaped) of each translated, current entry of a PO file.
translated_entries() {
  msgattrib --translated --no-fuzzy --no-obsolete --no-wrap "$1" | awk '
    function flush() { if (id != "" && str != "") printf "%s\t%s\t%s\n", ctx, id, str; ctx = id = str = ""; field = "" }
    /^msgctxt / { flush(); field = "ctx"; ctx = unquote(substr($0, 9)); next }
    /^msgid /   { if (field != "ctx") flush(); field = "id"; id = unquote(substr($0, 7)); next }
    /^msgstr /  { field = "str"; str = unquote(substr($0, 8)); next }
    /^"/        { part = unquote($0); if (field == "ctx") ctx = ctx part; else if (field == "id") id = id part; else if (field == "str") str = str part; next }
    { field = "" }
    END { flush() }
    function unquote(s) { return substr(s, 2, length(s) - 2) }'
}

# A PO-escaped text as the contents of an NSIS string in double quotes.
as_nsis_string() {
  awk '{
    out = ""; s = $0
    for (i = 1; i <= length(s); i++) {
      c = substr(s, i, 1)
      if (c == "\\") {
        i++; e = substr(s, i, 1)
        if (e == "n") out = out "$\\n"; else if (e == "t") out = out "$\\t"
        else if (e == "\"") out = out "$\\\""; else out = out e
      } else if (c == "$") out = out "$$"
      else if (c == "{" && substr(s, i, 9) == "{program}") { out = out "$0"; i += 8 }
      else if (c == "{" && substr(s, i, 8) == "{folder}") { out = out "$INSTDIR"; i += 7 }
      else out = out c
    }
    print out }'
}

# One language's table: its MUI language, then every text, translated where the
# translation has it.
write_table() {
  local nsis_name=$1 po=${2:-} name english text translations=""
  printf '!insertmacro MUI_LANGUAGE "%s"\n' "$nsis_name"
  [[ -n $po ]] && translations=$(translated_entries "$po")
  while IFS=$'\t' read -r name english; do
    text=$english
    if [[ -n $translations ]]; then
      # The text through the environment: awk's -v would read its escapes.
      text=$(context=$context id=$english awk -F '\t' \
        '$1 == ENVIRON["context"] && $2 == ENVIRON["id"] { print $3; found = 1; exit }
         END { if (!found) print ENVIRON["id"] }' <<<"$translations")
    fi
    printf 'LangString %s ${LANG_%s} "%s"\n' "$name" "${nsis_name^^}" "$(as_nsis_string <<<"$text")"
  done < <(read_texts | grep -v '^#\. ')
}

write_tables() {
  local po_dir=$1 language nsis_name
  shift
  # The file is UTF-8, said by its byte order mark to makensis.
  printf '\xef\xbb\xbf; The installer'"'"'s languages, made by installer-texts.sh from the translations.\n'
  write_table English
  for language in "$@"; do
    nsis_name=$(nsis_language "$language")
    if [[ -z $nsis_name || ! -f $language_files/$nsis_name.nsh ]]; then
      echo "installer-texts.sh: NSIS has no language file for $language; setup shows it in English" >&2
      continue
    fi
    write_table "$nsis_name" "$po_dir/$language.po"
  done
}

case ${1:-} in
  template) write_template ;;
  tables) shift; write_tables "$@" ;;
  *) echo "usage: installer-texts.sh template | tables PO_DIR LANGUAGE..." >&2; exit 2 ;;
esac
