#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ports/marked_text.h"

namespace dravik {

inline constexpr std::string_view kStatusStartText = SHOWN_TEXT("Status");
inline constexpr std::string_view kScoreStartText = SHOWN_TEXT("Score");
inline constexpr std::string_view kPlayingText = SHOWN_TEXT("Playing");
inline constexpr std::string_view kPausedText = SHOWN_TEXT("Game Paused");
inline constexpr std::string_view kStoppedText = SHOWN_TEXT("Stopped");
inline constexpr std::string_view kReplayText = SHOWN_TEXT("Replay");
inline constexpr std::string_view kReplayPausedText = SHOWN_TEXT("Replay Paused");
inline constexpr std::string_view kReplayEndedText = SHOWN_TEXT("Replay ended");

// "Score: %i"; the longest, "Score: -2147483648", fits the pane's 20-character buffer.
inline std::string FormatScore(std::int32_t score) {
  return "Score: " + std::to_string(score);
}

}  // namespace dravik
