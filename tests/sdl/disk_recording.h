#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sdl/output_probe.h"
#include "platform/sdl/sdl_audio.h"
#include "tests/sdl/scratch_folder.h"

namespace dravik {

inline constexpr int kRecordingRate = 44100;

// What came out of the device: the left channel, as fractions of full scale.
struct Recording {
  std::vector<double> samples;

  std::size_t size() const { return samples.size(); }
  // Frames from `from` on (to the end, or to `to`) whose level reaches `level`.
  std::size_t CountAtLeast(double level, std::size_t from = 0, std::size_t to = SIZE_MAX) const;
  // The last frame whose level reaches `level`, or none.
  std::ptrdiff_t LastAtLeast(double level) const;
  double PeakFrom(std::size_t from, std::size_t to = SIZE_MAX) const;
};

std::size_t Frames(std::chrono::milliseconds time);

// An SdlAudio on SDL's disk driver, writing to a file in its own scratch folder, which is also
// the folder its sound files are looked up in. Finish() closes the device and reads back
// everything it played.
class DiskSession {
 public:
  // `writeDelay`: the disk driver's pause after each buffer; 0 lets it run as fast as it can.
  explicit DiskSession(std::vector<std::filesystem::path> extraFolders = {},
                       std::optional<std::chrono::milliseconds> writeDelay = std::nullopt);
  ~DiskSession();

  ScratchFolder& folder() { return folder_; }
  SdlAudio& audio() { return *audio_; }
  // Frames handed to the device so far: a mark to compare the recording with.
  std::size_t Mark() const;
  // Waits until at least `time` of output has gone to the device since the call.
  void Play(std::chrono::milliseconds time);
  Recording Finish();

 private:
  ScratchFolder folder_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<OutputProbe> probe_;
};

// A wave of one level: a square wave at 441 Hz of `level` for `time`, 44100 Hz mono.
std::vector<std::uint8_t> SquareWave(double level, std::chrono::milliseconds time);

}  // namespace dravik
