/*
 * Gives the fixed texts of the status and score panes and builds the score text from a number.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dravik {

inline constexpr std::string_view kStatusStartText = "Status";
inline constexpr std::string_view kScoreStartText = "Score";
inline constexpr std::string_view kPlayingText = "Playing";
inline constexpr std::string_view kPausedText = "Game Paused";
inline constexpr std::string_view kStoppedText = "Stopped";
inline constexpr std::string_view kReplayText = "Replay";
inline constexpr std::string_view kReplayPausedText = "Replay Paused";
inline constexpr std::string_view kReplayEndedText = "Replay ended";

// "Score: %i"; the longest, "Score: -2147483648", fits the pane's 20-character buffer.
inline std::string FormatScore(std::int32_t score) {
  // The label takes 7 characters and the longest number 11, so 18 and a closing NUL stay within
  // 20.
  return "Score: " + std::to_string(score);
}

}  // namespace dravik
