#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/world.h"
#include "replay/recording.h"
#include "store/high_score_entry.h"

namespace dravik {

// Which kept recording shows how each table entry was played: the file names, row for row,
// moved with the rows. An empty name is an entry without a recording.
struct RecordingLinks {
  std::array<std::string, kHighScoreCount> entryFiles{};
  // Recordings of entries that left the table in this run; removed once the table is saved.
  std::vector<std::string> dropped;
  // The recordings of this run's entries (SettingsChanges::entered), in the same order.
  std::vector<std::string> enteredFiles;
};

// A recording being watched in the window. The game it interrupted waits in savedWorld,
// untouched, and comes back when the replay ends.
struct ReplayRun {
  Recording recording;
  std::uint32_t nextTick = 0;
  GameWorld savedWorld;
};

}  // namespace dravik
