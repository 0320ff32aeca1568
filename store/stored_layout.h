#pragma once

#include <array>
#include <cstdint>

#include "store/high_score_entry.h"

namespace dravik {

// The stored forms: an entry is its 28 bytes (name, then score and level little-endian), a
// switch one little-endian 32-bit integer, whatever the byte order of the machine.
inline constexpr std::size_t kStoredEntrySize = 28;
inline constexpr std::size_t kStoredSwitchSize = 4;

using StoredEntry = std::array<std::uint8_t, kStoredEntrySize>;
using StoredSwitch = std::array<std::uint8_t, kStoredSwitchSize>;

StoredEntry EncodeEntry(const HighScoreEntry& entry);
HighScoreEntry DecodeEntry(const StoredEntry& bytes);
StoredSwitch EncodeSwitch(std::int32_t value);
std::int32_t DecodeSwitch(const StoredSwitch& bytes);

}  // namespace dravik
