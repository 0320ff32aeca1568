#!/usr/bin/env python3
"""The web manifest's texts, for the translations, and the manifest in each language.

    make_manifests.py template MANIFEST
        the manifest's texts as PO entries, for po/dravik.pot
    make_manifests.py build MANIFEST OUTPUT_FOLDER LANGUAGE=CATALOGUE.mo...
        OUTPUT_FOLDER/manifest.TAG.webmanifest for each language (TAG: its BCP 47 tag, pt-BR
        for pt_BR), the English manifest with its texts translated by the compiled catalogue
        and its language and direction set; a text the catalogue lacks stays in English.

The English manifest itself is the site's as it is: the page links it in English.
"""
import gettext
import json
import pathlib
import sys

# The languages written from the right (as the program's own list of languages says).
RIGHT_TO_LEFT = {"ar", "he", "fa", "ur", "yi", "ps", "sd", "ug", "dv", "ckb"}

COMMENTS = {
    "name": "The program's name.",
    "short_name": "The program's name.",
    "description": "An installed app's description, as the phone's install dialog shows it.",
    "label": "A screenshot's description, as the phone's install dialog reads it out.",
}


def texts(manifest):
    """(field, text) of every text a player may see in the manifest, in its order."""
    found = [(field, manifest[field]) for field in ("name", "short_name", "description")
             if field in manifest]
    found += [("label", shot["label"]) for shot in manifest.get("screenshots", [])
              if "label" in shot]
    return found


def po_text(text):
    return json.dumps(text, ensure_ascii=False)


def write_template(manifest, source):
    seen = set()
    for field, text in texts(manifest):
        if text in seen:
            continue
        seen.add(text)
        print(f"#. TRANSLATORS: {COMMENTS[field]}")
        print(f"#: {source}")
        print(f"msgid {po_text(text)}")
        print('msgstr ""')
        print()


def translated(manifest, catalogue, tag, language):
    result = json.loads(json.dumps(manifest))
    say = catalogue.gettext
    for field in ("name", "short_name", "description"):
        if field in result:
            result[field] = say(result[field])
    for shot in result.get("screenshots", []):
        if "label" in shot:
            shot["label"] = say(shot["label"])
    result["lang"] = tag
    result["dir"] = "rtl" if language.split("_")[0] in RIGHT_TO_LEFT else "ltr"
    return result


def build(manifest, folder, languages):
    folder.mkdir(parents=True, exist_ok=True)
    for argument in languages:
        language, catalogue_path = argument.split("=", 1)
        with open(catalogue_path, "rb") as compiled:
            catalogue = gettext.GNUTranslations(compiled)
        tag = language.replace("_", "-")
        text = json.dumps(translated(manifest, catalogue, tag, language), ensure_ascii=False,
                          indent=2)
        (folder / f"manifest.{tag}.webmanifest").write_text(text + "\n", encoding="utf-8")


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "template":
        path = pathlib.Path(arguments[1])
        write_template(json.loads(path.read_text(encoding="utf-8")),
                       "platform/web/site/manifest.webmanifest")
    elif len(arguments) >= 3 and arguments[0] == "build":
        manifest = json.loads(pathlib.Path(arguments[1]).read_text(encoding="utf-8"))
        build(manifest, pathlib.Path(arguments[2]), arguments[3:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
