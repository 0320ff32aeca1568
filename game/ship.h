/*
 * Steers the ship and the trail its sweepers follow.
 */
#pragma once

#include "game/world.h"

namespace dravik {

void CreateShip(GameWorld& world);
// Takes one random draw; dx and dy stay.
void ResetShip(GameWorld& world);
void MoveShip(GameWorld& world);

}  // namespace dravik
