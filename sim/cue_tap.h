#pragma once

#include <vector>

#include "game/tick_outlet.h"
#include "ports/audio_port.h"

namespace dravik {

// The simulator's speaker: with Sound on every cue the game raises reaches it, and it notes
// the cue instead of playing it. Music commands go on to the headless device, which answers
// them as a real one would.
class CueTap : public AudioPort {
 public:
  explicit CueTap(AudioPort& music) : music_(music) {}

  void PlayWave(std::string_view fileName) override;
  int SendMusicCommand(std::string_view command) override {
    return music_.SendMusicCommand(command);
  }

  // The cues heard since the last call, in order.
  std::vector<Cue> TakeCues();

 private:
  AudioPort& music_;
  std::vector<Cue> cues_;
};

}  // namespace dravik
