/*
 * Paints a night sky pixel by pixel: a vertical gradient, two layers of cloud added to it, then a
 * star mixed in where the hash of the position falls under the density. The bright crosses come
 * last, because they blend with the finished pixels. Every choice is drawn from the seed and a
 * position or index, with offsets that keep the choices apart.
 */
#include "tools/art/backdrop_art.h"

#include "tools/art/colour.h"
#include "tools/art/noise.h"
#include "tools/art/shading.h"
#include "tools/art/sprite_renderer.h"

namespace dravik::art {

namespace {

constexpr Colour kSpaceTop{0.012, 0.016, 0.045};
constexpr Colour kSpaceBottom{0.030, 0.018, 0.055};
constexpr Colour kPurpleCloud{0.15, 0.045, 0.19};
constexpr Colour kTealCloud{0.025, 0.095, 0.150};

Colour StarColour(double pick) {
  if (pick < 0.5) {
    return {1.0, 1.0, 1.0};
  }
  if (pick < 0.8) {
    return {0.75, 0.85, 1.0};
  }
  return {1.0, 0.92, 0.72};
}

Colour Space(int x, int y, int height, std::uint32_t seed) {
  const double fx = x;
  const double fy = y;
  Colour c = Mix(kSpaceTop, kSpaceBottom, fy / height);
  const double purple = FractalNoise(fx / 80 + 2, fy / 80 + 5, 5, seed);
  const double teal = FractalNoise(fx / 60 + 9, fy / 60 + 1, 5, seed + 31);
  // Noise below 0.45 adds no purple and above 0.80 the full amount, which leaves clear sky between
  // the clouds.
  c = c + kPurpleCloud * SmoothStep(0.45, 0.80, purple);
  c = c + kTealCloud * SmoothStep(0.50, 0.85, teal);
  return c;
}

// The brightness of the star at a pixel (0 for none); `pick` chooses its colour.
double Star(int x, int y, std::uint32_t seed, double density, double& pick) {
  if (Hash01(x, y, seed + 7) >= density) {
    return 0;
  }
  pick = Hash01(x, y, seed + 11);
  const double strength = Hash01(x, y, seed + 13);
  // Squaring makes faint stars the common ones: a strength of 0.5 gives about 0.36, in a range
  // from 0.22 to 0.77.
  return 0.22 + 0.55 * strength * strength;
}

// The brightest few stars get a small cross of light.
void AddBrightStars(Bitmap& picture, std::uint32_t seed, int count) {
  for (int i = 0; i < count; ++i) {
    // The margin keeps the one-pixel arms of the cross inside the picture, as brighten does not
    // check bounds.
    const int x = 2 + static_cast<int>(Hash01(i, 1, seed + 17) * (picture.width - 4));
    const int y = 2 + static_cast<int>(Hash01(i, 2, seed + 17) * (picture.height - 4));
    const Colour tint = StarColour(Hash01(i, 3, seed + 17));
    const auto brighten = [&](int px, int py, double amount) {
      const Colour was = Unpack(picture.at(px, py));
      picture.at(px, py) = Pack(Mix(was, tint, amount));
    };
    brighten(x, y, 0.95);
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      brighten(x + dx, y + dy, 0.45);
    }
  }
}

}  // namespace

Bitmap MakeBackdrop(int width, int height, std::uint32_t seed, double starDensity) {
  Bitmap picture = RenderOpaque(width, height, [&](int x, int y) {
    Colour c = Space(x, y, height, seed);
    double pick = 0;
    if (const double star = Star(x, y, seed, starDensity, pick); star > 0) {
      c = Mix(c, StarColour(pick), star);
    }
    return c;
  });
  // One cross for every 9000 pixels, rounded down: 11 for 320 x 320.
  AddBrightStars(picture, seed, width * height / 9000);
  return picture;
}

Bitmap MakeBackground() {
  return MakeBackdrop(320, 320, 2024, 0.006);
}

}  // namespace dravik::art
