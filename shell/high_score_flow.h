#pragma once

#include <cstdint>

#include "shell/app.h"

namespace dravik {

// The end of a crashed game: a score that beats the fifth entry asks for the name (inside the
// modal bracket, on the "EnterName" template) and enters the table with its recording; the
// game is kept as the last one played; the High Scores dialog follows in every case
// (IDM_HIGHSCORES, sent).
void RecordHighScore(App& app, std::int32_t score, std::int32_t speed);

// Asks, and on Yes empties the five entries and lets go of their recordings.
void ClearHighScores(App& app);

}  // namespace dravik
