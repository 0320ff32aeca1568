#include "platform/web/web_audio.h"

#include "platform/web/page.h"
#include "sound/music_command.h"

namespace dravik {

void WebAudio::PlayWave(std::string_view fileName) {
  page::PlayWave(fileName);
}

// The piece is always the one rendered for the page, whatever file the program opens.
int WebAudio::SendMusicCommand(std::string_view command) {
  const std::optional<MusicCommand> parsed = ParseMusicCommand(command);
  if (!parsed) {
    return 1;
  }
  switch (parsed->verb) {
    case MusicVerb::Open:
      page::Music("open");
      break;
    case MusicVerb::Play:
      page::Music("play");
      break;
    case MusicVerb::Seek:
      page::Music("seek");
      break;
    case MusicVerb::Stop:
      page::Music("stop");
      break;
    case MusicVerb::Close:
      page::Music("close");
      break;
  }
  return 0;
}

}  // namespace dravik
