#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ports/registry_port.h"

namespace dravik {

// A settings file as the game writes it, with Music on.
inline const std::string kSettingsFile =
    "REGEDIT4\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n"
    "\"Music\"=hex:01,00,00,00\n"
    "\n";

// The settings key and its values as the settings store makes them.
using Entry = std::array<std::uint8_t, 28>;
using Switch = std::array<std::uint8_t, 4>;

inline constexpr std::array<const char*, 5> kEntryNames = {"FirstGame", "SecondGame", "ThirdGame",
                                                           "FourthGame", "FifthGame"};

// The settings key opened one level at a time, as the settings store does it.
struct SettingsKey {
  RegistryKey software;
  RegistryKey tamberlyn;
  RegistryKey dravik;
};

inline std::optional<SettingsKey> CreateSettingsKey(RegistryPort& registry) {
  const auto software = registry.CreateKey(kLocalMachine, "Software");
  const auto tamberlyn = software ? registry.CreateKey(*software, "Tamberlyn") : std::nullopt;
  const auto dravik = tamberlyn ? registry.CreateKey(*tamberlyn, "DRAVIK2") : std::nullopt;
  if (!dravik) {
    return std::nullopt;
  }
  return SettingsKey{*software, *tamberlyn, *dravik};
}

// False when what was changed under the key could not be kept.
inline bool CloseSettingsKey(RegistryPort& registry, const SettingsKey& key) {
  const bool dravik = registry.CloseKey(key.dravik);
  const bool tamberlyn = registry.CloseKey(key.tamberlyn);
  return registry.CloseKey(key.software) && tamberlyn && dravik;
}

// An entry whose name is followed by leftovers of a longer, older one.
inline Entry MakeEntry(std::string_view nameBytes, std::int32_t score, std::int32_t level) {
  Entry entry{};
  std::copy(nameBytes.begin(), nameBytes.end(), entry.begin());
  for (int i = 0; i < 4; ++i) {
    entry[20 + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(static_cast<std::uint32_t>(score) >> (8 * i));
    entry[24 + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(static_cast<std::uint32_t>(level) >> (8 * i));
  }
  return entry;
}

}  // namespace dravik
