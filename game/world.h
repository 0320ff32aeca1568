#pragma once

#include <array>
#include <cstdint>

#include "game/random.h"

namespace dravik {

enum class PlayState : std::int32_t { Stopped = 0, Playing = 1, Paused = 2 };

// Pixels per tick of the three speeds; a high-score entry records the level 1, 2 or 3.
inline constexpr std::int32_t kSlowSpeed = 3;
inline constexpr std::int32_t kMediumSpeed = 7;
inline constexpr std::int32_t kFastSpeed = 12;

// Sprites are placed by their top-left corner and stay within 0..288 on both axes.
inline constexpr std::int32_t kFieldLimit = 288;
inline constexpr int kTrailLength = 10;
inline constexpr int kLargeSweeperEntry = 5;
inline constexpr int kSmallSweeperEntry = 9;
inline constexpr int kMaxRocks = 101;

struct POINT {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct tagShip {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t startX = 0;
  std::int32_t startY = 0;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
};

struct tagRock {
  tagRock* nextRock = nullptr;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t startX = 0;
  std::int32_t startY = 0;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  std::int32_t age = 0;
};

// Fixed storage for the rock list: the field never holds more than kMaxRocks rocks, so
// running out of memory mid-game cannot happen and no rock is ever half-linked.
struct RockPool {
  std::array<tagRock, kMaxRocks> storage{};  // not "slots": Qt keeps that word as a macro
  std::array<bool, kMaxRocks> inUse{};
  // The rocks of the list in list order as the last move found them, first rock first. Only
  // a guide: the move checks every link against it before it touches a rock (see MoveRocks).
  std::array<tagRock*, kMaxRocks> listOrder{};
  std::int32_t listOrderLength = 0;
};

// Takes a free slot, zeroed; ends the program if none is left (the rules never get there).
tagRock* AllocateRock(RockPool& pool);
// Clears the rock's own link first, so freeing one rock never frees those behind it.
void FreeRock(RockPool& pool, tagRock* rock);

// All game state. One per process; CreateWorld adds the ship and the first rock.
struct GameWorld {
  GameWorld() = default;
  // Copies relink the copied list into the copy's own pool.
  GameWorld(const GameWorld& other);
  GameWorld& operator=(const GameWorld& other);

  PlayState state = PlayState::Stopped;
  std::int32_t speed = kSlowSpeed;
  std::int32_t score = 0;
  std::int32_t rockCount = 1;
  std::int32_t spawnStep = 0;
  std::int32_t rightHeld = 0;
  std::int32_t leftHeld = 0;
  std::int32_t downHeld = 0;
  std::int32_t upHeld = 0;
  std::int32_t facing = 0;
  std::array<POINT, kTrailLength> trail{};
  tagShip ship{};
  tagRock* rocks = nullptr;  // the oldest rock; never empty once CreateWorld has run
  std::int32_t crashActive = 0;
  std::int32_t crashDivider = 0;
  std::int32_t crashFrame = 0;

  // Kept with the world so that a fresh world starts the process's sequence afresh.
  RandomSource random{};
  RockPool rockPool{};
};

// Builds the first rock, then the ship; this order decides which draws each takes.
void CreateWorld(GameWorld& world);
// The world's half of a new game: held flags cleared, ship and rocks reset, score 0.
void ResetWorld(GameWorld& world);

}  // namespace dravik
