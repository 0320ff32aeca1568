#pragma once

#include <cstdint>
#include <span>

namespace dravik {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

// A letter outside Windows-1252 and the one of the code page a reader takes for it.
struct LetterFallback {
  char32_t letter;
  std::uint8_t fallback;
};

// The letter of the code page that a base letter and one mark make (A and U+0300 is À).
struct ComposedLetter {
  char32_t base;
  char32_t mark;
  std::uint8_t letter;
};

// All sorted, made from the Unicode database by tools/text/make_name_tables.py.
// What joins the character before it into one that a reader sees: the combining, spacing
// and enclosing marks, the zero-width joiner, emoji modifiers and tag characters.
extern const std::span<const CodePointRange> kJoiningCodePoints;
extern const std::span<const LetterFallback> kLetterFallbacks;
extern const std::span<const ComposedLetter> kComposedLetters;

}  // namespace dravik
