#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ports/registry_port.h"
#include "sound/sound_switches.h"
#include "store/high_score_entry.h"

namespace dravik {

// One flag for each of the seven values of the key, in the order they are written, and for
// the exact names kept beside the entries (FirstGameName .. FifthGameName, see below).
struct SettingsValueSet {
  std::array<bool, kHighScoreCount> entries{};  // FirstGame .. FifthGame
  bool music = false;
  bool sound = false;
  std::array<bool, kHighScoreCount> exactNames{};
};
inline constexpr SettingsValueSet kAllSettingsValues{{true, true, true, true, true}, true, true};

// The table and the switches from HKLM\Software\Tamberlyn\DRAVIK2. Whatever cannot be read,
// or is stored with a size other than its record's, keeps the value it had.
//
void LoadSettings(HighScores& scores, SoundSwitches& switches, RegistryPort& registry);
// Beside each entry, an added value ("FirstGameName" .. "FifthGameName", binary) may hold the
// entry's name as typed, in UTF-8, without a NUL, for a name the 8-bit record holds only in
// its closest form (entry_names.h). It is taken only where it belongs to the entry as loaded:
// well-formed, at most kExactNameSize bytes and kNameCharacters characters, and the entry's
// name is its closest form; else the row has none. An empty value stands for none. Read after
// LoadSettings, of whose seven values it is no part; the key is not opened for a table
// without a name.
void LoadExactNames(HighScores& scores, RegistryPort& registry);
// Writes the five entries, then Music and Sound (those of them in `which`), creating the key
// path where it is missing; then the exact names in `which`, and those beside the entries it
// writes that have one, so that a save that writes an entry never leaves its name behind.
// False when they could not all be kept.
bool SaveSettings(const HighScores& scores, const SoundSwitches& switches, RegistryPort& registry,
                  const SettingsValueSet& which = kAllSettingsValues);
// Which of the seven values, and of the exact names, stand in the key in any form: of the
// record's size or not, binary or of another type. None of them when the key is missing.
SettingsValueSet StoredSettingsValues(RegistryPort& registry);

// The window's zoom, a value of its own under the same key ("Zoom", 4 bytes, like a switch),
// which the seven values above never depend on. None when it is missing or not 4 bytes.
std::optional<std::int32_t> LoadZoom(RegistryPort& registry);
void SaveZoom(std::int32_t zoom, RegistryPort& registry);

// The page's short vibration at a crash, where the phone has one: a value of its own ("Vibrate",
// 4 bytes like a switch), off unless stored as on.
bool LoadVibrateAtCrash(RegistryPort& registry);
void SaveVibrateAtCrash(bool on, RegistryPort& registry);

// The language the player chose, a value of its own too ("Language": the code's ASCII bytes,
// "de" or "pt_BR"; none stored means the system's language, as does an empty value). None
// when it is missing, longer than any code, or not letters, digits and '_'.
std::optional<std::string> LoadLanguage(RegistryPort& registry);
void SaveLanguage(std::string_view language, RegistryPort& registry);

}  // namespace dravik
