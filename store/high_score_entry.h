#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dravik {

// One result, stored byte for byte as a 28-byte registry value.
struct HighScoreEntry {
  std::array<char, 20> name{};  // 8-bit text, at most 19 characters and a NUL; bytes after
                                // the NUL are kept as they are (leftovers of older names)
  std::int32_t score = 0;
  std::int32_t level = 0;  // 1 Slow, 2 Medium, 3 Fast; 0 in an empty entry
};
static_assert(sizeof(HighScoreEntry) == 28);

inline constexpr int kHighScoreCount = 5;

struct HighScores {
  std::array<HighScoreEntry, kHighScoreCount> table{};  // best first
  HighScoreEntry newEntry{};  // the candidate of the game just ended; never cleared
  // Beside each row, the name as typed in UTF-8 where the row's 8-bit name is only its closest
  // form (entry_names.h); empty beside the others. They move with their rows.
  std::array<std::string, kHighScoreCount> exactNames{};
  std::string newExactName;
};

}  // namespace dravik
