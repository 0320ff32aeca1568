#pragma once

#include "game/rock_contacts.h"
#include "game/tick_outlet.h"
#include "game/world.h"

namespace dravik {

bool ShipHitsRock(const GameWorld& world);
bool SweeperHitsRock(const GameWorld& world, const tagRock& rock);
// Removes the rocks a sweeper touches (rock-swept cue for each).
void SweepRocks(GameWorld& world, TickOutlet& outlet);

// The same two steps on the record the move of this tick made, which they keep up to date:
// the tick's own, fast way, with the same result.
void SweepRocks(GameWorld& world, RockContacts& contacts, TickOutlet& outlet);
bool ShipHitsRock(const RockContacts& contacts);

}  // namespace dravik
