#pragma once

#include <string>
#include <vector>

#include "ports/bitmap.h"
#include "render/sprite_set.h"
#include "tests/render/fakes.h"

namespace dravik::test {

// Pictures whose every pixel says where it came from, so a misplaced, mis-clipped or
// mis-layered copy shows in the picture itself.

// Every fifth diagonal of a coded sprite is transparent, so the mask matters everywhere.
inline bool CodedOpaque(int x, int y) {
  return (x + y) % 5 != 0;
}

// Sprite pixel (x, y) of the sprite with number `code` (1..15).
inline Pixel CodedSpritePixel(int code, int x, int y) {
  return kBlack | static_cast<Pixel>(code) << 16 | static_cast<Pixel>(x) << 8 |
         static_cast<Pixel>(y);
}

inline Pixel BackgroundPixel(int x, int y) {
  return 0xfff00000u | static_cast<Pixel>(x) << 9 | static_cast<Pixel>(y);
}

// Pixel (x, y) of frame k of the explosion strip.
inline Pixel BoomPixel(int k, int x, int y) {
  return kBlack | static_cast<Pixel>(k + 1) << 20 | static_cast<Pixel>(x) << 8 |
         static_cast<Pixel>(y);
}

inline Bitmap CodedSprite(int code, int size) {
  Bitmap sprite(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      sprite.at(x, y) = CodedOpaque(x, y) ? CodedSpritePixel(code, x, y) : kBlack;
    }
  }
  return sprite;
}

inline Bitmap CodedMask(int size) {
  Bitmap mask(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      mask.at(x, y) = CodedOpaque(x, y) ? kBlack : kWhite;
    }
  }
  return mask;
}

inline Bitmap CodedBackground() {
  Bitmap background(320, 320);
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 320; ++x) {
      background.at(x, y) = BackgroundPixel(x, y);
    }
  }
  return background;
}

inline Bitmap CodedBoomStrip() {
  Bitmap strip(160, 1280);
  for (int k = 0; k < 8; ++k) {
    for (int y = 0; y < 160; ++y) {
      for (int x = 0; x < 160; ++x) {
        strip.at(x, 160 * k + y) = BoomPixel(k, x, y);
      }
    }
  }
  return strip;
}

inline constexpr int kRockCode = 9;
inline constexpr int kBall1Code = 10;
inline constexpr int kBall2Code = 11;

// Every picture of the set; SHIPn has code n.
inline FakeResources CodedResources() {
  FakeResources resources;
  resources.pictures["BACKGROUND"] = CodedBackground();
  resources.pictures["BOOMANIM"] = CodedBoomStrip();
  for (int n = 1; n <= 8; ++n) {
    resources.pictures["SHIP" + std::to_string(n)] = CodedSprite(n, 32);
    resources.pictures["MONOSHIP" + std::to_string(n)] = CodedMask(32);
  }
  resources.pictures["ROCK"] = CodedSprite(kRockCode, 36);
  resources.pictures["MONOROCK"] = CodedMask(36);
  resources.pictures["BALL1"] = CodedSprite(kBall1Code, 32);
  resources.pictures["MONOBALL1"] = CodedMask(32);
  resources.pictures["BALL2"] = CodedSprite(kBall2Code, 32);
  resources.pictures["MONOBALL2"] = CodedMask(32);
  return resources;
}

// A sprite set made over the coded pictures, with the platform fakes it was made through.
struct CodedSetFixture {
  FakeCanvas canvas;
  FakeResources resources = CodedResources();
  FakeWindow window;
  SpriteSet set;

  bool Create(int facing = 0) { return CreateSpriteSet(set, facing, canvas, resources, window); }
};

}  // namespace dravik::test
