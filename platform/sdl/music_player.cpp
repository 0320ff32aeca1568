#include "platform/sdl/music_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <future>

namespace dravik {

MusicPlayer::MusicPlayer(bool audible) : audible_(audible) {
  worker_ = SDL_CreateThread(&MusicPlayer::RunWorker, "dravik-music", this);
}

MusicPlayer::~MusicPlayer() {
  // Whatever is queued is still carried out, and the file is freed on the worker before the
  // mixer it belongs to closes.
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
    // The MIDI synthesiser has no way back to the start (halting it only pauses it where it
    // is), so a piece that has begun is loaded afresh.
    if (loaded_ && position_ != Position::AtStart) {
      const std::filesystem::path file = file_;
      LoadNow(file);
    }
  });
}

void MusicPlayer::Stop() {
  Post([this] {
    if (position_ == Position::Running && StateNow() == MusicState::Playing) {
      if (music_ != nullptr) {
        Mix_PauseMusic();
      }
      position_ = Position::Paused;
    }
  });
}

void MusicPlayer::Release() {
  Post([this] { ReleaseNow(); });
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
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) {
        return;  // stopping, with nothing left to do
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

void MusicPlayer::LoadNow(const std::filesystem::path& file) {
  ReleaseNow();
  file_ = file;
  loaded_ = true;
  position_ = Position::AtStart;
  if (audible_) {
    music_ = Mix_LoadMUS(file.c_str());
  }
}

void MusicPlayer::PlayNow() {
  if (!loaded_) {
    return;
  }
  if (position_ == Position::AtStart) {
    if (music_ != nullptr) {
      Mix_PlayMusic(music_, 0);  // 0: once through, no repeat
      Mix_ResumeMusic();         // in case a stop left the mixer paused
    }
    position_ = Position::Running;
  } else if (position_ == Position::Paused) {
    if (music_ != nullptr) {
      Mix_ResumeMusic();
    }
    position_ = Position::Running;
  }
  // Running, or finished: playing on from the end plays nothing.
}

void MusicPlayer::HaltNow() {
  if (music_ != nullptr) {
    Mix_HaltMusic();
    Mix_ResumeMusic();
  }
}

void MusicPlayer::ReleaseNow() {
  HaltNow();
  if (music_ != nullptr) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  loaded_ = false;
  position_ = Position::AtStart;
}

MusicState MusicPlayer::StateNow() const {
  if (!loaded_) {
    return MusicState::Closed;
  }
  if (position_ != Position::Running) {
    return MusicState::Open;
  }
  // Only a piece that plays can end; a silent one (no mixer, no synthesiser) stays Playing.
  if (music_ != nullptr && Mix_PlayingMusic() == 0) {
    return MusicState::Finished;
  }
  return MusicState::Playing;
}

}  // namespace dravik
