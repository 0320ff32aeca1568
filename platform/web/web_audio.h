#pragma once

#include "ports/audio_port.h"

namespace dravik {

// The cues and the music through the page's WebAudio (site/sound.js). The music is the
// program's MIDI piece, rendered to Ogg Vorbis when the site is built.
class WebAudio : public AudioPort {
 public:
  void PlayWave(std::string_view fileName) override;
  // The music device's commands; 0 for done, 1 for one the page does not know.
  int SendMusicCommand(std::string_view command) override;
};

}  // namespace dravik
