/*
 * Replays this run's changes on the settings as now stored, then works out which values need
 * writing. MergeTable and MergeSwitches build the new state, ValuesToWrite flags the entries and
 * switches, and AddExactNamesToWrite completes the same set. The last must come after
 * ValuesToWrite, because it reads the entry flags set there. The functions work on their arguments
 * alone and leave the registry to the caller.
 */
#include "store/settings_changes.h"

#include <algorithm>

#include "store/high_scores.h"
#include "store/stored_layout.h"

namespace dravik {

MergedTable MergeTable(const HighScores& stored, const SettingsChanges& changes) {
  HighScores scores = stored;
  MergedTable merged;
  merged.enteredIndex.fill(-1);
  if (changes.cleared) {
    ClearTable(scores);
  }
  for (std::size_t i = 0; i < changes.entered.size(); ++i) {
    scores.newEntry = changes.entered[i];
    // Set anew for each entry, so that the name of the one before cannot carry over.
    scores.newExactName =
        i < changes.enteredExactNames.size() ? changes.enteredExactNames[i] : std::string();
    if (!CandidateEntersTable(scores)) {
      continue;  // better scores of another copy came in meanwhile
    }
    const auto row = static_cast<std::size_t>(InsertCandidate(scores));
    auto& rows = merged.enteredIndex;
    // Moves the indices as InsertCandidate moves the rows. With 90, 80, 70, 60, 50 stored,
    // entering 75 gives {-1, -1, 0, -1, -1}; entering 85 next gives {-1, 1, -1, 0, -1}.
    std::move_backward(rows.begin() + static_cast<std::ptrdiff_t>(row), rows.end() - 1, rows.end());
    rows[row] = static_cast<int>(i);
  }
  merged.table = scores.table;
  merged.exactNames = scores.exactNames;
  return merged;
}

SoundSwitches MergeSwitches(const SoundSwitches& stored, const SoundSwitches& ours,
                            const SettingsChanges& changes) {
  SoundSwitches merged = stored;
  // The comparison is with the start, not the stored value: if music was 1 then and is 1 now, a 0
  // saved meanwhile by another copy stays.
  if (ours.musicOn != changes.switchesAtStart.musicOn) {
    merged.musicOn = ours.musicOn;
  }
  if (ours.soundOn != changes.switchesAtStart.soundOn) {
    merged.soundOn = ours.soundOn;
  }
  return merged;
}

SettingsValueSet ValuesToWrite(const std::array<HighScoreEntry, kHighScoreCount>& stored,
                               const MergedTable& merged, const SoundSwitches& ours,
                               const SettingsChanges& changes, const SettingsValueSet& present) {
  SettingsValueSet write;
  for (std::size_t row = 0; row < stored.size(); ++row) {
    const bool changed =
        changes.cleared || EncodeEntry(merged.table[row]) != EncodeEntry(stored[row]);
    write.entries[row] = changed || !present.entries[row];
  }
  write.music = ours.musicOn != changes.switchesAtStart.musicOn || !present.music;
  write.sound = ours.soundOn != changes.switchesAtStart.soundOn || !present.sound;
  return write;
}

}  // namespace dravik

namespace dravik {

void AddExactNamesToWrite(const HighScores& stored, const MergedTable& merged,
                          const SettingsValueSet& present, SettingsValueSet& write) {
  for (std::size_t row = 0; row < merged.exactNames.size(); ++row) {
    const std::string& wanted = merged.exactNames[row];
    // A present value that did not belong to its entry was loaded as an empty name, so comparing
    // names alone would miss it; the second test blanks it when the entry is rewritten.
    write.exactNames[row] = present.exactNames[row] ? wanted != stored.exactNames[row] ||
                                                          (write.entries[row] && wanted.empty())
                                                    : !wanted.empty();
  }
}

}  // namespace dravik
