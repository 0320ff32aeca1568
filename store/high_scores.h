#pragma once

#include <cstdint>
#include <string>

#include "game/world.h"
#include "platform/dialog_port.h"
#include "platform/main_window_port.h"
#include "store/high_score_entry.h"

namespace dravik {

// The level an entry records for a speed, 0 for a speed that has none.
std::int32_t LevelForSpeed(std::int32_t speed);

// The end of a crashed game: the score enters the table when it beats the fifth entry (the
// name is asked inside the modal bracket, through enterName on the "EnterName" template),
// and the High Scores dialog follows in every case (IDM_HIGHSCORES, sent).
void RecordHighScore(HighScores& scores, std::int32_t score, std::int32_t speed, PlayState& state,
                     PlayState& savedState, MainWindowPort& window,
                     const DialogProcedure& enterName);

// Asks, and on Yes empties the five entries; the name bytes after the first stay as they were.
void ClearHighScores(HighScores& scores, MainWindowPort& window);

// The text of a stored name: up to its NUL, and never more than its 20 bytes, for a name
// read from the store without a NUL.
std::string NameText(const HighScoreEntry& entry);

}  // namespace dravik
