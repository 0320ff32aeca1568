/*
 * Matches each played file name back to its cue and collects the cues until TakeCues empties the
 * store.
 */
#include "sim/cue_tap.h"

#include "sound/cues.h"

namespace dravik {

void CueTap::PlayWave(std::string_view fileName) {
  for (const Cue cue : {Cue::Crash, Cue::NewRock, Cue::RockSwept}) {
    if (CueFileName(cue) == fileName) {
      cues_.push_back(cue);
    }
  }
}

std::vector<Cue> CueTap::TakeCues() {
  std::vector<Cue> taken;
  taken.swap(cues_);
  return taken;
}

}  // namespace dravik
