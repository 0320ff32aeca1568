#include "platform/sdl/piece_rendering.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dravik {
namespace {

constexpr std::size_t kStereo = 2;
// A longer piece is cut after this many whole blocks of up to 65536 frames each (about 12
// minutes at 44100 Hz).
constexpr std::size_t kPieceFrames = 65536;
// A longer piece is cut here (about 12 minutes at 44100 Hz).
constexpr std::size_t kMostPieces = 512;

std::size_t MostFrames(std::size_t blockFrames) {
  return kMostPieces * (kPieceFrames / blockFrames) * blockFrames;
}

// A full-scale float as a 16-bit sample, scaled by `gain`.
std::int16_t ToSample(float value, float gain) {
  const float scaled = std::clamp(value * gain * 32768.0f, -32768.0f, 32767.0f);
  return static_cast<std::int16_t>(std::lrint(scaled));
}

}  // namespace

std::unique_ptr<PieceRendering> PieceRendering::Open(const std::filesystem::path& file,
                                                     int sampleRate, int blockFrames) {
  auto renderer = MidiRenderer::Open(file, sampleRate, blockFrames);
  if (renderer == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<PieceRendering>(
      new PieceRendering(std::move(renderer), file, sampleRate, blockFrames));
}

PieceRendering::PieceRendering(std::unique_ptr<MidiRenderer> renderer, std::filesystem::path file,
                               int sampleRate, int blockFrames)
    : renderer_(std::move(renderer)),
      file_(std::move(file)),
      sampleRate_(sampleRate),
      blockFrames_(static_cast<std::size_t>(blockFrames)),
      mostFrames_(MostFrames(blockFrames_)),
      block_(blockFrames_ * kStereo),
      samples_(blockFrames_ * kStereo) {}

bool PieceRendering::RenderSome(int blocks) {
  if (renderer_ == nullptr) {
    return false;
  }
  return measured_ ? Code(blocks) : Measure(blocks);
}

// The first time through: how long the piece is, and how loud.
bool PieceRendering::Measure(int blocks) {
  for (int turn = 0; turn < blocks; ++turn) {
    if (frames_ == mostFrames_ || !renderer_->RenderBlock(block_.data())) {
      measured_ = true;
      gain_ = peak_ > kCeiling ? kCeiling / peak_ : 1.0f;
      // The synthesiser and its soundfont are let go before the second one is made.
      renderer_.reset();
      renderer_ = MidiRenderer::Open(file_, sampleRate_, static_cast<int>(blockFrames_));
      encoder_ = CompactPiece::Encoder(frames_);
      return renderer_ != nullptr;
    }
    frames_ += blockFrames_;
    for (const float value : block_) {
      peak_ = std::max(peak_, std::fabs(value));
    }
  }
  return true;
}

// The second time through: the same blocks, coded at the gain the first one found.
bool PieceRendering::Code(int blocks) {
  for (int turn = 0; turn < blocks; ++turn) {
    if (coded_ == frames_ || !renderer_->RenderBlock(block_.data())) {
      renderer_.reset();
      return false;
    }
    std::transform(block_.begin(), block_.end(), samples_.begin(),
                   [this](float value) { return ToSample(value, gain_); });
    encoder_.Append(samples_.data(), blockFrames_);
    coded_ += blockFrames_;
  }
  return true;
}

CompactPiece PieceRendering::Finish() {
  renderer_.reset();
  return encoder_.Finish();
}

}  // namespace dravik
