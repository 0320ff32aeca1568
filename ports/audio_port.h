#pragma once

#include <string_view>

namespace dravik {

// Sound as the program asks for it. Nothing here waits for a sound to finish.
class AudioPort {
 public:
  virtual ~AudioPort() = default;
  // Starts the wave file and returns at once; it cuts off the cue still sounding. A file
  // that cannot be found plays the program's default sound instead.
  virtual void PlayWave(std::string_view fileName) = 0;
  // One music command string ("open dravik2.mid alias music", "play music notify", ...).
  // Returns 0 when the device carried it out, an error code otherwise.
  virtual int SendMusicCommand(std::string_view command) = 0;
};

}  // namespace dravik
