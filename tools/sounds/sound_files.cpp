/*
 * Builds every sound file in memory: each cue is synthesised, levelled and encoded as a wave,
 * while the piece goes to the MIDI encoder unlevelled.
 */
#include "tools/sounds/sound_files.h"

#include "tools/sounds/loudness.h"
#include "tools/sounds/midi_file.h"
#include "tools/sounds/piece.h"
#include "tools/sounds/sound_effects.h"
#include "platform/sdl/wave_file.h"

namespace dravik {
namespace {

std::vector<std::uint8_t> LevelledWave(std::vector<double> samples) {
  // Scales the by-value copy in place, before the 16-bit conversion, so the gain never multiplies
  // rounding error.
  ScaleToLoudestRms(samples, kCueLoudnessWindow, kCueRms);
  return EncodeWave(ToPcm16(samples), kEffectRate);
}

}  // namespace

std::vector<GeneratedFile> MakeSoundFiles() {
  return {
      {"Boom.wav", LevelledWave(MakeBoom())},
      {"Pop.wav", LevelledWave(MakePop())},
      {"Swish.wav", LevelledWave(MakeSwish())},
      {"dravik2.mid", EncodeMidi(ComposePiece(), kPieceDivision)},
  };
}

}  // namespace dravik
