#pragma once

#include "game/tick_outlet.h"
#include "game/world.h"

namespace dravik {

// One 50 ms tick; does nothing unless the game is Playing.
void GameTick(GameWorld& world, TickOutlet& outlet);
void StartCrash(GameWorld& world, TickOutlet& outlet);

}  // namespace dravik
