#pragma once

#include "shell/app.h"
#include "store/settings.h"

namespace dravik {

// The end of a run that read the settings: under the lock that copies of the game share, this
// run's changes (SettingsChanges) are made on the settings as they are stored now and written
// back; the rows of the table that results take their recordings, and the recordings that
// belong to no row of it go, but the last game's. When the settings could not be kept,
// app.settingsUnsaved says so and no recording goes.
void SaveSettingsOfTheRun(App& app);

// The settings as stored now, with this run's changes made on them, without a save: the
// table and the switches, and each row's recording (this run's own for its entries, else the
// kept recording of the row's entry). Returns the values that the run changed or that are
// missing, which are the ones a save writes.
SettingsValueSet TakeMergedSettings(App& app);

}  // namespace dravik
