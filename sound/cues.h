#pragma once

#include <string_view>

#include "game/tick_outlet.h"
#include "ports/audio_port.h"
#include "sound/sound_switches.h"

namespace dravik {

// "Boom.wav", "Pop.wav" or "Swish.wav": bare names, looked up by the platform.
std::string_view CueFileName(Cue cue);
// Plays the cue's wave while Sound is on; nothing otherwise.
void PlayCue(const SoundSwitches& switches, AudioPort& audio, Cue cue);

}  // namespace dravik
