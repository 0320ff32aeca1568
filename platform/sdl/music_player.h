#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/sdl/music_state.h"

typedef struct _Mix_Music Mix_Music;

namespace dravik {

// Plays one MIDI file on a thread of its own, so that loading the synthesiser and its
// soundfont never holds up the game's thread: every request is queued and returns at once,
// and the worker carries them out in order. Without an audible mixer the requests still move
// the player through its states in silence.
class MusicPlayer {
 public:
  explicit MusicPlayer(bool audible);
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  void Load(std::filesystem::path file);  // loaded at the start, not playing
  void Play();     // from where it stands to the end, once; nothing at the end
  void Rewind();   // halts; the next Play starts at the beginning
  void Stop();     // halts where it stands; the next Play goes on from there
  void Release();  // halts and frees the file

  // Waits until every request before it is done, then tells where the music stands.
  MusicState Query();

 private:
  enum class Position { AtStart, Paused, Running };

  void Post(std::function<void()> job);
  void Run(std::stop_token stop);
  void LoadNow(const std::filesystem::path& file);
  void PlayNow();
  void HaltNow();
  void ReleaseNow();
  MusicState StateNow() const;

  const bool audible_;
  // Touched by the worker only.
  bool loaded_ = false;
  std::filesystem::path file_;
  Mix_Music* music_ = nullptr;  // null when loaded but not decodable: silent
  Position position_ = Position::AtStart;

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::function<void()>> jobs_;
  std::jthread worker_;  // last, so it starts after and stops before the rest
};

}  // namespace dravik
