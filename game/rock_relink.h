#pragma once

#include "game/world.h"

namespace dravik {

// The rock in `to` at the slot that `rock` holds in `from`; a rock from outside `from`
// (or null) comes back as it is. Used to relink a copied list into the copy's own pool.
tagRock* RelinkRock(const RockPool& from, RockPool& to, tagRock* rock);

}  // namespace dravik
