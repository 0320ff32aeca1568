#pragma once

#include "ports/bitmap.h"

namespace dravik::art {

// BOOMANIM: eight 160 x 160 frames stacked top to bottom. 0-3 the rock and the ship meeting,
// 4-6 the blast, yellow fading to pale yellow, 7 plain white.
Bitmap MakeBoomStrip();

}  // namespace dravik::art
