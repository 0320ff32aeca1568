#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dravik {

// Levels as fractions of full scale.
double MeasurePeak(const std::vector<double>& samples);
double MeasureRms(const std::vector<double>& samples);

// The RMS of the loudest stretch of `windowFrames` frames (windows overlap by three quarters);
// the whole sound when it is shorter. This is what the ear takes for a short sound's loudness,
// where the RMS of the whole file would count a long quiet tail against it.
double MeasureLoudestRms(const std::vector<double>& samples, std::size_t windowFrames);

// Scales the samples so that their loudest RMS over `windowFrames` is `targetRms`.
void ScaleToLoudestRms(std::vector<double>& samples, std::size_t windowFrames, double targetRms);

// 16-bit samples, rounded to nearest and held within +-32767.
std::vector<std::int16_t> ToPcm16(const std::vector<double>& samples);

}  // namespace dravik
