#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace dravik {

// Turns a MIDI file into 16-bit stereo samples with FluidSynth, set up as SDL_mixer sets it
// up to play the music itself (its soundfonts, the mixer's rate, its gain at full music
// volume, the same blocks of frames), so that the samples are the ones the mixer would play.
// Each soundfont is loaded cut down to what the piece's notes play (soundfont_subset.h),
// which sounds the same and holds a small part of a large soundfont.
class MidiRenderer {
 public:
  // Nothing to render (no soundfont, a file the synthesiser cannot read): null.
  static std::unique_ptr<MidiRenderer> Open(const std::filesystem::path& file, int sampleRate,
                                            int blockFrames);
  ~MidiRenderer();
  MidiRenderer(const MidiRenderer&) = delete;
  MidiRenderer& operator=(const MidiRenderer&) = delete;

  int blockFrames() const { return blockFrames_; }
  // Writes the next block of blockFrames() frames to `samples`, left and right interleaved.
  // False once the piece has ended (nothing written): the synthesiser counts it as ended a
  // little while after its last note, while that rings out.
  bool RenderBlock(std::int16_t* samples);
  // The same block as full-scale floats (1.0 is the largest 16-bit sample), not yet limited
  // to the 16-bit range: what lies beyond it would clip.
  bool RenderBlock(float* samples);

 private:
  struct Synthesiser;
  explicit MidiRenderer(std::unique_ptr<Synthesiser> synthesiser, int blockFrames);

  std::unique_ptr<Synthesiser> synthesiser_;
  int blockFrames_;
};

}  // namespace dravik
