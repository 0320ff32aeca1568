#include "platform/web/kept_settings.h"

#include "platform/web/page.h"
#include "ports/command_ids.h"
#include "shell/main_window.h"
#include "shell/settings_save.h"
#include "sound/music.h"
#include "store/settings.h"

namespace dravik {

void KeptSettings::Start() {
  // Only a zoom or a vibration the player chose is kept: a plain visit stores what it always
  // stored.
  storedZoom_ = LoadZoom(registry_);
  window_.RestoreZoom(storedZoom_);
  storedVibration_ = LoadVibrateAtCrash(registry_);
  page::ShowVibrationOption(storedVibration_);
  SaveChanges(true);
}

void KeptSettings::AfterTurn(bool outermost) {
  SaveChanges();
  if (outermost && storedElsewhere_ && app_.openBrackets == 0) {
    TakeInStored();
  }
}

void KeptSettings::SaveChanges(bool leaving) {
  if (!app_.settingsLoaded) {
    return;
  }
  // Leaving is the window's close box: what an Exit writes (what is missing too) is written,
  // but not under a box, whose caller may still be entering a result in the table.
  const bool asExit = leaving && app_.openBrackets == 0;
  const bool table = asExit || (TableOrSwitchesChanged() && failed_ != LeftToSave());
  const std::optional<int> zoom = window_.chosenZoom();
  const bool zoomChanged = zoom && zoom != storedZoom_;
  const std::optional<bool> vibration = window_.chosenVibration();
  const bool vibrationChanged = vibration && *vibration != storedVibration_;
  if (!table && !zoomChanged && !vibrationChanged) {
    return;
  }
  // While another tab keeps the storage past patience (frozen or stopped in a change), this
  // one writes nothing of the settings, so that neither tab's table undoes the other's: what
  // changed waits here, and is saved, merged, once that tab is done (StoredElsewhere).
  if (page::StorageWaitsForAnotherTab()) {
    return;
  }
  lock_.Begin();
  if (page::StorageChangeLocked()) {
    if (table) {
      const SoundSwitches before = app_.switches;
      SaveSettingsNow(app_);
      ShowChangedSwitches(before);  // the save takes the switches that other tabs set
      failed_ = app_.settingsUnsaved ? std::optional<Unsaved>(LeftToSave()) : std::nullopt;
    }
    if (zoomChanged) {
      SaveZoom(*zoom, registry_);
      storedZoom_ = zoom;
    }
    if (vibrationChanged) {
      SaveVibrateAtCrash(*vibration, registry_);
      storedVibration_ = *vibration;
    }
  }
  lock_.End();
}

KeptSettings::Unsaved KeptSettings::LeftToSave() const {
  const SettingsChanges& changes = app_.settingsChanges;
  return Unsaved{changes.cleared, changes.entered.size(), app_.switches.musicOn,
                 app_.switches.soundOn};
}

bool KeptSettings::TableOrSwitchesChanged() const {
  const SettingsChanges& changes = app_.settingsChanges;
  return changes.cleared || !changes.entered.empty() ||
         app_.switches.musicOn != changes.switchesAtStart.musicOn ||
         app_.switches.soundOn != changes.switchesAtStart.soundOn;
}

void KeptSettings::TakeInStored() {
  storedElsewhere_ = false;
  const SoundSwitches before = app_.switches;
  TakeMergedSettings(app_);
  app_.settingsChanges.switchesAtStart = app_.switches;
  ShowChangedSwitches(before);
}

void KeptSettings::ShowChangedSwitches(const SoundSwitches& before) {
  MainWindowPort& window = app_.ports.window;
  const bool soundOn = app_.switches.soundOn != 0;
  if ((before.soundOn != 0) != soundOn) {
    window.CheckMenuItem(IDM_SOUND, soundOn);
  }
  const bool musicOn = app_.switches.musicOn != 0;
  if ((before.musicOn != 0) != musicOn) {
    window.CheckMenuItem(IDM_MUSIC, musicOn);
    if (musicOn) {
      StartMusic(app_.ports.audio);
    } else {
      StopMusic(app_.ports.audio);
    }
  }
}

}  // namespace dravik
