#pragma once

#include "replay/recording.h"

namespace dravik {

// Whether the recorded game, played again from its start with its arrows, ends as the
// recording says it did: with its score, and hit on its last tick (or, for a game the player
// ended, not hit at all). A file can claim anything in its header; only its ticks decide.
bool ReplaysAsRecorded(const Recording& recording);

}  // namespace dravik
