#pragma once

#include "game/rock_contacts.h"
#include "game/tick_outlet.h"
#include "game/world.h"

namespace dravik {

// A fresh, unlinked rock on the bottom edge at a random x, heading right and down.
tagRock* CreateRock(GameWorld& world);
void ResetRocks(GameWorld& world);
// Moves every rock in list order; the last rock paces new rocks (new-rock cue). Returns the
// rocks as they now stand, with what each touches, for the sweep and the hit test.
RockContacts MoveRocks(GameWorld& world, TickOutlet& outlet);

}  // namespace dravik
