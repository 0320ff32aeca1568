#include "tools/art/ship_art.h"

#include <cmath>
#include <numbers>

#include "tools/art/shading.h"

namespace dravik::art {

namespace {

constexpr Colour kHull{0.72, 0.76, 0.82};
constexpr Colour kRim{0.22, 0.42, 0.86};
constexpr Colour kNose{0.98, 0.80, 0.28};
constexpr Colour kGlass{0.12, 0.62, 0.90};
constexpr Colour kNozzle{0.34, 0.35, 0.42};
constexpr Colour kFlameHot{1.00, 0.95, 0.55};
constexpr Colour kFlameTip{1.00, 0.42, 0.08};

constexpr double kHullRadius = 10.0;
constexpr double kHullCentreU = -1.0;

// The ship in its own frame: u along the heading, v across it.
struct Frame {
  double cos;
  double sin;

  // Turns an offset of the ship's frame into one of the screen.
  void ToScreen(double du, double dv, double& dx, double& dy) const {
    dx = du * cos - dv * sin;
    dy = du * sin + dv * cos;
  }
};

Colour Lit(Colour base, Normal n, double shine) {
  const double light = 0.30 + 0.85 * Diffuse(n);
  return base * light + Colour{1, 1, 1} * (shine * Specular(n, 18));
}

Normal DomeAt(const Frame& frame, double du, double dv) {
  double dx = 0;
  double dy = 0;
  frame.ToScreen(du, dv, dx, dy);
  return DomeNormal(dx, dy);
}

std::optional<Colour> Cockpit(const Frame& frame, double u, double v) {
  const double a = (u - 0.8) / 3.8;
  const double b = v / 3.3;
  if (a * a + b * b > 1) {
    return std::nullopt;
  }
  return Lit(kGlass, DomeAt(frame, a * 0.9, b * 0.9), 0.9);
}

// A gold arrowhead from the cockpit to past the rim: the heading at a glance.
std::optional<Colour> Nose(const Frame& frame, double u, double v) {
  constexpr double kBase = 3.5;
  constexpr double kTip = 15.4;
  constexpr double kHalfWidth = 5.2;
  if (u < kBase || u > kTip || std::abs(v) > kHalfWidth * (kTip - u) / (kTip - kBase)) {
    return std::nullopt;
  }
  // A ridge down the middle: the side away from the light is darker.
  const Normal n = DomeAt(frame, 0.15, v > 0 ? 0.45 : -0.45);
  return Lit(kNose, n, 0.12);
}

std::optional<Colour> Hull(const Frame& frame, double u, double v) {
  const double du = u - kHullCentreU;
  const double r = std::hypot(du, v);
  if (r > kHullRadius) {
    return std::nullopt;
  }
  const Normal n = DomeAt(frame, du / (kHullRadius + 1.5), v / (kHullRadius + 1.5));
  // A blue band round the rim, and a thin seam inside it.
  Colour base = r > 7.8 ? kRim : kHull;
  if (r > 6.2 && r < 7.0) {
    base = base * 0.8;
  }
  return Lit(base, n, 0.45);
}

// Twin engines at the back, each with its flame.
std::optional<Colour> Exhaust(double u, double v) {
  constexpr double kNozzleFront = -9.0;
  constexpr double kNozzleBack = -12.2;
  constexpr double kFlameEnd = -15.8;
  for (const double side : {-1.0, 1.0}) {
    const double dv = std::abs(v - side * 4.2);
    if (u <= kNozzleFront && u >= kNozzleBack && dv <= 2.2) {
      return kNozzle * (dv > 1.3 ? 0.7 : 1.0);
    }
    if (u < kNozzleBack && u >= kFlameEnd) {
      const double t = (u - kFlameEnd) / (kNozzleBack - kFlameEnd);  // 1 at the nozzle
      if (dv <= 0.5 + 1.5 * t) {
        return Mix(kFlameTip, kFlameHot, t);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

Shader ShipShader(int facing, double centreX, double centreY, double scale) {
  const double angle = facing * std::numbers::pi / 4;
  const Frame frame{std::cos(angle), std::sin(angle)};
  return [=](double x, double y) -> std::optional<Colour> {
    const double dx = (x - centreX) / scale;
    const double dy = (y - centreY) / scale;
    const double u = dx * frame.cos + dy * frame.sin;
    const double v = -dx * frame.sin + dy * frame.cos;
    if (auto c = Cockpit(frame, u, v)) {
      return c;
    }
    if (auto c = Nose(frame, u, v)) {
      return c;
    }
    if (auto c = Hull(frame, u, v)) {
      return c;
    }
    return Exhaust(u, v);
  };
}

SpritePair MakeShip(int facing) {
  SpritePair ship = RenderSprite(32, 32, ShipShader(facing, 16, 16, 1.0));
  Outline(ship, 0.55);
  return ship;
}

}  // namespace dravik::art
