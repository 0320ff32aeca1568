/*
 * Finds which languages the user wants and keeps the window's language in step with the player's
 * choice. The preference list joins the LANGUAGE variable and Windows' own list. WindowLanguage
 * reads the stored choice in Load, follows the menu through a handler, and writes in Save, which
 * compares with what Load found and so must come after it.
 */
#include "platform/win32/window_language.h"

#include "platform/win32/win32_text.h"
#include "platform/win32/windows_api.h"
#include "shell/text/language_choice.h"
#include "store/settings.h"

namespace dravik {

std::vector<std::string> PreferredLanguages(std::wstring_view languageVariable,
                                            std::wstring_view uiLanguages) {
  std::vector<std::string> preferred;
  const auto add = [&preferred](std::wstring_view tag) {
    // A tag that normalises to nothing is dropped; repeated languages stay in the list.
    if (std::string language = NormaliseLanguageTag(Utf8FromWide(tag)); !language.empty()) {
      preferred.push_back(std::move(language));
    }
  };
  const auto split = [&add](std::wstring_view list, wchar_t separator) {
    while (!list.empty()) {
      // Without a separator the rest of the list is the last piece. "de:fr" gives "de", drops
      // three characters, then gives "fr" and ends.
      const std::size_t end = std::min(list.find(separator), list.size());
      add(list.substr(0, end));
      list.remove_prefix(std::min(end + 1, list.size()));
    }
  };
  split(languageVariable, L':');
  split(uiLanguages, L'\0');
  return preferred;
}

namespace {

std::wstring LanguageVariable() {
  const DWORD size = ::GetEnvironmentVariableW(L"LANGUAGE", nullptr, 0);
  if (size == 0) {
    return {};
  }
  std::wstring value(size, L'\0');
  // The first call counts the terminating NUL, the second does not: "de" gives 3, then 2.
  value.resize(::GetEnvironmentVariableW(L"LANGUAGE", value.data(), size));
  return value;
}

std::wstring UserUiLanguages() {
  ULONG count = 0;
  ULONG size = 0;
  if (::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
    std::wstring list(size, L'\0');
    if (::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, list.data(), &size)) {
      list.resize(size);
      return list;
    }
  }
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const int length = ::LCIDToLocaleName(MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                                        LOCALE_NAME_MAX_LENGTH, 0);
  // The length includes the NUL, so "de-DE" comes back as 6 and keeps 5; 0 means failure and gives
  // an empty string.
  return length > 1 ? std::wstring(name, static_cast<std::size_t>(length - 1)) : std::wstring();
}

}  // namespace

std::vector<std::string> PreferredLanguagesOfThisUser() {
  return PreferredLanguages(LanguageVariable(), UserUiLanguages());
}

WindowLanguage::WindowLanguage(Win32MainWindow& window, RegistryPort& registry, std::string system)
    : window_(window), registry_(registry), system_(std::move(system)) {
  // The handler holds this object's address, so the object must live as long as the window may
  // call it.
  window_.SetLanguageChosenHandler([this](std::string_view chosen) { Choose(chosen); });
}

void WindowLanguage::Load() {
  stored_ = LoadLanguage(registry_);
  const std::string stored = stored_.value_or("");
  // The menu marks the stored choice even when the run's own language is the one shown.
  window_.ShowLanguageChoice(stored);
  window_.SetLanguage(ofTheRun_ ? *ofTheRun_ : stored.empty() ? system_ : stored);
}

void WindowLanguage::Choose(std::string_view chosen) {
  chosen_ = std::string(chosen);
  window_.ShowLanguageChoice(chosen);
  window_.SetLanguage(chosen.empty() ? system_ : chosen);
}

void WindowLanguage::Save() {
  // Picking the system's language with nothing stored writes nothing; picking it over a stored
  // "de" writes "".
  if (chosen_ && chosen_ != stored_.value_or("")) {
    SaveLanguage(*chosen_, registry_);
  }
}

}  // namespace dravik
