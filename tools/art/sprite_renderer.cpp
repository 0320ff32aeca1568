/*
 * Turns shaders into bitmaps and draws the results. RenderSprite fills sprite and mask in step,
 * Outline then uses the mask to find the edge pixels to recolour, and Compose lays the finished
 * pair over a picture. Outline changes the sprite only, so the mask stays valid.
 */
#include "tools/art/sprite_renderer.h"

#include "render/raster.h"

namespace dravik::art {

namespace {

constexpr int kGrid = 4;

bool IsOpaque(const Bitmap& mask, int x, int y) {
  // Outside counts as transparent, so shape pixels on the picture's border get an outline too.
  if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) {
    return false;
  }
  return mask.at(x, y) == kBlack;
}

}  // namespace

SpritePair RenderSprite(int width, int height, const Shader& shader) {
  // Everything starts transparent, black sprite under white mask; only pixels with at least 8 of
  // 16 hits are changed, both bitmaps together.
  SpritePair pair{Bitmap(width, height, kBlack), Bitmap(width, height, kWhite)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Colour sum;
      int hits = 0;
      for (int j = 0; j < kGrid; ++j) {
        for (int i = 0; i < kGrid; ++i) {
          const double sx = x + (i + 0.5) / kGrid;
          const double sy = y + (j + 0.5) / kGrid;
          if (const std::optional<Colour> c = shader(sx, sy)) {
            sum = sum + *c;
            ++hits;
          }
        }
      }
      if (hits * 2 >= kGrid * kGrid) {
        pair.sprite.at(x, y) = PackOpaque(sum * (1.0 / hits));
        pair.mask.at(x, y) = kBlack;
      }
    }
  }
  return pair;
}

void Outline(SpritePair& pair, double factor) {
  const Bitmap& mask = pair.mask;
  for (int y = 0; y < pair.sprite.height; ++y) {
    for (int x = 0; x < pair.sprite.width; ++x) {
      if (!IsOpaque(mask, x, y)) {
        continue;
      }
      const bool edge = !IsOpaque(mask, x - 1, y) || !IsOpaque(mask, x + 1, y) ||
                        !IsOpaque(mask, x, y - 1) || !IsOpaque(mask, x, y + 1);
      // The test reads the mask, so pixels already scaled cannot affect their neighbours. A second
      // call would scale the same edge again.
      if (edge) {
        pair.sprite.at(x, y) = PackOpaque(Unpack(pair.sprite.at(x, y)) * factor);
      }
    }
  }
}

Bitmap RenderOpaque(int width, int height, const std::function<Colour(int x, int y)>& shader) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.at(x, y) = Pack(shader(x, y));
    }
  }
  return picture;
}

void Compose(Bitmap& onto, int x, int y, const SpritePair& pair) {
  // The mask must go first: its black pixels clear a hole and its white ones keep the background.
  // The OR then fills the hole, while the sprite's black surroundings add nothing.
  BitBlt(&onto, x, y, pair.mask.width, pair.mask.height, &pair.mask, 0, 0, RasterOp::SRCAND);
  BitBlt(&onto, x, y, pair.sprite.width, pair.sprite.height, &pair.sprite, 0, 0,
         RasterOp::SRCPAINT);
}

}  // namespace dravik::art
