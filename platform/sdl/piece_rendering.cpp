/*
 * Collects a synthesiser's output as float pieces and turns them into one compact 16-bit piece.
 * Open makes the renderer, RenderSome is called until it returns false, and Finish then applies a
 * single gain to everything. The gain has to wait for the end, because it depends on the loudest
 * sample of the whole piece.
 */
#include "platform/sdl/piece_rendering.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dravik {
namespace {

constexpr std::size_t kStereo = 2;
// Frames kept in one piece of what is being rendered: the pieces never move.
constexpr std::size_t kPieceFrames = 65536;
// A longer piece is cut here (about 12 minutes at 44100 Hz).
constexpr std::size_t kMostPieces = 512;

// Full-scale floats to 16-bit samples, scaled by `gain`.
std::vector<std::int16_t> ToSamples(const std::vector<std::vector<float>>& pieces, float gain) {
  std::size_t count = 0;
  for (const auto& piece : pieces) {
    count += piece.size();
  }
  std::vector<std::int16_t> samples;
  samples.reserve(count);
  for (const auto& piece : pieces) {
    for (float value : piece) {
      // The upper bound is 32767 because full scale, 1.0 * 32768, would not fit in 16 bits.
      const float scaled = std::clamp(value * gain * 32768.0f, -32768.0f, 32767.0f);
      samples.push_back(static_cast<std::int16_t>(std::lrint(scaled)));
    }
  }
  return samples;
}

}  // namespace

std::unique_ptr<PieceRendering> PieceRendering::Open(const std::filesystem::path& file,
                                                     int sampleRate, int blockFrames) {
  auto renderer = MidiRenderer::Open(file, sampleRate, blockFrames);
  if (renderer == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<PieceRendering>(new PieceRendering(std::move(renderer)));
}

PieceRendering::PieceRendering(std::unique_ptr<MidiRenderer> renderer)
    : renderer_(std::move(renderer)) {}

bool PieceRendering::RenderSome(int blocks) {
  if (renderer_ == nullptr) {
    return false;
  }
  const std::size_t blockSamples = static_cast<std::size_t>(renderer_->blockFrames()) * kStereo;
  for (int turn = 0; turn < blocks; ++turn) {
    // A piece takes whole blocks only: at 512 frames a block, 128 of them fill its 131072 samples.
    if (pieces_.empty() || pieces_.back().size() + blockSamples > kPieceFrames * kStereo) {
      if (pieces_.size() == kMostPieces) {
        renderer_.reset();
        return false;
      }
      pieces_.emplace_back();
      pieces_.back().reserve(kPieceFrames * kStereo);
    }
    std::vector<float>& piece = pieces_.back();
    const std::size_t at = piece.size();
    // The block is rendered in place, so room is made first and taken back if the renderer has
    // nothing more.
    piece.resize(at + blockSamples);
    if (!renderer_->RenderBlock(piece.data() + at)) {
      piece.resize(at);
      renderer_.reset();  // the synthesiser and its soundfont are let go
      return false;
    }
    for (std::size_t i = at; i < piece.size(); ++i) {
      peak_ = std::max(peak_, std::fabs(piece[i]));
    }
  }
  return true;
}

CompactPiece PieceRendering::Finish() {
  renderer_.reset();
  // A peak of 1.78 gives a gain of 0.5; a piece peaking at 0.89 or less keeps its level, as quiet
  // ones are not raised.
  const float gain = peak_ > kCeiling ? kCeiling / peak_ : 1.0f;
  CompactPiece piece = CompactPiece::Encode(ToSamples(pieces_, gain));
  pieces_.clear();
  pieces_.shrink_to_fit();
  return piece;
}

}  // namespace dravik
