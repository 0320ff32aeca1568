#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/win32_main_window.h"
#include "ports/registry_port.h"

namespace dravik {

// The languages a player of Windows prefers, most wanted first, in the catalogues' form:
// LANGUAGE's colon-separated list, as programs made with gettext read it on every system
// (a way to try a language: `set LANGUAGE=de`), then the user's preferred languages of
// Windows' own texts, as Windows lists them ("de-DE\0fr-FR\0\0").
std::vector<std::string> PreferredLanguages(std::wstring_view languageVariable,
                                            std::wstring_view uiLanguages);
// This process's: its LANGUAGE, and the user's preferred UI languages (GetUserPreferredUILanguages,
// else the one GetUserDefaultUILanguage names).
std::vector<std::string> PreferredLanguagesOfThisUser();

// The language the window shows: the player's choice in its Language menu, shown at once and
// kept under the program's key as the Language value, else the system's. Only a choice made in
// a run is stored, so a plain run stores what it always stored.
class WindowLanguage {
 public:
  // `system`: the language the system asks for, from the shipped ones (see ChooseLanguage).
  WindowLanguage(Win32MainWindow& window, RegistryPort& registry, std::string system);
  WindowLanguage(const WindowLanguage&) = delete;
  WindowLanguage& operator=(const WindowLanguage&) = delete;

  // The language asked for on the command line: shown for this run, whatever was chosen, and
  // not kept. Told before Load.
  void UseLanguageOfTheRun(std::string language) { ofTheRun_ = std::move(language); }
  // Before the window is made: the language of the run, else the stored choice, else the
  // system's language, shown.
  void Load();
  // Once the window is gone, when the run read its settings.
  void Save();

 private:
  void Choose(std::string_view chosen);

  Win32MainWindow& window_;
  RegistryPort& registry_;
  std::string system_;
  std::optional<std::string> ofTheRun_;
  std::optional<std::string> stored_;  // as the registry held it at the start
  std::optional<std::string> chosen_;  // in this run; "" for the system's
};

}  // namespace dravik
