/*
 * Keeps a player's name in two forms, the record's 8-bit text and a UTF-8 name beside it.
 * SetEntryName writes the first and returns the second where they differ; ShownName uses the
 * second only while ExactNameBelongsTo still ties it to the record.
 */
#include "store/entry_names.h"

#include <algorithm>

#include "shell/text/utf8.h"
#include "shell/text/windows_1252.h"
#include "store/high_scores.h"

namespace dravik {

std::string_view CutName(std::string_view utf8) {
  std::size_t size = 0;
  std::size_t count = 0;
  for (const std::string_view character : VisibleCharacters(utf8)) {
    // Stops at the first character that does not fit, so the result stays an unbroken start: after
    // 250 bytes, a 6-byte character ends the name.
    if (count == kNameCharacters || size + character.size() > kExactNameSize) {
      break;
    }
    size += character.size();
    ++count;
  }
  return utf8.substr(0, size);
}

std::string SetEntryName(HighScoreEntry& entry, std::string_view utf8) {
  const std::string_view name = CutName(utf8);
  const std::string closest = ClosestWindows1252(name);
  const std::size_t length = std::min(closest.size(), entry.name.size() - 1);
  std::copy_n(closest.begin(), length, entry.name.begin());
  entry.name[length] = '\0';
  return Windows1252ToUtf8(closest) == name ? std::string() : std::string(name);
}

bool ExactNameBelongsTo(const HighScoreEntry& entry, std::string_view exactName) {
  if (exactName.empty() || exactName.size() > kExactNameSize || !IsValidUtf8(exactName) ||
      CountVisibleCharacters(exactName) > kNameCharacters) {
    return false;
  }
  const std::string own = NameText(entry);
  // Beside "Lukasz", "Łukasz" passes both tests, while "Lukasz" itself fails the second because
  // the record already holds it.
  return ClosestWindows1252(exactName) == own && Windows1252ToUtf8(own) != exactName;
}

std::string ShownName(const HighScoreEntry& entry, std::string_view exactName) {
  if (ExactNameBelongsTo(entry, exactName)) {
    return std::string(exactName);
  }
  return Windows1252ToUtf8(NameText(entry));
}

}  // namespace dravik
