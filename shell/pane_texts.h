#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ports/marked_text.h"

namespace dravik {

// TRANSLATORS: the status pane below the playfield, before the first game: the pane's name. The
// panes are narrow: keep each of their texts short.
inline constexpr std::string_view kStatusStartText = SHOWN_TEXT("Status");
// TRANSLATORS: the score pane below the playfield, before the first game: the pane's name.
inline constexpr std::string_view kScoreStartText = SHOWN_TEXT("Score");
// TRANSLATORS: the status pane while a game goes on: the state of the game ("a game is being
// played"), not a command.
inline constexpr std::string_view kPlayingText = SHOWN_TEXT("Playing");
// TRANSLATORS: the status pane while the game is paused (Game > Pause).
inline constexpr std::string_view kPausedText = SHOWN_TEXT("Game Paused");
// TRANSLATORS: the status pane after the player ended a game with Game > Stop: the state of the
// game ("the game is stopped"), not a command.
inline constexpr std::string_view kStoppedText = SHOWN_TEXT("Stopped");
// TRANSLATORS: the status pane while a recorded game is being watched again (Watch a Game): what is
// on the playfield, a noun or state ("replay in progress"), not the command "play again".
inline constexpr std::string_view kReplayText = SHOWN_TEXT("Replay");
// TRANSLATORS: the status pane while the watched recording is paused.
inline constexpr std::string_view kReplayPausedText = SHOWN_TEXT("Replay Paused");
// TRANSLATORS: the status pane when the watched recording has come to its end.
inline constexpr std::string_view kReplayEndedText = SHOWN_TEXT("Replay ended");

// "Score: %i"; the longest, "Score: -2147483648", fits the pane's 20-character buffer.
inline std::string FormatScore(std::int32_t score) {
  // The label takes 7 characters and the longest number 11, so 18 and a closing NUL stay within
  // 20.
  return "Score: " + std::to_string(score);
}

}  // namespace dravik
