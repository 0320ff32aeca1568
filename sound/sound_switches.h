#pragma once

#include <cstdint>

namespace dravik {

// 0 is off, any other value on. A switch nobody toggles keeps the value it was loaded with.
struct SoundSwitches {
  std::int32_t musicOn = 0;
  std::int32_t soundOn = 0;
};

}  // namespace dravik
