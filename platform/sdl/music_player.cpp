#include "platform/sdl/music_player.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <malloc.h>

#include <algorithm>
#include <future>
#include <vector>

namespace dravik {

namespace {

constexpr int kStereo = 2;
// Blocks rendered between two looks at the queue: a request waits for at most this many.
constexpr int kBlocksPerTurn = 8;
// glibc's own first bound for a block that gets a mapping of its own.
constexpr int kLargeBlockBytes = 128 * 1024;
}  // namespace

MusicPlayer::MusicPlayer(int blockFrames) : blockFrames_(std::max(blockFrames, 1)) {
  worker_ = SDL_CreateThread(&MusicPlayer::RunWorker, "dravik-music", this);
}

MusicPlayer::~MusicPlayer() {
  // Whatever is queued is still carried out, and the music is let go on the worker before
  // the mixer it plays on closes.
  Post([this] { ReleaseNow(); });
  if (worker_ != nullptr) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    SDL_WaitThread(worker_, nullptr);
  }
}

void MusicPlayer::Load(std::filesystem::path file) {
  Post([this, file = std::move(file)] { LoadNow(file); });
}

void MusicPlayer::Play() {
  Post([this] { PlayNow(); });
}

void MusicPlayer::Rewind() {
  Post([this] {
    if (loaded_ && position_ != Position::AtStart) {
      std::lock_guard lock(playbackMutex_);
      playback_.running = false;
      playback_.cursor = 0;
      position_ = Position::AtStart;
    }
  });
}

void MusicPlayer::Stop() {
  Post([this] {
    if (position_ == Position::Running && StateNow() == MusicState::Playing) {
      std::lock_guard lock(playbackMutex_);
      playback_.running = false;
      position_ = Position::Paused;
    }
  });
}

void MusicPlayer::Release() {
  Post([this] { ReleaseNow(); });
}

void MusicPlayer::WaitUntilRendered() {
  while (true) {
    std::promise<bool> answer;
    std::future<bool> rendering = answer.get_future();
    Post([this, &answer] { answer.set_value(rendering_ != nullptr); });
    if (!rendering.get()) {
      return;
    }
    SDL_Delay(10);
  }
}

MusicState MusicPlayer::Query() {
  std::promise<MusicState> answer;
  std::future<MusicState> state = answer.get_future();
  Post([this, &answer] { answer.set_value(StateNow()); });
  return state.get();
}

void MusicPlayer::Post(std::function<void()> job) {
  if (worker_ == nullptr) {
    job();
    // Without a worker the piece is rendered whole before the request returns.
    while (rendering_ != nullptr) {
      RenderSome();
    }
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

int MusicPlayer::RunWorker(void* self) {
  static_cast<MusicPlayer*>(self)->Run();
  return 0;
}

void MusicPlayer::Run() {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      // The renderer is the worker's own: only this thread reads it.
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty() || rendering_ != nullptr; });
      if (!jobs_.empty()) {
        job = std::move(jobs_.front());
        jobs_.pop_front();
      } else if (stopping_) {
        return;  // stopping, with nothing left to do
      }
    }
    if (job) {
      job();
    } else {
      RenderSome();
    }
  }
}

void MusicPlayer::LoadNow(const std::filesystem::path& file) {
  ReleaseNow();
  loaded_ = true;
  position_ = Position::AtStart;
  int rate = 0;
  std::uint16_t format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS ||
      channels != kStereo) {
    return;  // silent
  }
  // The piece is rendered by one synthesiser after another. Once the first has let go of a
  // large block (its soundfont's samples), malloc would take the next one's from the heap,
  // where what is freed may stay resident; a fixed bound keeps every large block in a
  // mapping of its own, given back whole when it is freed.
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
  rendering_ = PieceRendering::Open(file, rate, blockFrames_);
  if (rendering_ == nullptr) {
    return;  // silent
  }
  Mix_HookMusic(&MusicPlayer::FeedMixer, this);
  hooked_ = true;
}

void MusicPlayer::RenderSome() {
  if (!rendering_->RenderSome(kBlocksPerTurn)) {
    FinishRendering();
  }
}

// The whole piece is there: it is kept compact and handed to the mixer.
void MusicPlayer::FinishRendering() {
  tape_ = std::make_unique<CompactPiece>(rendering_->Finish());
  rendering_.reset();
  {
    std::lock_guard lock(playbackMutex_);
    playback_.tape = tape_.get();
  }
  // The synthesiser's and the rendering's memory goes back to the system: from here on the
  // piece is all the music holds.
  malloc_trim(0);
}

void MusicPlayer::PlayNow() {
  if (!loaded_) {
    return;
  }
  if (position_ == Position::AtStart) {
    std::lock_guard lock(playbackMutex_);
    playback_.cursor = 0;
    playback_.running = true;
    position_ = Position::Running;
  } else if (position_ == Position::Paused) {
    std::lock_guard lock(playbackMutex_);
    playback_.running = true;
    position_ = Position::Running;
  }
  // Running, or finished: playing on from the end plays nothing.
}

void MusicPlayer::ReleaseNow() {
  if (hooked_) {
    // Returns once the mixer is out of FeedMixer and will not call it again.
    Mix_HookMusic(nullptr, nullptr);
    hooked_ = false;
  }
  {
    std::lock_guard lock(playbackMutex_);
    playback_ = Playback{};
  }
  rendering_.reset();
  tape_.reset();
  loaded_ = false;
  position_ = Position::AtStart;
}

MusicState MusicPlayer::StateNow() {
  if (!loaded_) {
    return MusicState::Closed;
  }
  if (position_ != Position::Running) {
    return MusicState::Open;
  }
  // Only a piece that plays can end; a silent one (no mixer, no synthesiser, not rendered
  // yet) stays Playing.
  if (tape_ != nullptr) {
    std::lock_guard lock(playbackMutex_);
    if (playback_.cursor >= tape_->frames()) {
      return MusicState::Finished;
    }
  }
  return MusicState::Playing;
}

// On the mixer's thread. The stream holds silence; the music goes in first, at full volume,
// and the cues are mixed over it.
void MusicPlayer::FeedMixer(void* self, std::uint8_t* stream, int length) {
  auto* player = static_cast<MusicPlayer*>(self);
  std::lock_guard lock(player->playbackMutex_);
  Playback& playback = player->playback_;
  if (playback.tape == nullptr || !playback.running || length <= 0) {
    return;
  }
  const std::size_t frames = static_cast<std::size_t>(length) / (sizeof(std::int16_t) * kStereo);
  // SDL hands out its buffers aligned for any sample type.
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  playback.cursor += playback.tape->Read(playback.cursor, samples, frames);
}

}  // namespace dravik
