/*
 * Keeps the game's saved state in one registry key: the score table with its exact names, the two
 * sound switches, and the zoom, vibration and language values. Each operation walks the key path
 * level by level, touches values only if all three levels were reached, and closes the keys it got
 * in either case. Reads walk with OpenKey and so create nothing, while saves walk with CreateKey.
 * No key stays open between calls, and the only state they share is the registry and the
 * structures the caller passes in.
 */
#include "store/settings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "store/entry_names.h"
#include "store/stored_layout.h"

namespace dravik {

namespace {

constexpr std::array<std::string_view, 3> kKeyPath = {"Software", "Tamberlyn", "DRAVIK2"};
// Row i of the table is stored under kEntryNames[i] and its exact name under kExactNameNames[i],
// so both arrays must keep the same order.
constexpr std::array<std::string_view, kHighScoreCount> kEntryNames = {
    "FirstGame", "SecondGame", "ThirdGame", "FourthGame", "FifthGame"};
constexpr std::array<std::string_view, kHighScoreCount> kExactNameNames = {
    "FirstGameName", "SecondGameName", "ThirdGameName", "FourthGameName", "FifthGameName"};
constexpr std::string_view kMusicName = "Music";
constexpr std::string_view kSoundName = "Sound";
constexpr std::string_view kZoomName = "Zoom";
constexpr std::string_view kLanguageName = "Language";
constexpr std::string_view kVibrateName = "Vibrate";
// "pt_BR", "es_419" and their like, with room to spare.
constexpr std::size_t kLanguageSize = 16;

// The levels of the key path that could be had, outermost first; each is opened or created
// under the one above it. A missing level ends the walk: nothing below it can be reached.
template <typename Reach>
std::vector<RegistryKey> WalkKeyPath(Reach reach) {
  std::vector<RegistryKey> opened;
  // The root is only the first parent and never enters the result, so CloseKeyPath does not close
  // it.
  RegistryKey parent = kLocalMachine;
  for (std::string_view level : kKeyPath) {
    std::optional<RegistryKey> key = reach(parent, level);
    if (!key) {
      // The keys had so far are still returned, because the caller has to close them: with
      // "Tamberlyn" missing, the result holds one key, that of "Software".
      break;
    }
    opened.push_back(*key);
    parent = *key;
  }
  return opened;
}

// False when what was changed under the path could not be kept.
bool CloseKeyPath(RegistryPort& registry, const std::vector<RegistryKey>& opened) {
  bool kept = true;
  for (auto key = opened.rbegin(); key != opened.rend(); ++key) {
    // CloseKey stands left of the && so that it runs for the remaining keys even after one close
    // has failed.
    kept = registry.CloseKey(*key) && kept;
  }
  return kept;
}

// A value is taken only when it has exactly its record's size; anything else is ignored and
// the target keeps what it held, so a short value never leaves a half-overwritten record.
template <std::size_t Size>
std::optional<std::array<std::uint8_t, Size>> QueryExact(RegistryPort& registry, RegistryKey key,
                                                         std::string_view name) {
  std::array<std::uint8_t, Size> bytes{};
  std::optional<std::size_t> stored = registry.QueryValue(key, name, bytes);
  if (!stored || *stored != Size) {
    return std::nullopt;
  }
  return bytes;
}

// The exact names beside the entries as they stand now: a value that belongs to its entry, or
// none (a value missing, empty, larger than a name or not a good one).
void ReadExactNames(HighScores& scores, RegistryPort& registry, RegistryKey key) {
  for (std::size_t i = 0; i < kExactNameNames.size(); ++i) {
    std::array<std::uint8_t, kExactNameSize> bytes{};
    std::string name;
    if (const auto stored = registry.QueryValue(key, kExactNameNames[i], bytes)) {
      // The length comes from the value's size, not from a NUL, so an empty value gives an empty
      // name.
      name.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(*stored));
    }
    // Assigned in either case, so that a name held from an earlier table cannot stay beside an
    // entry it does not fit.
    scores.exactNames[i] = ExactNameBelongsTo(scores.table[i], name) ? name : std::string();
  }
}

bool SaveExactName(RegistryPort& registry, RegistryKey key, std::size_t row,
                   const std::string& name) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
  return registry.SetValue(key, kExactNameNames[row], std::span(bytes, name.size()));
}

}  // namespace

