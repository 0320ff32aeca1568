#pragma once

#include <cmath>

namespace dravik {

// Sine and exponential from plain arithmetic, so that the generated files come out byte for
// byte the same whatever the C library or the optimiser does with std::sin and std::exp.

// sin(2 pi turns).
inline double SineOfTurns(double turns) {
  double t = turns - std::floor(turns);  // 0 <= t < 1
  double sign = 1.0;
  if (t >= 0.5) {
    t -= 0.5;
    sign = -1.0;
  }
  if (t > 0.25) {
    t = 0.5 - t;  // sin(pi - x) = sin(x)
  }
  const double x = t * 6.283185307179586;
  const double x2 = x * x;
  double term = x;
  double sum = x;
  for (int n = 1; n <= 7; ++n) {
    term *= -x2 / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sign * sum;
}

inline double SteadyExp(double x) {
  constexpr double kLn2 = 0.6931471805599453;
  const double k = std::round(x / kLn2);
  const double r = x - k * kLn2;  // |r| <= ln 2 / 2
  double term = 1.0;
  double sum = 1.0;
  for (int n = 1; n <= 12; ++n) {
    term *= r / n;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(k));
}

}  // namespace dravik
