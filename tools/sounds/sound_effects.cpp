#include "tools/sounds/sound_effects.h"

#include <algorithm>
#include <cstddef>

#include "tools/sounds/noise_source.h"
#include "tools/sounds/steady_math.h"

namespace dravik {
namespace {

constexpr double kRate = kEffectRate;

std::size_t FrameCount(double seconds) {
  return static_cast<std::size_t>(seconds * kRate);
}

// Raised-cosine ramps over the first and last `seconds`, so the wave starts and ends at rest.
void ApplyFades(std::vector<double>& samples, double fadeIn, double fadeOut) {
  const std::size_t inFrames = std::max<std::size_t>(1, FrameCount(fadeIn));
  const std::size_t outFrames = std::max<std::size_t>(1, FrameCount(fadeOut));
  const std::size_t n = samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    double gain = 1.0;
    if (i < inFrames) {
      gain = 0.5 -
             0.5 * SineOfTurns(0.25 + 0.5 * static_cast<double>(i) / static_cast<double>(inFrames));
    }
    const std::size_t fromEnd = n - 1 - i;
    if (fromEnd < outFrames) {
      gain *= 0.5 - 0.5 * SineOfTurns(0.25 + 0.5 * static_cast<double>(fromEnd) /
                                                 static_cast<double>(outFrames));
    }
    samples[i] *= gain;
  }
}

// Coefficient of a one-pole low-pass filter at `cutoff` hertz.
double LowPassCoefficient(double cutoff) {
  return 1.0 - SteadyExp(-6.283185307179586 * cutoff / kRate);
}

}  // namespace

std::vector<double> MakeBoom() {
  std::vector<double> samples(FrameCount(0.8));
  NoiseSource noise;
  double low1 = 0.0;
  double low2 = 0.0;
  double thumpPhase = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The burst darkens as it dies: the cutoff falls from about 4 kHz to 150 Hz.
    const double cutoff = 150.0 + 3850.0 * SteadyExp(-t / 0.12);
    const double a = LowPassCoefficient(cutoff);
    low1 += a * (DrawNoise(noise) - low1);
    low2 += a * (low1 - low2);
    const double burst = low2 * 2.2 * SteadyExp(-t / 0.22);
    // The thump: a sine whose pitch drops from 120 Hz to 38 Hz.
    const double pitch = 38.0 + 82.0 * SteadyExp(-t / 0.07);
    thumpPhase += pitch / kRate;
    const double thump = 0.9 * SineOfTurns(thumpPhase) * SteadyExp(-t / 0.18);
    samples[i] = burst + thump;
  }
  ApplyFades(samples, 0.002, 0.12);
  return samples;
}

std::vector<double> MakePop() {
  std::vector<double> samples(FrameCount(0.15));
  double phase = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A quick upward chirp, 500 Hz to 1500 Hz within the first 40 ms, with a soft octave.
    const double pitch = 1500.0 - 1000.0 * SteadyExp(-t / 0.015);
    phase += pitch / kRate;
    const double tone = SineOfTurns(phase) + 0.3 * SineOfTurns(2.0 * phase);
    samples[i] = tone * SteadyExp(-t / 0.045);
  }
  ApplyFades(samples, 0.003, 0.03);
  return samples;
}

std::vector<double> MakeSwish() {
  std::vector<double> samples(FrameCount(0.3));
  NoiseSource noise{0x9E3779B9u};
  double low = 0.0;
  double band = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double progress = t / 0.3;
    // A state-variable band-pass whose centre sweeps from 400 Hz up to 6 kHz.
    const double centre = 400.0 * SteadyExp(progress * 2.70805);  // ln(15)
    const double f = 2.0 * SineOfTurns(0.5 * centre / kRate);
    constexpr double kDamping = 0.5;
    const double high = DrawNoise(noise) - low - kDamping * band;
    band += f * high;
    low += f * band;
    // Swells in and out: the loudest point lies a little before the middle.
    const double swell = SineOfTurns(0.5 * std::min(1.0, progress * 1.1));
    samples[i] = band * swell * swell;
  }
  ApplyFades(samples, 0.01, 0.04);
  return samples;
}

}  // namespace dravik
