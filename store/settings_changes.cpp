/*
 * Replays a run's changes on the settings as stored: the clearing first, then the entries in the
 * order they were made, while each switch is decided by itself.
 */
#include "store/settings_changes.h"

#include <algorithm>

#include "store/high_scores.h"

namespace dravik {

MergedTable MergeTable(const std::array<HighScoreEntry, kHighScoreCount>& stored,
                       const SettingsChanges& changes) {
  HighScores scores;
  scores.table = stored;
  MergedTable merged;
  merged.enteredIndex.fill(-1);
  if (changes.cleared) {
    ClearTable(scores);
  }
  for (std::size_t i = 0; i < changes.entered.size(); ++i) {
    scores.newEntry = changes.entered[i];
    if (!CandidateEntersTable(scores)) {
      continue;  // better scores of another copy came in meanwhile
    }
    const auto row = static_cast<std::size_t>(InsertCandidate(scores));
    auto& rows = merged.enteredIndex;
    // Shifts the indices just as InsertCandidate shifted the rows. With {-1, -1, 0, -1, -1}, entry
    // 1 going to row 1 gives {-1, 1, -1, 0, -1}.
    std::move_backward(rows.begin() + static_cast<std::ptrdiff_t>(row), rows.end() - 1, rows.end());
    rows[row] = static_cast<int>(i);
  }
  merged.table = scores.table;
  return merged;
}

SoundSwitches MergeSwitches(const SoundSwitches& stored, const SoundSwitches& ours,
                            const SettingsChanges& changes) {
  SoundSwitches merged = stored;
  // Compares values, not toggles: a switch going 1, 0, 1 counts as unchanged and the stored value
  // stays.
  if (ours.musicOn != changes.switchesAtStart.musicOn) {
    merged.musicOn = ours.musicOn;
  }
  if (ours.soundOn != changes.switchesAtStart.soundOn) {
    merged.soundOn = ours.soundOn;
  }
  return merged;
}

}  // namespace dravik
