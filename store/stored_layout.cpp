/*
 * Converts entries and switches to and from their stored bytes. Integers are built byte by byte
 * with shifts, so the result does not depend on the machine's byte order, and decoding undoes
 * encoding exactly.
 */
#include "store/stored_layout.h"

namespace dravik {

namespace {

constexpr std::size_t kScoreOffset = 20;
constexpr std::size_t kLevelOffset = 24;

void PutInt(std::uint8_t* out, std::int32_t value) {
  // Shifting the unsigned form keeps the bit pattern of negative values. For example, 300 is
  // stored as 44, 1, 0, 0.
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) {
    out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
}

std::int32_t GetInt(const std::uint8_t* in) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  }
  return static_cast<std::int32_t>(bits);
}

}  // namespace

StoredEntry EncodeEntry(const HighScoreEntry& entry) {
  StoredEntry bytes{};
  // Copies all 20 name bytes without stopping at the NUL, so leftovers behind it survive a save
  // and a load.
  for (std::size_t i = 0; i < entry.name.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(entry.name[i]);
  }
  PutInt(&bytes[kScoreOffset], entry.score);
  PutInt(&bytes[kLevelOffset], entry.level);
  return bytes;
}

HighScoreEntry DecodeEntry(const StoredEntry& bytes) {
  HighScoreEntry entry;
  for (std::size_t i = 0; i < entry.name.size(); ++i) {
    entry.name[i] = static_cast<char>(bytes[i]);
  }
  entry.score = GetInt(&bytes[kScoreOffset]);
  entry.level = GetInt(&bytes[kLevelOffset]);
  return entry;
}

StoredSwitch EncodeSwitch(std::int32_t value) {
  StoredSwitch bytes{};
  PutInt(bytes.data(), value);
  return bytes;
}

std::int32_t DecodeSwitch(const StoredSwitch& bytes) {
  return GetInt(bytes.data());
}

}  // namespace dravik
