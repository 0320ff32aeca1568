/*
 * Turns a cue into a wave file name and hands it to the audio port, but only while the sound
 * switch is non-zero.
 */
#include "sound/cues.h"

namespace dravik {

std::string_view CueFileName(Cue cue) {
  switch (cue) {
    case Cue::Crash:
      return "Boom.wav";
    case Cue::NewRock:
      return "Pop.wav";
    case Cue::RockSwept:
      return "Swish.wav";
  }
  return {};
}

void PlayCue(const SoundSwitches& switches, AudioPort& audio, Cue cue) {
  if (switches.soundOn != 0) {
    audio.PlayWave(CueFileName(cue));
  }
}

}  // namespace dravik
