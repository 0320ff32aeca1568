#pragma once

#include <array>
#include <vector>

#include "sound/sound_switches.h"
#include "store/high_score_entry.h"
#include "store/settings.h"

namespace dravik {

// What this run changed of the stored settings. Another copy of the game may save while this
// one runs, so a save makes these changes again on the settings as they are stored then,
// rather than writing this run's table over that copy's.
struct SettingsChanges {
  bool cleared = false;                 // the table was cleared
  std::vector<HighScoreEntry> entered;  // the entries put in the table since then, in order
  SoundSwitches switchesAtStart;        // a switch that differs from these was set in this run
};

// The stored table with the changes made on it: cleared if it was, then each entry entered
// again as the game enters one. The row of each entry of the run, or -1 for the others.
struct MergedTable {
  std::array<HighScoreEntry, kHighScoreCount> table{};
  std::array<int, kHighScoreCount> enteredIndex{};
};
MergedTable MergeTable(const std::array<HighScoreEntry, kHighScoreCount>& stored,
                       const SettingsChanges& changes);

// A switch this run set, or else the stored one.
SoundSwitches MergeSwitches(const SoundSwitches& stored, const SoundSwitches& ours,
                            const SettingsChanges& changes);

// The values a save writes: those this run changed, and those missing from the key. A value
// stored in a form the program does not read (another size or type) was taken for the default
// and stays as it is, unless this run changed it: a row is changed by a Clear or by an entry
// of the run that moves into or through it, a switch by being set.
SettingsValueSet ValuesToWrite(const std::array<HighScoreEntry, kHighScoreCount>& stored,
                               const MergedTable& merged, const SoundSwitches& ours,
                               const SettingsChanges& changes, const SettingsValueSet& present);

}  // namespace dravik
