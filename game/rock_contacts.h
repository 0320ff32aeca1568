#pragma once

#include <array>
#include <cstdint>

#include "game/world.h"

namespace dravik {

// Where each rock of the list stands and what it touches there, entry by entry in list order:
// gathered on the one walk down the list that moves them and tested all at once, so that the
// sweep and the hit test of the same tick neither walk the list again nor test a rock twice.
// The rock of entry i is the pool's listOrder[i], which that walk has just checked or noted.
// Rocks do not move between those steps; the sweep keeps the record in step with the rocks it
// removes and adds. Only the first `count` entries mean anything.
struct RockContacts {
  std::array<std::int32_t, kMaxRocks> x;
  std::array<std::int32_t, kMaxRocks> y;
  std::array<std::int32_t, kMaxRocks> touchesSweeper;  // 1 or 0
  std::array<std::int32_t, kMaxRocks> touchesShip;     // 1 or 0
  int count = 0;
  int sweeperTouches = 0;  // how many of them touch a sweeper
  int shipTouches = 0;     // how many of them touch the ship
};

// Notes where the rock of an entry stands; TestContacts then says what it touches.
inline void SetEntry(RockContacts& contacts, std::size_t entry, POINT at) {
  contacts.x[entry] = at.x;
  contacts.y[entry] = at.y;
}

// The rock at an entry of the record.
inline tagRock* RockAt(const GameWorld& world, int entry) {
  return world.rockPool.listOrder[static_cast<std::size_t>(entry)];
}

// Appends a rock to the list order and the record. The field never holds more than kMaxRocks
// rocks; a record that is full takes no more.
inline void AddRock(GameWorld& world, RockContacts& contacts, tagRock& rock) {
  if (contacts.count < kMaxRocks) {
    const auto entry = static_cast<std::size_t>(contacts.count);
    world.rockPool.listOrder[entry] = &rock;
    SetEntry(contacts, entry, POINT{rock.x, rock.y});
    ++contacts.count;
    world.rockPool.listOrderLength = contacts.count;
  }
}

// Tests every rock of the record against the sweepers and the ship of the world.
void TestContacts(const GameWorld& world, RockContacts& contacts);
// The record for the list as it stands.
RockContacts FindContacts(GameWorld& world);

}  // namespace dravik
