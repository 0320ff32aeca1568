#include "shell/settings_save.h"

#include <algorithm>

#include "shell/game_recording.h"
#include "store/settings.h"

namespace dravik {

namespace {

bool Contains(const auto& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

SettingsValueSet TakeMergedSettings(App& app) {
  HighScores stored;
  SoundSwitches storedSwitches = app.settingsChanges.switchesAtStart;
  LoadSettings(stored, storedSwitches, app.ports.registry);
  LoadExactNames(stored, app.ports.registry);
  const MergedTable merged = MergeTable(stored, app.settingsChanges);
  const SettingsValueSet present = StoredSettingsValues(app.ports.registry);
  SettingsValueSet write =
      ValuesToWrite(stored.table, merged, app.switches, app.settingsChanges, present);
  AddExactNamesToWrite(stored, merged, present, write);
  app.switches = MergeSwitches(storedSwitches, app.switches, app.settingsChanges);
  app.highScores.table = merged.table;
  app.highScores.exactNames = merged.exactNames;
  RecordingLinks& links = app.recordingLinks;
  for (std::size_t row = 0; row < merged.table.size(); ++row) {
    const int entered = merged.enteredIndex[row];
    links.entryFiles[row] =
        entered < 0 ? std::string() : links.enteredFiles[static_cast<std::size_t>(entered)];
  }
  LinkStoredRecordings(app);
  return write;
}

namespace {

// This run's recordings that no row took, then every other that belongs to no row.
void RemoveRecordingsOfNoRow(App& app) {
  RecordingLinks& links = app.recordingLinks;
  for (const std::string& name : links.enteredFiles) {
    if (!name.empty() && !Contains(links.entryFiles, name)) {
      links.dropped.push_back(name);
    }
  }
  RemoveDroppedRecordings(app);
  std::vector<std::string> keep(links.entryFiles.begin(), links.entryFiles.end());
  keep.emplace_back(kLastGameFile);
  app.ports.recordings.RemoveAllBut(keep);
}

}  // namespace

void SaveSettingsOfTheRun(App& app) {
  app.ports.recordings.BeginChange();
  const SettingsValueSet write = TakeMergedSettings(app);
  const bool saved = SaveSettings(app.highScores, app.switches, app.ports.registry, write);
  // Unsaved, the stored table still has the rows that would have left it, with their
  // recordings; the run's changes stay for a later save to make.
  if (saved) {
    RemoveRecordingsOfNoRow(app);
  }
  app.ports.recordings.EndChange();
  app.settingsUnsaved = !saved;
  if (saved) {
    // Made on the stored settings now: a later save must not make them twice.
    app.settingsChanges = SettingsChanges{false, {}, app.switches, {}};
    app.recordingLinks.enteredFiles.clear();
  }
}

}  // namespace dravik