void LoadSettings(HighScores& scores, SoundSwitches& switches, RegistryPort& registry) {
  const std::vector<RegistryKey> opened = WalkKeyPath(
      [&](RegistryKey parent, std::string_view level) { return registry.OpenKey(parent, level); });
  // After a shorter walk, opened.back() is an outer key: with two levels opened it would be
  // "Tamberlyn", and the values would be sought in the wrong place. The other functions test the
  // size for the same reason.
  if (opened.size() == kKeyPath.size()) {
    const RegistryKey key = opened.back();
    for (std::size_t i = 0; i < kEntryNames.size(); ++i) {
      // Each row stands alone: if only SecondGame has a wrong size, row 1 keeps what it held and
      // the other four are still loaded.
      if (auto bytes = QueryExact<kStoredEntrySize>(registry, key, kEntryNames[i])) {
        scores.table[i] = DecodeEntry(*bytes);
      }
    }
    if (auto bytes = QueryExact<kStoredSwitchSize>(registry, key, kMusicName)) {
      switches.musicOn = DecodeSwitch(*bytes);
    }
    if (auto bytes = QueryExact<kStoredSwitchSize>(registry, key, kSoundName)) {
      switches.soundOn = DecodeSwitch(*bytes);
    }
  }
  CloseKeyPath(registry, opened);
}

void LoadExactNames(HighScores& scores, RegistryPort& registry) {
  // An empty name has no exact name: a table without names has nothing to look for.
  if (std::all_of(scores.table.begin(), scores.table.end(),
                  [](const HighScoreEntry& entry) { return entry.name[0] == '\0'; })) {
    scores.exactNames.fill(std::string());
    return;
  }
  const std::vector<RegistryKey> opened = WalkKeyPath(
      [&](RegistryKey parent, std::string_view level) { return registry.OpenKey(parent, level); });
  if (opened.size() == kKeyPath.size()) {
    ReadExactNames(scores, registry, opened.back());
  } else {
    // LoadSettings leaves its targets alone when the key cannot be reached, but here the names are
    // emptied, as those held may belong to another table.
    scores.exactNames.fill(std::string());
  }
  CloseKeyPath(registry, opened);
}

bool SaveSettings(const HighScores& scores, const SoundSwitches& switches, RegistryPort& registry,
                  const SettingsValueSet& which) {
  const std::vector<RegistryKey> opened =
      WalkKeyPath([&](RegistryKey parent, std::string_view level) {
        return registry.CreateKey(parent, level);
      });
  bool set = opened.size() == kKeyPath.size();
  if (set) {
    const RegistryKey key = opened.back();
    for (std::size_t i = 0; i < kEntryNames.size(); ++i) {
      if (which.entries[i]) {
        // SetValue comes before && set, so one failed write does not stop the later ones, yet
        // still makes the result false.
        set = registry.SetValue(key, kEntryNames[i], EncodeEntry(scores.table[i])) && set;
      }
    }
    if (which.music) {
      set = registry.SetValue(key, kMusicName, EncodeSwitch(switches.musicOn)) && set;
    }
    if (which.sound) {
      set = registry.SetValue(key, kSoundName, EncodeSwitch(switches.soundOn)) && set;
    }
    for (std::size_t i = 0; i < kExactNameNames.size(); ++i) {
      const std::string& name = scores.exactNames[i];
      // A row written without its own name flag still gets its name if it has one.
      // kAllSettingsValues sets no name flags, so a default save writes just the names that are
      // not empty. A flagged row with an empty name gets a value of no bytes, which reads back as
      // none.
      if (which.exactNames[i] || (which.entries[i] && !name.empty())) {
        set = SaveExactName(registry, key, i, name) && set;
      }
    }
  }
  // Closing comes first so that it happens even when set is already false.
  return CloseKeyPath(registry, opened) && set;
}

