/*
 * Drives the background piece by text commands sent to the audio port, and keeps the menu check
 * marks in step with the two switches.
 */
#include "sound/music.h"

#include "ports/command_ids.h"

namespace dravik {

void StartMusic(AudioPort& audio) {
  audio.SendMusicCommand("open dravik2.mid alias music");
  audio.SendMusicCommand("play music notify");
}

void RestartMusic(AudioPort& audio) {
  audio.SendMusicCommand("seek music to start");
  audio.SendMusicCommand("play music notify");
}

void StopMusic(AudioPort& audio) {
  audio.SendMusicCommand("stop music");
  audio.SendMusicCommand("close music");
}

void ToggleSound(SoundSwitches& switches, MainWindowPort& window) {
  // The mark is taken from the old value, so this has to come before the flip: an old 0 checks the
  // item, an old 5 unchecks it.
  window.CheckMenuItem(IDM_SOUND, switches.soundOn == 0);
  // A stored 5 counts as on; once toggled the switch holds 0 or 1.
  switches.soundOn = switches.soundOn == 0 ? 1 : 0;
}

void ToggleMusic(SoundSwitches& switches, AudioPort& audio, MainWindowPort& window) {
  if (switches.musicOn != 0) {
    StopMusic(audio);
    window.CheckMenuItem(IDM_MUSIC, false);
  } else {
    StartMusic(audio);
    window.CheckMenuItem(IDM_MUSIC, true);
  }
  switches.musicOn = switches.musicOn == 0 ? 1 : 0;
}

}  // namespace dravik
