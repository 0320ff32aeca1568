#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dravik {

enum class MusicVerb { Open, Play, Seek, Stop, Close };

struct MusicCommand {
  MusicVerb verb = MusicVerb::Open;
  std::string fileName;  // for Open only
};

// Reads one of the command strings the program sends to its music device:
//   open FILE alias music | play music notify | seek music to start | stop music | close music
// Keywords and the alias match without regard to case; the file name is kept as written. The
// words are separated by single spaces, with none before or after; anything else is refused.
std::optional<MusicCommand> ParseMusicCommand(std::string_view text);

}  // namespace dravik
