#pragma once

#include <array>
#include <string>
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
  std::vector<std::string> enteredExactNames;  // beside each entered entry (entry_names.h)
};

// The stored table with the changes made on it: cleared if it was, then each entry entered
// again as the game enters one. The row of each entry of the run, or -1 for the others.
// The exact names go with their entries.
struct MergedTable {
  std::array<HighScoreEntry, kHighScoreCount> table{};
  std::array<int, kHighScoreCount> enteredIndex{};
  std::array<std::string, kHighScoreCount> exactNames{};
};
MergedTable MergeTable(const HighScores& stored, const SettingsChanges& changes);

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

// Adds to `write` the exact names a save writes: one that differs from the stored one, and an
// empty value over a stored one beside an entry the save writes without an exact name (the
// stored one might belong to the new entry too). Where none is stored and none is wanted,
// nothing is written: a table of names that the 8-bit records hold leaves the key as it was.
void AddExactNamesToWrite(const HighScores& stored, const MergedTable& merged,
                          const SettingsValueSet& present, SettingsValueSet& write);

}  // namespace dravik