SettingsValueSet StoredSettingsValues(RegistryPort& registry) {
  SettingsValueSet stored;
  const std::vector<RegistryKey> opened = WalkKeyPath(
      [&](RegistryKey parent, std::string_view level) { return registry.OpenKey(parent, level); });
  if (opened.size() == kKeyPath.size()) {
    const RegistryKey key = opened.back();
    for (std::size_t i = 0; i < kEntryNames.size(); ++i) {
      // HasValue ignores size and type, unlike QueryExact: a 10-byte FirstGame counts as present
      // here although LoadSettings passes over it. ValuesToWrite depends on this to leave such a
      // value alone.
      stored.entries[i] = registry.HasValue(key, kEntryNames[i]);
    }
    stored.music = registry.HasValue(key, kMusicName);
    stored.sound = registry.HasValue(key, kSoundName);
    for (std::size_t i = 0; i < kExactNameNames.size(); ++i) {
      stored.exactNames[i] = registry.HasValue(key, kExactNameNames[i]);
    }
  }
  CloseKeyPath(registry, opened);
  return stored;
}

namespace {

// A value of its own under the key, 4 bytes like a switch; none when missing or not 4 bytes.
std::optional<std::int32_t> LoadOwnSwitch(RegistryPort& registry, std::string_view name) {
  std::optional<std::int32_t> value;
  const std::vector<RegistryKey> opened = WalkKeyPath(
      [&](RegistryKey parent, std::string_view level) { return registry.OpenKey(parent, level); });
  if (opened.size() == kKeyPath.size()) {
    // A stored 0 comes back as the value 0, which callers can tell from no value at all.
    if (auto bytes = QueryExact<kStoredSwitchSize>(registry, opened.back(), name)) {
      value = DecodeSwitch(*bytes);
    }
  }
  CloseKeyPath(registry, opened);
  return value;
}

void SaveOwnSwitch(std::int32_t value, RegistryPort& registry, std::string_view name) {
  const std::vector<RegistryKey> opened =
      WalkKeyPath([&](RegistryKey parent, std::string_view level) {
        return registry.CreateKey(parent, level);
      });
  if (opened.size() == kKeyPath.size()) {
    registry.SetValue(opened.back(), name, EncodeSwitch(value));
  }
  CloseKeyPath(registry, opened);
}

}  // namespace

std::optional<std::int32_t> LoadZoom(RegistryPort& registry) {
  // The switch form carries a whole 32-bit integer, so the number is returned as stored and not
  // reduced to on or off.
  return LoadOwnSwitch(registry, kZoomName);
}

bool LoadVibrateAtCrash(RegistryPort& registry) {
  // Any number but 0 counts as on; a missing value, or one that is not 4 bytes, falls back to 0
  // and so to off.
  return LoadOwnSwitch(registry, kVibrateName).value_or(0) != 0;
}

void SaveVibrateAtCrash(bool on, RegistryPort& registry) {
  SaveOwnSwitch(on ? 1 : 0, registry, kVibrateName);
}

namespace {

// The explicit ASCII ranges keep the test independent of the locale. "pt_BR" passes and "pt-BR"
// does not; a code stored with its NUL fails too, while an empty one passes.
bool IsLanguageCode(std::string_view code) {
  for (const char c : code) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::string> LoadLanguage(RegistryPort& registry) {
  std::optional<std::string> language;
  const std::vector<RegistryKey> opened = WalkKeyPath(
      [&](RegistryKey parent, std::string_view level) { return registry.OpenKey(parent, level); });
  if (opened.size() == kKeyPath.size()) {
    std::array<std::uint8_t, kLanguageSize> bytes{};
    if (const auto stored = registry.QueryValue(opened.back(), kLanguageName, bytes)) {
      std::string code(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(*stored));
      if (IsLanguageCode(code)) {
        // Set only here, so an empty stored value yields an empty string, whereas a missing or
        // refused one yields nullopt.
        language = std::move(code);
      }
    }
  }
  CloseKeyPath(registry, opened);
  return language;
}

void SaveLanguage(std::string_view language, RegistryPort& registry) {
  const std::vector<RegistryKey> opened =
      WalkKeyPath([&](RegistryKey parent, std::string_view level) {
        return registry.CreateKey(parent, level);
      });
  // The size limit matches the buffer LoadLanguage reads into: 16 characters are written, 17 are
  // not. A refused code leaves the stored one as it was, though the key path has been created by
  // then.
  if (opened.size() == kKeyPath.size() && language.size() <= kLanguageSize &&
      IsLanguageCode(language)) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(language.data());
    registry.SetValue(opened.back(), kLanguageName, std::span(bytes, language.size()));
  }
  CloseKeyPath(registry, opened);
}

void SaveZoom(std::int32_t zoom, RegistryPort& registry) {
  SaveOwnSwitch(zoom, registry, kZoomName);
}

}  // namespace dravik
