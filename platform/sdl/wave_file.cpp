/*
 * Builds a whole WAVE file in memory: a 44-byte header, then two bytes for each sample.
 */
#include "platform/sdl/wave_file.h"

#include "platform/sdl/byte_writer.h"

namespace dravik {

std::vector<std::uint8_t> EncodeWave(const std::vector<std::int16_t>& samples, int sampleRate) {
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + dataSize);
  AppendText(bytes, "RIFF");
  // This size leaves out the RIFF tag and itself: 4 bytes for WAVE, 24 for the fmt chunk and 8 for
  // the data header. With 100 samples, dataSize is 200, this field 236 and the file 244 bytes.
  AppendLittle(bytes, 36 + dataSize, 4);
  AppendText(bytes, "WAVE");
  AppendText(bytes, "fmt ");
  AppendLittle(bytes, 16, 4);
  AppendLittle(bytes, 1, 2);         // PCM
  AppendLittle(bytes, 1, 2);         // mono
  AppendLittle(bytes, rate, 4);      // frames per second
  AppendLittle(bytes, rate * 2, 4);  // bytes per second
  AppendLittle(bytes, 2, 2);         // bytes per frame
  AppendLittle(bytes, 16, 2);        // bits per sample
  AppendText(bytes, "data");
  AppendLittle(bytes, dataSize, 4);
  for (std::int16_t sample : samples) {
    // The cast keeps the bit pattern: -2 goes out as 0xFFFE.
    AppendLittle(bytes, static_cast<std::uint16_t>(sample), 2);
  }
  return bytes;
}

}  // namespace dravik
