#pragma once

#include <cstdint>

#include "ports/bitmap.h"

namespace dravik::art {

// Deep space: a dark blue ground, faint clouds of colour and scattered stars, kept dim so
// that rocks and sweepers stand out on it. `starDensity` is the share of pixels with a star.
Bitmap MakeBackdrop(int width, int height, std::uint32_t seed, double starDensity);

// BACKGROUND.
Bitmap MakeBackground();

}  // namespace dravik::art
