#pragma once

#include <functional>
#include <optional>

#include "ports/bitmap.h"
#include "tools/art/colour.h"

namespace dravik::art {

// What a shape shows at a point of the picture (pixel units, y down): a colour, or nothing
// where it is transparent.
using Shader = std::function<std::optional<Colour>(double x, double y)>;

// A sprite and its mask, made together so that they always obey the mask rule: the mask is
// white exactly where the sprite is black and transparent.
struct SpritePair {
  Bitmap sprite;
  Bitmap mask;
};

// Samples every pixel on a 4 x 4 grid. A pixel is opaque when at least half of its samples
// hit the shape, and then takes their average colour: hard edges, no fringe of half-tones
// against whatever the sprite is drawn over.
SpritePair RenderSprite(int width, int height, const Shader& shader);

// Scales every opaque pixel that touches a transparent one (or the picture's edge), for a
// crisp outline.
void Outline(SpritePair& pair, double factor);

// A picture with no transparency, one sample per pixel centre.
Bitmap RenderOpaque(int width, int height, const std::function<Colour(int x, int y)>& shader);

// Draws the pair onto the picture the way the game does: AND the mask, OR the sprite.
void Compose(Bitmap& onto, int x, int y, const SpritePair& pair);

}  // namespace dravik::art
