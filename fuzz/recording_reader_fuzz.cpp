// The recording reader on any bytes: it must answer with a recording or an error, never
// crash, hang or allocate beyond the largest recording. A recording it accepts must write
// back to the very same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "replay/recording_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = dravik::ReadRecording(bytes);
  if (const auto* recording = std::get_if<dravik::Recording>(&read)) {
    if (dravik::WriteRecording(*recording) != bytes) {
      std::abort();
    }
  }
  return 0;
}
