#pragma once

#include <cstring>

#include "store/high_score_entry.h"

namespace dravik {

// A row of the table as the tests write it: the name (at most 19 characters), score, level.
inline HighScoreEntry Entry(const char* name, std::int32_t score, std::int32_t level) {
  HighScoreEntry entry{{}, score, level};
  std::strncpy(entry.name.data(), name, entry.name.size() - 1);
  return entry;
}

}  // namespace dravik
