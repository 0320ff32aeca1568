#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

inline constexpr std::string_view kProgramVersion = DRAVIK_PROGRAM_VERSION;

// How a recorded game ended: the ship was hit on the last tick, or the player stopped it
// (Stop, a New over it, or leaving the program) after the last tick.
enum class GameEnd : std::uint8_t { Crash = 1, Stop = 2 };

// Everything that decides a game, and what it claims. The ticks are the arrows held on each
// playing tick, one nibble a tick (see held_arrows.h), two ticks a byte, the earlier tick in
// the low nibble.
struct Recording {
  std::uint64_t randomState = 0;  // the random source just before the world was reset
  std::int32_t speed = 0;
  std::int32_t facing = 0;
  GameEnd end = GameEnd::Stop;
  std::int32_t score = 0;       // the score the game ended with
  std::int64_t playedAt = 0;    // seconds since 1970-01-01 UTC, when the game started
  std::string programVersion;   // of the program that played it
  std::array<char, 20> name{};  // the table entry's name bytes; all zero for no entry
  // The name as typed, in UTF-8, where `name` holds only its closest 8-bit form (as the
  // settings keep it beside the entry); empty for none.
  std::string exactName;
  std::uint32_t tickCount = 0;
  std::vector<std::uint8_t> ticks;  // TickBytes(tickCount) bytes
};

// Two ticks to a byte, the odd last one in a byte of its own.
constexpr std::size_t TickBytes(std::uint32_t tickCount) {
  return (static_cast<std::size_t>(tickCount) + 1) / 2;
}

// A game of a day of play is the longest a recording can hold: it bounds what the reader
// ever allocates.
inline constexpr std::uint32_t kMaxRecordedTicks = 20u * 60u * 60u * 24u;

}  // namespace dravik
