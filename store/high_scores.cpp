#include "store/high_scores.h"

#include "game/world.h"

namespace dravik {

std::int32_t LevelForSpeed(std::int32_t speed) {
  switch (speed) {
    case kSlowSpeed:
      return 1;
    case kMediumSpeed:
      return 2;
    case kFastSpeed:
      return 3;
    default:
      return 0;
  }
}

namespace {

// The first entry whose score the new one reaches; an equal score with a higher level keeps
// its place and the new entry goes right below it, without looking further down.
int ChoosePosition(const HighScores& scores) {
  const HighScoreEntry& candidate = scores.newEntry;
  int k = 0;
  while (scores.table[static_cast<std::size_t>(k)].score > candidate.score) {
    ++k;
  }
  const HighScoreEntry& reached = scores.table[static_cast<std::size_t>(k)];
  if (candidate.score > reached.score || candidate.level >= reached.level) {
    return k;
  }
  return k + 1;
}

void InsertNewEntry(HighScores& scores, int position) {
  for (int from = kHighScoreCount - 2; from >= position; --from) {
    scores.table[static_cast<std::size_t>(from + 1)] = scores.table[static_cast<std::size_t>(from)];
    scores.exactNames[static_cast<std::size_t>(from + 1)] =
        std::move(scores.exactNames[static_cast<std::size_t>(from)]);
  }
  // The whole 28-byte record, leftovers behind the name's NUL included.
  scores.table[static_cast<std::size_t>(position)] = scores.newEntry;
  scores.exactNames[static_cast<std::size_t>(position)] = scores.newExactName;
}

}  // namespace

void SetCandidate(HighScores& scores, std::int32_t score, std::int32_t speed) {
  scores.newEntry.score = score;
  if (const std::int32_t level = LevelForSpeed(speed); level != 0) {
    scores.newEntry.level = level;
  }
}

bool CandidateEntersTable(const HighScores& scores) {
  // This also guarantees that ChoosePosition finds a place within the five.
  return scores.newEntry.score > scores.table[kHighScoreCount - 1].score;
}

int InsertCandidate(HighScores& scores) {
  const int position = ChoosePosition(scores);
  InsertNewEntry(scores, position);
  return position;
}

void ClearTable(HighScores& scores) {
  for (HighScoreEntry& entry : scores.table) {
    entry.name[0] = '\0';  // only the first byte: the rest of the old name stays behind it
    entry.score = 0;
    entry.level = 0;
  }
  scores.exactNames.fill(std::string());
}

std::string NameText(const HighScoreEntry& entry) {
  std::size_t length = 0;
  while (length < entry.name.size() && entry.name[length] != '\0') {
    ++length;
  }
  return std::string(entry.name.data(), length);
}

}  // namespace dravik
