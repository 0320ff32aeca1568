#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>

#include "platform/sdl/music_state.h"

typedef struct _Mix_Music Mix_Music;
struct SDL_Thread;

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
  static int RunWorker(void* self);
  void Run();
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
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  // An SDL thread rather than a std::thread: SDL keeps per-thread data (its error text) that
  // it frees only when one of its own threads ends. Null when no thread could be made: the
  // requests are then carried out at once, on the caller's thread.
  SDL_Thread* worker_ = nullptr;
};

}  // namespace dravik
