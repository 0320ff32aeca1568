#pragma once

#include "ports/bitmap.h"

namespace dravik::art {

// The colours of the labels' titles and lines.
inline constexpr Pixel kKeyTitleColour = 0xffffe27au;
inline constexpr Pixel kKeyLineColour = 0xffc8d0e0u;

// KEY, the picture of the help dialog: the ship marked as the player's, a rock and the two
// sweepers, each with its label (resources/key_labels.h).
Bitmap MakeKey();
// The same without the labels, for drawing them in another language.
Bitmap MakeKeyWithoutLabels();

}  // namespace dravik::art
