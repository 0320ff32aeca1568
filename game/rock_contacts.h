#pragma once

#include <array>
#include <cstdint>

#include "game/world.h"

namespace dravik {

// The rocks of the list in list order, where each stands and what it touches there: gathered
// on the one walk down the list that moves them and tested all at once, so that the sweep and
// the hit test of the same tick neither walk the list again nor test a rock twice. Rocks do
// not move between those steps; the sweep keeps the record in step with the rocks it removes
// and adds. Only the first `count` entries mean anything.
struct RockContacts {
  std::array<tagRock*, kMaxRocks> rocks;
  std::array<std::int32_t, kMaxRocks> x;
  std::array<std::int32_t, kMaxRocks> y;
  std::array<std::int32_t, kMaxRocks> touchesSweeper;  // 1 or 0
  std::array<std::int32_t, kMaxRocks> touchesShip;     // 1 or 0
  int count = 0;
  int sweeperTouches = 0;  // how many of them touch a sweeper
  int shipTouches = 0;     // how many of them touch the ship
};

// Puts a rock standing at `at` at an entry of the record; TestContacts then says what it
// touches.
inline void SetEntry(RockContacts& contacts, std::size_t entry, tagRock& rock, POINT at) {
  contacts.rocks[entry] = &rock;
  contacts.x[entry] = at.x;
  contacts.y[entry] = at.y;
}

// The field never holds more than kMaxRocks rocks; a record that is full takes no more.
inline void AddRock(RockContacts& contacts, tagRock& rock) {
  if (contacts.count < kMaxRocks) {
    SetEntry(contacts, static_cast<std::size_t>(contacts.count), rock, POINT{rock.x, rock.y});
    ++contacts.count;
  }
}

// Tests every rock of the record against the sweepers and the ship of the world.
void TestContacts(const GameWorld& world, RockContacts& contacts);
// The record for the list as it stands.
RockContacts FindContacts(const GameWorld& world);

}  // namespace dravik
