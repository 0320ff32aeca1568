#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sdl/compact_piece.h"
#include "platform/sdl/midi_renderer.h"

namespace dravik {

// A MIDI piece being rendered whole, a few blocks at a time, into a CompactPiece. Once it has
// all been rendered it is brought below full scale: a loud soundfont (FluidR3 at the mixer's
// gain) would otherwise clip.
class PieceRendering {
 public:
  // The loudest the rendered piece comes out, as a share of full scale.
  static constexpr float kCeiling = 0.89f;

  // Nothing to render (no soundfont, a file the synthesiser cannot read): null.
  static std::unique_ptr<PieceRendering> Open(const std::filesystem::path& file, int sampleRate,
                                              int blockFrames);

  // Renders up to `blocks` more blocks; false once the piece has ended.
  bool RenderSome(int blocks);
  // The loudest sample so far, as the synthesiser made it (1.0 is full scale).
  float peak() const { return peak_; }
  // The whole piece, brought below kCeiling; the rendering is used up.
  CompactPiece Finish();

 private:
  explicit PieceRendering(std::unique_ptr<MidiRenderer> renderer);

  std::unique_ptr<MidiRenderer> renderer_;
  std::vector<std::vector<float>> pieces_;  // what has been rendered, left and right interleaved
  float peak_ = 0;
};

}  // namespace dravik
