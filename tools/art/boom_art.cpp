/*
 * Builds the explosion as a vertical strip of eight square frames. Frames 0 to 3 draw the rock and
 * the ship closing in, with a flash once they touch; frames 4 to 6 draw a fireball that grows
 * around the impact point; the last is blank. MakeBoomStrip makes one starry backdrop and hands it
 * to every drawn frame, so the stars stay still from frame to frame while they can be seen.
 */
#include "tools/art/boom_art.h"

#include <array>
#include <cmath>
#include <numbers>

#include "render/raster.h"
#include "tools/art/backdrop_art.h"
#include "tools/art/colour.h"
#include "tools/art/noise.h"
#include "tools/art/rock_art.h"
#include "tools/art/shading.h"
#include "tools/art/ship_art.h"
#include "tools/art/sprite_renderer.h"

namespace dravik::art {

namespace {

constexpr int kFrame = 160;
constexpr std::uint32_t kBoomSeed = 4711;
constexpr double kImpactX = 82;
constexpr double kImpactY = 80;

struct Approach {
  double shipX, shipY, rockX, rockY;
  double flash;  // radius of the flash where they touch; 0 for none
};

// The rock closes in from the upper right on a ship heading right into it.
constexpr std::array<Approach, 4> kApproach = {
    {{34, 90, 132, 58, 0}, {44, 87, 120, 65, 0}, {52, 85, 109, 71, 5}, {58, 84, 101, 75, 14}}};

// The shader works in frame coordinates and the sprite in its own cell, so each sample is shifted
// by the cell's corner. With centreX 34 and size 66, left is 1 and cell position 33 samples the
// shader at 34.
void DrawSprite(Bitmap& frame, const Shader& shader, double centreX, double centreY, int size) {
  const int left = static_cast<int>(std::lround(centreX)) - size / 2;
  const int top = static_cast<int>(std::lround(centreY)) - size / 2;
  SpritePair pair =
      RenderSprite(size, size, [&](double x, double y) { return shader(x + left, y + top); });
  Outline(pair, 0.55);
  Compose(frame, left, top, pair);
}

// A star-shaped flash of white and yellow with a few rays.
void DrawFlash(Bitmap& frame, double cx, double cy, double radius) {
  for (int y = 0; y < kFrame; ++y) {
    for (int x = 0; x < kFrame; ++x) {
      const double dx = x + 0.5 - cx;
      const double dy = y + 0.5 - cy;
      const double r = std::hypot(dx, dy);
      // Six rays around the circle: the reach swings between 0.30 and 1.0 of the radius, so a
      // radius of 14 gives 4.2 to 14.
      const double rays = 0.65 + 0.35 * std::cos(6 * std::atan2(dy, dx));
      const double reach = radius * rays;
      if (r < reach) {
        const Colour c = Mix(Colour{1, 1, 0.95}, Colour{1, 0.75, 0.2}, r / reach);
        frame.at(x, y) = Pack(c);
      }
    }
  }
}

Bitmap MeetingFrame(const Bitmap& space, const Approach& a) {
  Bitmap frame = space;
  // Drawing order is depth: the ship covers the rock, and the flash covers both.
  DrawSprite(frame, RockShader(a.rockX, a.rockY, 2.2), a.rockX, a.rockY, 82);
  DrawSprite(frame, ShipShader(0, a.shipX, a.shipY, 2.0), a.shipX, a.shipY, 66);
  if (a.flash > 0) {
    DrawFlash(frame, (a.shipX + a.rockX) / 2 + 6, (a.shipY + a.rockY) / 2, a.flash);
  }
  return frame;
}

struct Blast {
  double radius;  // of the fireball's ragged edge
  Colour core;
  Colour rim;
  Colour outside;  // beyond the edge: space only for the first blast frame
  bool spaceOutside;
};

// The last radius fills its frame: even at 0.82 of 150 the edge lies at 123, and the farthest
// corner is about 114 from the impact.
constexpr std::array<Blast, 3> kBlasts = {{
    {58, {1.00, 1.00, 0.80}, {1.00, 0.70, 0.10}, {}, true},
    {96, {1.00, 1.00, 0.86}, {1.00, 0.82, 0.30}, {0.55, 0.40, 0.20}, false},
    {150, {1.00, 1.00, 0.92}, {1.00, 0.96, 0.62}, {1.00, 0.95, 0.66}, false},
}};

// Bits of rock and hull flung out past the fireball's edge.
void DrawDebris(Bitmap& frame, double distance, std::uint32_t seed) {
  for (int i = 0; i < 26; ++i) {
    const double angle = 2 * std::numbers::pi * Hash01(i, 0, seed);
    // For the first blast the distance is 58 + 12 = 70, so bits land between 59.5 and 84 from the
    // impact. That can pass the frame's border, hence the bounds check on each pixel below.
    const double r = distance * (0.85 + 0.35 * Hash01(i, 1, seed));
    const int x = static_cast<int>(kImpactX + r * std::cos(angle));
    const int y = static_cast<int>(kImpactY + r * std::sin(angle));
    const Colour c = Hash01(i, 2, seed) < 0.6 ? Colour{0.55, 0.47, 0.38} : Colour{0.75, 0.78, 0.85};
    // Gives squares of 1 to 3 pixels; the top left pixel keeps the full colour and the others are
    // darkened.
    const int size = 1 + static_cast<int>(Hash01(i, 3, seed) * 2.5);
    for (int dy = 0; dy < size; ++dy) {
      for (int dx = 0; dx < size; ++dx) {
        if (x + dx >= 0 && y + dy >= 0 && x + dx < kFrame && y + dy < kFrame) {
          frame.at(x + dx, y + dy) = Pack(c * (dx + dy == 0 ? 1.0 : 0.7));
        }
      }
    }
  }
}

Bitmap BlastFrame(const Bitmap& space, const Blast& blast, std::uint32_t seed) {
  Bitmap frame = space;
  for (int y = 0; y < kFrame; ++y) {
    for (int x = 0; x < kFrame; ++x) {
      const double dx = x + 0.5 - kImpactX;
      const double dy = y + 0.5 - kImpactY;
      const double r = std::hypot(dx, dy);
      const double angle = std::atan2(dy, dx);
      // The noise is sampled along a circle, through the cosine and sine of the angle, so the edge
      // joins up where atan2 jumps from pi to -pi. Sampling by the angle itself would leave a seam
      // on the left.
      const double ragged =
          0.82 + 0.30 * FractalNoise(std::cos(angle) * 2.5 + 5, std::sin(angle) * 2.5 + 5, 3, seed);
      const double edge = blast.radius * ragged;
      const double swirl = FractalNoise(x / 9.0, y / 9.0, 3, seed + 3);
      if (r < edge) {
        // The swirl scales the blend by 0.8 to 1.2 for noise from 0 to 1, so t can pass 1 near the
        // edge and has to be clamped.
        const double t = SmoothStep(0.0, 1.0, r / edge) * (0.8 + 0.4 * swirl);
        frame.at(x, y) = Pack(Mix(blast.core, blast.rim, Clamp01(t)));
      } else if (!blast.spaceOutside) {
        frame.at(x, y) = Pack(Mix(blast.rim, blast.outside, SmoothStep(edge, edge + 40, r)));
      }
    }
  }
  if (blast.spaceOutside) {
    DrawDebris(frame, blast.radius + 12, seed + 5);
  }
  return frame;
}

}  // namespace

Bitmap MakeBoomStrip() {
  const Bitmap space = MakeBackdrop(kFrame, kFrame, 77, 0.008);
  // The white fill is what frame 7 shows, since nothing is placed there.
  Bitmap strip(kFrame, kFrame * 8, kWhite);
  const auto place = [&](const Bitmap& frame, int k) {
    BitBlt(&strip, 0, kFrame * k, kFrame, kFrame, &frame, 0, 0, RasterOp::SRCCOPY);
  };
  for (std::size_t k = 0; k < kApproach.size(); ++k) {
    place(MeetingFrame(space, kApproach[k]), static_cast<int>(k));
  }
  for (std::size_t k = 0; k < kBlasts.size(); ++k) {
    // Each blast has its own seed, so the ragged edge changes shape as it grows. The 4 is the
    // number of approach frames and has to follow the size of kApproach.
    place(BlastFrame(space, kBlasts[k], kBoomSeed + static_cast<std::uint32_t>(k)),
          4 + static_cast<int>(k));
  }
  // Frame 7 stays plain white, as the strip was made.
  return strip;
}

}  // namespace dravik::art
