/*
 * Cuts the text into words and compares them with five fixed command shapes, in turn, until one
 * fits. A text with an empty word, or one that fits no shape, gives nullopt.
 */
#include "sound/music_command.h"

#include <algorithm>
#include <vector>

namespace dravik {
namespace {

// Splits at single spaces; an empty word means a doubled, leading or trailing space.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = text.find(' ', start);
    // For the last word space is npos, and npos - start is still larger than what remains, so
    // substr takes the rest. After a trailing space start equals the text's size, which yields an
    // empty word.
    words.push_back(text.substr(start, space - start));
    if (space == std::string_view::npos) {
      return words;
    }
    start = space + 1;
  }
}

bool SameWord(std::string_view word, std::string_view keyword) {
  return std::equal(word.begin(), word.end(), keyword.begin(), keyword.end(), [](char a, char b) {
    // Only the letter from the text is lowered, so keywords have to be passed in lower case.
    return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b;
  });
}

bool Matches(const std::vector<std::string_view>& words,
             std::initializer_list<std::string_view> keywords) {
  return std::equal(words.begin(), words.end(), keywords.begin(), keywords.end(), SameWord);
}

}  // namespace

std::optional<MusicCommand> ParseMusicCommand(std::string_view text) {
  const std::vector<std::string_view> words = SplitWords(text);
  if (std::any_of(words.begin(), words.end(), [](std::string_view w) { return w.empty(); })) {
    return std::nullopt;
  }
  if (words.size() == 4 && SameWord(words[0], "open") && SameWord(words[2], "alias") &&
      SameWord(words[3], "music")) {
    // Copied into a string, so the command does not depend on the caller's text staying alive.
    return MusicCommand{MusicVerb::Open, std::string(words[1])};
  }
  if (Matches(words, {"play", "music", "notify"})) {
    return MusicCommand{MusicVerb::Play, {}};
  }
  if (Matches(words, {"seek", "music", "to", "start"})) {
    return MusicCommand{MusicVerb::Seek, {}};
  }
  if (Matches(words, {"stop", "music"})) {
    return MusicCommand{MusicVerb::Stop, {}};
  }
  if (Matches(words, {"close", "music"})) {
    return MusicCommand{MusicVerb::Close, {}};
  }
  return std::nullopt;
}

}  // namespace dravik
