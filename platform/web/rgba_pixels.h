#pragma once

#include <cstdint>
#include <vector>

#include "ports/bitmap.h"

namespace dravik {

// The top-left width x height of the bitmap as the RGBA bytes a canvas takes, opaque.
void ToRgba(const Bitmap& bitmap, int width, int height, std::vector<std::uint8_t>& rgba);

}  // namespace dravik
