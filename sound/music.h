#pragma once

#include "ports/audio_port.h"
#include "ports/main_window_port.h"
#include "sound/sound_switches.h"

namespace dravik {

// The piece under the alias "music". No result is looked at: without a device or a file the
// game is simply silent.
void StartMusic(AudioPort& audio);
void RestartMusic(AudioPort& audio);
void StopMusic(AudioPort& audio);

// The Options items: flip the switch and its check mark (110, 111); Music also starts or
// stops the piece.
void ToggleSound(SoundSwitches& switches, MainWindowPort& window);
void ToggleMusic(SoundSwitches& switches, AudioPort& audio, MainWindowPort& window);

}  // namespace dravik
