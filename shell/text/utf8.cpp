/*
 * Checks, writes and splits UTF-8, by code point and by visible character. IsValidUtf8 is the
 * gate: the decoding functions further down test nothing themselves and count on text that would
 * pass it. They all rest on DecodeAt, which steps over one code point, and on VisibleCharacterEnd,
 * which keeps stepping while the next code point belongs to the character begun.
 */
#include "shell/text/utf8.h"

#include <algorithm>

#include "shell/text/name_tables.h"

namespace dravik {

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xe0) == 0xc0) {
      // smallest is the first value that needs this many bytes. The bytes C0 80 decode to 0, below
      // 0x80, and so are refused below as overlong.
      length = 2, value = lead & 0x1fu, smallest = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
      length = 3, value = lead & 0x0fu, smallest = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
      length = 4, value = lead & 0x07u, smallest = 0x10000;
    } else {
      return false;
    }
    // Tested before the continuation bytes are read; i is below size() here, so the subtraction
    // cannot wrap.
    if (text.size() - i < length) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) {
        return false;
      }
      // Six bits join per byte: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
      value = (value << 6) | (next & 0x3fu);
    }
    if (value < smallest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) {
      return false;
    }
    i += length;
  }
  return true;
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    // Every byte but a continuation byte (10xxxxxx) begins a character, so counting those is
    // enough.
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) {
      ++count;
    }
  }
  return count;
}

// The caller passes a valid code point, as no range is checked here. U+00E9 takes the second
// branch: 0xC0 | 3 and 0x80 | 0x29 make C3 A9.
void AppendUtf8(std::string& text, char32_t c) {
  const auto byte = [](char32_t value) {
    return static_cast<char>(static_cast<unsigned char>(value));
  };
  if (c < 0x80) {
    text.push_back(byte(c));
  } else if (c < 0x800) {
    text.push_back(byte(0xc0 | (c >> 6)));
    text.push_back(byte(0x80 | (c & 0x3f)));
  } else if (c < 0x10000) {
    text.push_back(byte(0xe0 | (c >> 12)));
    text.push_back(byte(0x80 | ((c >> 6) & 0x3f)));
    text.push_back(byte(0x80 | (c & 0x3f)));
  } else {
    text.push_back(byte(0xf0 | (c >> 18)));
    text.push_back(byte(0x80 | ((c >> 12) & 0x3f)));
    text.push_back(byte(0x80 | ((c >> 6) & 0x3f)));
    text.push_back(byte(0x80 | (c & 0x3f)));
  }
}

}  // namespace dravik

namespace dravik {

namespace {

// Returns the code point at `at` and moves `at` past it; `at` must be inside the text. The lead
// byte alone decides the length.
char32_t DecodeAt(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  char32_t value = lead;
  if (lead >= 0xf0) {
    length = 4, value = lead & 0x07u;
  } else if (lead >= 0xe0) {
    length = 3, value = lead & 0x0fu;
  } else if (lead >= 0xc0) {
    length = 2, value = lead & 0x1fu;
  }
  for (std::size_t k = 1; k < length && at + k < text.size(); ++k) {
    value = (value << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3fu);
  }
  at += length;
  return value;
}

bool JoinsPrevious(char32_t c) {
  // The ranges must be sorted and must not overlap: the search finds the first one that ends at or
  // after c, and c is in it only if it also begins by then.
  const auto found = std::lower_bound(
      kJoiningCodePoints.begin(), kJoiningCodePoints.end(), c,
      [](const CodePointRange& range, char32_t value) { return range.last < value; });
  return found != kJoiningCodePoints.end() && found->first <= c;
}

constexpr char32_t kZeroWidthJoiner = 0x200d;

bool IsRegionalIndicator(char32_t c) {
  return c >= 0x1f1e6 && c <= 0x1f1ff;
}

// Where the visible character that begins at `at` ends.
std::size_t VisibleCharacterEnd(std::string_view text, std::size_t at) {
  const char32_t first = DecodeAt(text, at);
  char32_t previous = first;
  bool pairedFlag = false;
  while (at < text.size()) {
    // Decoding moves a copy, so a code point that turns out not to belong stays unread for the
    // next character.
    std::size_t next = at;
    const char32_t c = DecodeAt(text, next);
    // Only the second indicator, directly after the first, makes a flag; pairedFlag then bars a
    // third. Four indicators in a row are thus two characters.
    const bool flag =
        !pairedFlag && IsRegionalIndicator(first) && IsRegionalIndicator(c) && previous == first;
    if (!(JoinsPrevious(c) || previous == kZeroWidthJoiner || flag)) {
      break;
    }
    pairedFlag = pairedFlag || flag;
    previous = c;
    at = next;
  }
  return at;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t at = 0; at < text.size();) {
    out.push_back(DecodeAt(text, at));
  }
  return out;
}

std::vector<std::string_view> VisibleCharacters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = VisibleCharacterEnd(text, at);
    characters.push_back(text.substr(at, end - at));
    at = end;
  }
  return characters;
}

std::size_t CountVisibleCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at = VisibleCharacterEnd(text, at)) {
    ++count;
  }
  return count;
}

std::string_view FirstVisibleCharacters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t taken = 0; taken < count && at < text.size(); ++taken) {
    at = VisibleCharacterEnd(text, at);
  }
  return text.substr(0, at);
}

}  // namespace dravik
