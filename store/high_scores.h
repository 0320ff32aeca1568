#pragma once

#include <cstdint>
#include <string>

#include "store/high_score_entry.h"

namespace dravik {

// The level an entry records for a speed, 0 for a speed that has none.
std::int32_t LevelForSpeed(std::int32_t speed);

// The candidate of a crashed game: its score, and the level of its speed where the speed has
// one (else the level of an earlier candidate stays). The name is the one typed last.
void SetCandidate(HighScores& scores, std::int32_t score, std::int32_t speed);
// Strictly greater than the fifth: an equal score never enters, whatever its level.
bool CandidateEntersTable(const HighScores& scores);
// Puts the candidate, all 28 bytes of it, in its row and returns the row (0 is the best);
// the rows below move down and the fifth falls out. Only for a candidate that enters.
int InsertCandidate(HighScores& scores);

// Empties the five entries; the name bytes after the first stay as they were.
void ClearTable(HighScores& scores);

// The text of a stored name: up to its NUL, and never more than its 20 bytes, for a name
// read from the store without a NUL.
std::string NameText(const HighScoreEntry& entry);

}  // namespace dravik
