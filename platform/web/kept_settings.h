#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/files/settings_lock.h"
#include "platform/web/web_main_window.h"
#include "ports/registry_port.h"
#include "shell/app.h"

namespace dravik {

// On the page the settings are kept as they change, not only when the program ends: a tab
// may be closed, or the browser quit, at any moment. A table entry, a Clear, a switch and the
// page's own choices (the zoom, the vibration at a crash) are saved at the end of the turn of
// the loop that made them, merged with what is stored (as the window's exit save merges what
// its run changed). What another tab stored is taken in once no box or dialog is open, so
// every tab shows the table as it is kept.
class KeptSettings {
 public:
  // lock: the settings file's, which the page's tabs share.
  KeptSettings(App& app, WebMainWindow& window, RegistryPort& registry, SettingsLock& lock)
      : app_(app), window_(window), registry_(registry), lock_(lock) {}

  // At the start: the zoom and the vibration the player chose on an earlier visit, if any,
  // shown; and the settings written as an Exit writes them where they are missing (the
  // first visit), while the start still holds the storage lock: a tab that is closed has no
  // time to wait for it.
  void Start();
  // After each turn of the page's loop; outermost: the program's own loop, no box open.
  void AfterTurn(bool outermost);
  // leaving: the tab is hidden or left, or the program ends; what an Exit writes is written,
  // what a save could not keep before too.
  void SaveChanges(bool leaving = false);
  void NoteStoredElsewhere() { storedElsewhere_ = true; }

 private:
  // What is left to save, to tell a new change from one whose save failed.
  struct Unsaved {
    bool cleared = false;
    std::size_t entered = 0;
    std::int32_t musicOn = 0;
    std::int32_t soundOn = 0;
    bool operator==(const Unsaved&) const = default;
  };
  Unsaved LeftToSave() const;
  bool TableOrSwitchesChanged() const;
  void TakeInStored();
  void ShowChangedSwitches(const SoundSwitches& before);

  App& app_;
  WebMainWindow& window_;
  RegistryPort& registry_;
  SettingsLock& lock_;
  std::optional<int> storedZoom_;
  bool storedVibration_ = false;
  std::optional<Unsaved> failed_;  // tried again once something else changes, or on leaving
  bool storedElsewhere_ = false;
};

}  // namespace dravik
