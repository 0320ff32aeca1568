/*
 * Lets a test measure what was played: SDL's disk driver writes the output to a file, which is
 * read back as a Recording. A DiskSession first points SDL at that file through the environment,
 * then opens the audio, then attaches a probe that counts frames. Play waits on that count, and
 * Finish closes everything before it reads the file. Finish comes last, because it leaves audio_
 * empty and audio() must not be used after it.
 */
#include "tests/sdl/disk_recording.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/sdl/wave_file.h"

namespace dravik {

std::size_t Recording::CountAtLeast(double level, std::size_t from, std::size_t to) const {
  to = std::min(to, samples.size());
  std::size_t count = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (std::fabs(samples[i]) >= level) {
      ++count;
    }
  }
  return count;
}

// Counts down with i one above the index looked at, so the unsigned counter stops at 0 without
// wrapping. The result is -1 when no sample reaches the level.
std::ptrdiff_t Recording::LastAtLeast(double level) const {
  for (std::size_t i = samples.size(); i > 0; --i) {
    if (std::fabs(samples[i - 1]) >= level) {
      return static_cast<std::ptrdiff_t>(i - 1);
    }
  }
  return -1;
}

double Recording::PeakFrom(std::size_t from, std::size_t to) const {
  to = std::min(to, samples.size());
  double peak = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    peak = std::max(peak, std::fabs(samples[i]));
  }
  return peak;
}

// Multiplies before dividing to keep the fraction of a second: 100 ms gives 100 * 44100 / 1000 =
// 4410 frames.
std::size_t Frames(std::chrono::milliseconds time) {
  return static_cast<std::size_t>(time.count()) * kRecordingRate / 1000;
}

DiskSession::DiskSession(std::vector<std::filesystem::path> extraFolders,
                         std::optional<std::chrono::milliseconds> writeDelay) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  // The environment outlives a session, so a delay set by an earlier one would carry over here if
  // it were not removed.
  if (writeDelay) {
    setenv("SDL_DISKAUDIODELAY", std::to_string(writeDelay->count()).c_str(), 1);
  } else {
    unsetenv("SDL_DISKAUDIODELAY");  // the driver's own: one buffer's time, real time
  }
  setenv("SDL_DISKAUDIOFILE", (folder_.path() / "output.raw").c_str(), 1);
  std::vector<std::filesystem::path> folders{folder_.path()};
  folders.insert(folders.end(), extraFolders.begin(), extraFolders.end());
  audio_ = std::make_unique<SdlAudio>(SdlAudioOptions{folders, kRecordingRate, 512});
  if (audio_->IsAudible()) {
    probe_ = std::make_unique<OutputProbe>();
  }
}

DiskSession::~DiskSession() {
  probe_.reset();
  audio_.reset();
}

std::size_t DiskSession::Mark() const {
  return probe_ ? static_cast<std::size_t>(probe_->FramesMixed()) : 0;
}

void DiskSession::Play(std::chrono::milliseconds time) {
  // Without a probe Mark stays at 0, and the loop below would never end.
  if (!probe_) {
    std::this_thread::sleep_for(time);
    return;
  }
  // The disk driver keeps roughly to real time; waiting on the frames themselves keeps the
  // tests right on a slow or busy machine too.
  const std::size_t until = Mark() + Frames(time);
  while (Mark() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

Recording DiskSession::Finish() {
  probe_.reset();
  audio_.reset();  // closing the device flushes the file
  const std::vector<std::uint8_t> bytes = ReadBytes(folder_.path() / "output.raw");
  Recording recording;
  recording.samples.reserve(bytes.size() / 4);
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {  // left sample of each frame
    // The low byte comes first, and the cast restores the sign: bytes 00 C0 make 0xC000, which
    // becomes -16384 and then -0.5.
    const auto raw = static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8));
    recording.samples.push_back(raw / 32768.0);
  }
  return recording;
}

std::vector<std::uint8_t> SquareWave(double level, std::chrono::milliseconds time) {
  const auto value = static_cast<std::int16_t>(std::lround(level * 32768.0));
  std::vector<std::int16_t> samples(Frames(time));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The sign flips every 50 samples, so a period is 100 samples and 44100 / 100 gives 441 Hz.
    samples[i] = (i / 50) % 2 == 0 ? value : static_cast<std::int16_t>(-value);
  }
  return EncodeWave(samples, kRecordingRate);
}

}  // namespace dravik
