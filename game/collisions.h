#pragma once

#include "game/tick_outlet.h"
#include "game/world.h"

namespace dravik {

bool ShipHitsRock(const GameWorld& world);
bool SweeperHitsRock(const GameWorld& world, const tagRock& rock);
// Removes the rocks a sweeper touches (rock-swept cue for each).
void SweepRocks(GameWorld& world, TickOutlet& outlet);

}  // namespace dravik
