#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sdl/compact_piece.h"
#include "platform/sdl/midi_renderer.h"

namespace dravik {

// A MIDI piece being rendered whole, a few blocks at a time, into a CompactPiece, brought
// below full scale: a loud soundfont (FluidR3 at the mixer's gain) would otherwise clip. It
// is rendered twice, by two synthesisers that make the same samples: the first time only for
// its loudest sample, the second time coded as it comes at the gain that follows, so that no
// more than a block of it is ever held uncoded.
class PieceRendering {
 public:
  // The loudest the rendered piece comes out, as a share of full scale.
  static constexpr float kCeiling = 0.89f;

  // Nothing to render (no soundfont, a file the synthesiser cannot read): null.
  static std::unique_ptr<PieceRendering> Open(const std::filesystem::path& file, int sampleRate,
                                              int blockFrames);

  // Renders up to `blocks` more blocks; false once the piece has been rendered both times.
  bool RenderSome(int blocks);
  // The loudest sample, as the synthesiser made it (1.0 is full scale): the whole piece's
  // once the first rendering is over.
  float peak() const { return peak_; }
  // The piece, as much of it as has been coded; the rendering is used up.
  CompactPiece Finish();

 private:
  PieceRendering(std::unique_ptr<MidiRenderer> renderer, std::filesystem::path file,
                 int sampleRate, int blockFrames);
  bool Measure(int blocks);
  bool Code(int blocks);

  std::unique_ptr<MidiRenderer> renderer_;
  std::filesystem::path file_;
  int sampleRate_;
  std::size_t blockFrames_;
  std::size_t mostFrames_;
  std::vector<float> block_;            // left and right interleaved
  std::vector<std::int16_t> samples_;   // the same, scaled
  std::size_t frames_ = 0;              // of the whole piece, once measured
  std::size_t coded_ = 0;
  bool measured_ = false;
  float peak_ = 0;
  float gain_ = 1;
  CompactPiece::Encoder encoder_;
};

}  // namespace dravik
