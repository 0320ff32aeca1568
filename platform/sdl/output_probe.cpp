/*
 * Hooks into SDL_mixer's post-mix stage to count the frames going out and to time the first loud
 * enough sample after arming. The hook runs on the audio thread while Arm and the getters are
 * called from elsewhere, so what they share is atomic. The rate and channel count are read from
 * the mixer before the hook is set, and stay fixed from then on.
 */
#include "platform/sdl/output_probe.h"

#include <SDL_mixer.h>

#include <cstdlib>

namespace dravik {

OutputProbe::OutputProbe() {
  Uint16 format = 0;
  Mix_QuerySpec(&rate_, &format, &channels_);
  Mix_SetPostMix(&OutputProbe::Observe, this);
}

OutputProbe::~OutputProbe() {
  Mix_SetPostMix(nullptr, nullptr);
}

void OutputProbe::Arm(double threshold) {
  heard_ = false;
  // Scaled to 16-bit units: 0.5 becomes 16384. Arming comes last, so the hook finds the new
  // threshold in place.
  threshold_ = static_cast<int>(threshold * 32768.0);
  armed_ = true;
}

OutputProbe::Clock::time_point OutputProbe::HeardAt() const {
  return Clock::time_point(Clock::duration(heardAt_.load()));
}

void OutputProbe::Observe(void* self, std::uint8_t* stream, int length) {
  auto* probe = static_cast<OutputProbe*>(self);
  // The mixer was opened for signed 16-bit samples.
  const auto frames =
      static_cast<std::uint64_t>(length) / 2 / static_cast<std::uint64_t>(probe->channels_);
  probe->Observe(reinterpret_cast<const std::int16_t*>(stream), frames);
}

void OutputProbe::Observe(const std::int16_t* samples, std::uint64_t frames) {
  const Clock::time_point now = Clock::now();
  if (armed_.load()) {
    const int threshold = threshold_.load();
    const auto channels = static_cast<std::uint64_t>(channels_);
    for (std::uint64_t frame = 0; frame < frames; ++frame) {
      // Only the first channel of each frame is compared.
      if (std::abs(samples[frame * channels]) >= threshold) {
        const auto offset = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(frame) / rate_));
        // Stored before heard_ is set, so a caller that sees HasHeard() return true gets the
        // matching time.
        heardAt_ = (now + offset).time_since_epoch().count();
        armed_ = false;
        heard_ = true;
        break;
      }
    }
  }
  framesMixed_ += frames;
}

}  // namespace dravik
