#!/usr/bin/env python3
"""Writes shell/text/name_tables.cpp: the code points that join the character before them
(the marks, the joiners, the variation selectors and emoji modifiers) and, for letters that
Windows-1252 lacks, the letter it has that a reader takes for them (Ł for L, ő for o).
Made from Python's own Unicode database; run it again when that is newer."""
import sys
import unicodedata

CP1252 = bytes(range(256)).decode("cp1252", errors="replace")


def joining_ranges():
    joins = []
    for cp in range(0x110000):
        ch = chr(cp)
        if unicodedata.category(ch) in ("Mn", "Mc", "Me") or cp == 0x200D or \
                0x1F3FB <= cp <= 0x1F3FF or 0xE0020 <= cp <= 0xE007F:
            joins.append(cp)
    ranges = []
    for cp in joins:
        if ranges and ranges[-1][1] == cp - 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    return ranges


STROKES = {"Ł": "L", "ł": "l", "Đ": "D", "đ": "d", "Ħ": "H", "ħ": "h", "ı": "i", "Ŧ": "T",
           "ŧ": "t", "Ɨ": "I", "ƚ": "l", "Ƀ": "B", "ƀ": "b", "Ǥ": "G", "ǥ": "g", "Ɖ": "D",
           "ɖ": "d", "ĸ": "k", "Ŀ": "L", "ŀ": "l", "ŉ": "n", "ſ": "s", "Ɵ": "O", "ɵ": "o",
           "‐": "-", "‑": "-", "‒": "-", "―": "-", "′": "'", "″": '"', "‚": ",", "‛": "'",
           "ʼ": "'", "ʻ": "'", "ʹ": "'"}


def fallbacks():
    table = {}
    for cp in range(0x100, 0x3000):
        ch = chr(cp)
        if ch in CP1252:
            continue
        if ch in STROKES:
            table[cp] = STROKES[ch]
            continue
        # The decomposed form's base, composed again with a mark the code page has (ǘ is ü).
        decomposed = unicodedata.normalize("NFD", ch)
        if len(decomposed) < 2 or decomposed[0] not in CP1252:
            continue
        best = decomposed[0]
        for k in range(len(decomposed), 1, -1):
            composed = unicodedata.normalize("NFC", decomposed[:k])
            if len(composed) == 1 and composed in CP1252:
                best = composed
                break
        if best in CP1252 and best.isalpha():
            table[cp] = best
    return table


def composed_letters():
    """The letters of the code page made of a letter and one mark: A and U+0300 is À."""
    letters = []
    for byte in range(0x80, 0x100):
        ch = CP1252[byte]
        decomposed = unicodedata.normalize("NFD", ch)
        if len(decomposed) == 2:
            letters.append((ord(decomposed[0]), ord(decomposed[1]), byte))
    return sorted(letters)


def main(out):
    ranges = joining_ranges()
    table = fallbacks()
    lines = ["// Made by tools/text/make_name_tables.py from Unicode "
             + unicodedata.unidata_version + "; do not edit.",
             '#include "shell/text/name_tables.h"', "", "namespace dravik {", "",
             "const std::span<const CodePointRange> kJoiningCodePoints = [] {",
             "  static constexpr CodePointRange kRanges[] = {"]
    for first, last in ranges:
        lines.append(f"      {{0x{first:X}, 0x{last:X}}},")
    lines += ["  };", "  return std::span<const CodePointRange>(kRanges);", "}();", "",
              "const std::span<const LetterFallback> kLetterFallbacks = [] {",
              "  static constexpr LetterFallback kFallbacks[] = {"]
    for cp, letter in sorted(table.items()):
        byte = letter.encode("cp1252")[0]
        lines.append(f"      {{0x{cp:X}, 0x{byte:02X}}},")
    lines += ["  };", "  return std::span<const LetterFallback>(kFallbacks);", "}();", "",
              "const std::span<const ComposedLetter> kComposedLetters = [] {",
              "  static constexpr ComposedLetter kLetters[] = {"]
    for base, mark, byte in composed_letters():
        lines.append(f"      {{0x{base:X}, 0x{mark:X}, 0x{byte:02X}}},")
    lines += ["  };", "  return std::span<const ComposedLetter>(kLetters);", "}();", "",
              "}  // namespace dravik", ""]
    out.write("\n".join(lines))


if __name__ == "__main__":
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        main(f)
