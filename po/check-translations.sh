#!/usr/bin/env bash
# The checks of the translations, run by CTest:
#   check-translations.sh template SCRATCH.pot   the template in the tree is the one the
#                                                sources make now
#   check-translations.sh complete LANGUAGE...   each translation passes msgfmt --check with
#                                                every message translated and none fuzzy, and
#                                                holds every text of the template
#   check-translations.sh notes TEMPLATE          every short text, and every text with a
#                                                placeholder, has a context or a note for
#                                                the translator
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
what=$1
shift

case $what in
  template)
    bash "$here/make-template.sh" "$1"
    if ! diff -u "$here/dravik.pot" "$1"; then
      echo "po/dravik.pot is stale: cmake --build --preset release --target update-translations" >&2
      exit 1
    fi
    ;;
  complete)
    status=0
    for language in "$@"; do
      po=$here/$language.po
      statistics=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1) || {
        echo "$language: $statistics" >&2
        status=1
        continue
      }
      if [[ $statistics == *untranslated* || $statistics == *fuzzy* ]]; then
        echo "$language: $statistics" >&2
        status=1
      fi
      # Every text of the template is in the translation (msgcmp ignores the header).
      if ! msgcmp --use-untranslated "$po" "$here/dravik.pot" 2>/dev/null; then
        msgcmp --use-untranslated "$po" "$here/dravik.pot" || true
        echo "$language: lacks texts of the template: cmake --build ... --target update-translations" >&2
        status=1
      fi
      if ! grep -q '^"Language-Team: DRAVIK ' "$po" || ! grep -qi "native speaker" "$po"; then
        echo "$language: the header names no DRAVIK team or asks for no native speaker's review" >&2
        status=1
      fi
    done
    exit $status
    ;;
  notes)
    # A translator can tell what a short text (a title, a single word) or a text with a
    # placeholder means only from where it stands: each such message without a context carries
    # a note that begins "TRANSLATORS:" (see "For translators" in README.md).
    lacking=$(awk '
      BEGIN { RS = ""; FS = "\n" }
      /(^|\n)msgid ""\nmsgstr ""/ { next }
      {
        note = 0; context = 0; english = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^#\. TRANSLATORS:/) note = 1
          else if ($i ~ /^msgctxt /) context = 1
          else if ($i ~ /^msgid /) { english = substr($i, 8, length($i) - 8); reading = 1 }
          else if ($i ~ /^"/ && reading) english = english substr($i, 2, length($i) - 2)
          else reading = 0
        }
        if (note || context) next
        words = split(english, parts, / +/)
        if (words <= 2 || english ~ /%[sd]/) print english
      }' "$1")
    if [[ -n $lacking ]]; then
      echo "These texts carry no context and no note for the translator (// TRANSLATORS: ...):" >&2
      echo "$lacking" >&2
      exit 1
    fi
    ;;
esac
