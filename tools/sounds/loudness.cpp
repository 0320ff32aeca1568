/*
 * Measures the level of a sound held as doubles and scales it to a wanted loudness.
 * ScaleToLoudestRms takes its gain from MeasureLoudestRms, which falls back on MeasureRms for
 * short sounds. The gain takes no account of peaks, so one pushed past full scale is flattened in
 * ToPcm16.
 */
#include "tools/sounds/loudness.h"

#include <algorithm>
#include <cmath>

namespace dravik {

double MeasurePeak(const std::vector<double>& samples) {
  double peak = 0.0;
  for (double sample : samples) {
    peak = std::max(peak, std::fabs(sample));
  }
  return peak;
}

double MeasureRms(const std::vector<double>& samples) {
  if (samples.empty()) {
    return 0.0;
  }
  double sum = 0.0;
  for (double sample : samples) {
    sum += sample * sample;
  }
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

double MeasureLoudestRms(const std::vector<double>& samples, std::size_t windowFrames) {
  if (windowFrames == 0 || samples.size() <= windowFrames) {
    return MeasureRms(samples);
  }
  // At least 1, since a window under 4 frames would otherwise give a hop of 0 and an endless loop.
  const std::size_t hop = std::max<std::size_t>(1, windowFrames / 4);
  double loudest = 0.0;
  for (std::size_t start = 0; start + windowFrames <= samples.size(); start += hop) {
    double sum = 0.0;
    for (std::size_t i = start; i < start + windowFrames; ++i) {
      sum += samples[i] * samples[i];
    }
    loudest = std::max(loudest, sum);
  }
  return std::sqrt(loudest / static_cast<double>(windowFrames));
}

void ScaleToLoudestRms(std::vector<double>& samples, std::size_t windowFrames, double targetRms) {
  const double rms = MeasureLoudestRms(samples, windowFrames);
  // No gain can lift silence, and the division below needs a nonzero level.
  if (rms == 0.0) {
    return;
  }
  const double gain = targetRms / rms;
  for (double& sample : samples) {
    sample *= gain;
  }
}

std::vector<std::int16_t> ToPcm16(const std::vector<double>& samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (double sample : samples) {
    // Clamped before the cast, because converting an out-of-range double to an integer is
    // undefined.
    const double scaled = std::clamp(std::round(sample * 32767.0), -32767.0, 32767.0);
    pcm.push_back(static_cast<std::int16_t>(scaled));
  }
  return pcm;
}

}  // namespace dravik
