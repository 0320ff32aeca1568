/*
 * Converts between Windows-1252 and UTF-8 one character at a time. Reading is exact, as each byte
 * has a code point. Writing takes each visible character through ClosestByte, which tries the
 * composed letter, the exact byte and the fallback letter in that order, so the result has one
 * byte per visible character.
 */
#include "shell/text/windows_1252.h"

#include <algorithm>
#include <array>
#include <optional>

#include "shell/text/name_tables.h"
#include "shell/text/utf8.h"

namespace dravik {

namespace {

// 0x80 to 0x9f; the unassigned five stand for themselves.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178};

// The position in the table gives the byte: U+2122 stands at index 25, so it becomes 0x80 + 25 =
// 0x99.
std::optional<char> EncodeExactly(char32_t c) {
  if (c < 0x80 || (c >= 0xa0 && c <= 0xff)) {
    return static_cast<char>(static_cast<unsigned char>(c));
  }
  const auto found = std::find(kHighControls.begin(), kHighControls.end(), c);
  if (found == kHighControls.end()) {
    return std::nullopt;
  }
  return static_cast<char>(0x80 + (found - kHighControls.begin()));
}

std::optional<char> Fallback(char32_t c) {
  // The binary search needs kLetterFallbacks sorted by letter.
  const auto found = std::lower_bound(
      kLetterFallbacks.begin(), kLetterFallbacks.end(), c,
      [](const LetterFallback& entry, char32_t letter) { return entry.letter < letter; });
  if (found == kLetterFallbacks.end() || found->letter != c) {
    return std::nullopt;
  }
  return static_cast<char>(found->fallback);
}

std::optional<char> Composed(char32_t base, char32_t mark) {
  for (const ComposedLetter& letter : kComposedLetters) {
    if (letter.base == base && letter.mark == mark) {
      return static_cast<char>(letter.letter);
    }
  }
  return std::nullopt;
}

// One byte for one character a reader sees: a base letter with its first mark where the code
// page has them together, else the base alone (the marks dropped), else '?'.
char ClosestByte(const std::u32string& character) {
  // There is a first code point because VisibleCharacters yields no empty pieces.
  const char32_t base = character[0];
  // Tried before the base alone, or e with U+0301 would come out as plain e. Only the mark right
  // after the base counts.
  if (character.size() > 1) {
    if (auto letter = Composed(base, character[1])) {
      return *letter;
    }
  }
  if (auto exact = EncodeExactly(base)) {
    return *exact;
  }
  return Fallback(base).value_or('?');
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    AppendUtf8(out, byte >= 0x80 && byte < 0xa0 ? kHighControls[byte - 0x80u] : char32_t{byte});
  }
  return out;
}

std::string ClosestWindows1252(std::string_view utf8) {
  std::string out;
  for (const std::string_view character : VisibleCharacters(utf8)) {
    out.push_back(ClosestByte(DecodeUtf8(character)));
  }
  return out;
}

}  // namespace dravik
