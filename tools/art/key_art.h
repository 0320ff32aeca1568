#pragma once

#include "ports/bitmap.h"

namespace dravik::art {

// KEY, the picture of the help dialog: the ship marked as the player's, a rock and the two
// sweepers, each with its label.
Bitmap MakeKey();

}  // namespace dravik::art
