#!/usr/bin/env python3
"""Makes the wine prefix's stand-in for the Windows dialog font.

On Windows the dialog font (MS Shell Dlg, that is Microsoft Sans Serif or Tahoma) holds Latin,
Greek, Cyrillic and Hebrew letters itself and reaches the other scripts through font linking.
Wine has no such font: it draws dialogs in Noto Sans, which holds no Hebrew. Linking cannot add
Hebrew there, as wine lays out a right-to-left run with the selected font's own glyphs only. So
the stand-in is Noto Sans as it is (outlines, hinting, metrics: Latin text looks as before),
with Noto Sans Hebrew's letters added, unhinted, under a name of its own.

    dialog_font.py LATIN_TTF HEBREW_TTF FAMILY OUT_TTF
"""
import sys

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables import ttProgram

HEBREW = [(0x0590, 0x05FF), (0xFB1D, 0xFB4F)]
HEBREW_CODE_PAGE_BIT = 5  # ulCodePageRange1: 1255
HEBREW_UNICODE_RANGE_BIT = 11  # ulUnicodeRange1


def is_hebrew(code):
    return any(low <= code <= high for low, high in HEBREW)


def add_glyph(base, extra, name, added):
    """Copies glyph `name` of `extra` and the glyphs it is made of; its name in `base`."""
    if name in added:
        return added[name]
    new_name = "hebrew." + name
    added[name] = new_name
    glyph = extra["glyf"][name]
    glyph.expand(extra["glyf"])
    if glyph.isComposite():
        for component in glyph.components:
            component.glyphName = add_glyph(base, extra, component.glyphName, added)
    # Its instructions would call the other font's functions.
    glyph.program = ttProgram.Program()
    glyph.program.fromBytecode(b"")
    base["glyf"].glyphs[new_name] = glyph
    base["hmtx"].metrics[new_name] = extra["hmtx"].metrics[name]
    return new_name


def main(latin_path, hebrew_path, family, out_path):
    base = TTFont(latin_path)
    extra = TTFont(hebrew_path)
    assert base["head"].unitsPerEm == extra["head"].unitsPerEm
    order = list(base.getGlyphOrder())
    added = {}
    mapping = {}
    for code, name in sorted(extra.getBestCmap().items()):
        if is_hebrew(code) and code not in base.getBestCmap():
            mapping[code] = add_glyph(base, extra, name, added)
    order += [added[name] for name in added]
    base.setGlyphOrder(order)
    base["glyf"].glyphOrder = order
    for table in base["cmap"].tables:
        if table.isUnicode():
            table.cmap.update(mapping)
    os2 = base["OS/2"]
    os2.ulCodePageRange1 |= 1 << HEBREW_CODE_PAGE_BIT
    os2.ulUnicodeRange1 |= 1 << HEBREW_UNICODE_RANGE_BIT
    style = base["name"].getDebugName(2)
    full = family if style == "Regular" else f"{family} {style}"
    postscript = family.replace(" ", "") + "-" + style
    for record in base["name"].names:
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID in (3, 4):
            record.string = full
        elif record.nameID == 6:
            record.string = postscript
    if "DSIG" in base:
        del base["DSIG"]
    base.save(out_path)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
