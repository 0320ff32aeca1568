/*
 * Builds a gettext catalogue in memory: a 28-byte header, a table of originals, a table of
 * translations, then the strings. The entries keep the order in which the caller gives them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dravik {

// A catalogue in gettext's binary form, written as msgfmt writes it (without the optional
// hash table), for the tests of its reader.
inline std::vector<std::uint8_t> BuildMo(
    const std::vector<std::pair<std::string, std::string>>& messages, bool bigEndian = false) {
  std::vector<std::uint8_t> out;
  // Byte i is shifted by 8 * i in little-endian order and by 24 - 8 * i in big-endian order.
  const auto word = [&](std::size_t at, std::size_t value) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? 24 - 8 * i : 8 * i;
      out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> shift);
    }
  };
  const std::size_t count = messages.size();
  const std::size_t originals = 28;
  const std::size_t translations = originals + 8 * count;
  // Both tables need their full size before a string is appended, since strings go at the end.
  // With two messages the tables start at 28 and 44, and the strings at 60.
  out.resize(translations + 8 * count);
  word(0, 0x950412de);
  word(4, 0);
  word(8, count);
  word(12, originals);
  word(16, translations);
  word(20, 0);
  word(24, 0);
  const auto append = [&](std::size_t entry, const std::string& text) {
    // The length leaves out the closing NUL, and the offset must be noted before the text is
    // added.
    word(entry, text.size());
    word(entry + 4, out.size());
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
  };
  for (std::size_t i = 0; i < count; ++i) {
    append(originals + 8 * i, messages[i].first);
    append(translations + 8 * i, messages[i].second);
  }
  return out;
}

}  // namespace dravik
