#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/sdl/compact_piece.h"
#include "platform/sdl/music_state.h"
#include "platform/sdl/piece_rendering.h"

struct SDL_Thread;

namespace dravik {

// Plays one MIDI file on a thread of its own, so that the synthesiser never holds up the
// game's thread: every request is queued and returns at once, and the worker carries them out
// in order. The worker renders the piece once, in the time between requests, brings its
// loudest sample below full scale (a loud soundfont would clip), and keeps it in a compact
// form (CompactPiece), which the mixer plays as its music: playing costs a little decoding,
// not a synthesiser, and going back to the start renders nothing again. The music is heard
// once the piece has been rendered, a second or two after a Load; a Play before that starts
// it then. Without an open mixer at the time of a Load the requests still move the player
// through its states in silence.
class MusicPlayer {
 public:
  // `blockFrames`: the frames the mixer asks for at a time, which the synthesiser renders in.
  explicit MusicPlayer(int blockFrames);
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
  // Waits until the piece loaded last has been rendered (or found unplayable); for tests
  // and measurements.
  void WaitUntilRendered();

 private:
  enum class Position { AtStart, Paused, Running };

  // What the mixer's thread reads each time it asks for music.
  struct Playback {
    const CompactPiece* tape = nullptr;  // none (yet): silence
    bool running = false;
    std::size_t cursor = 0;  // frames heard so far
  };

  void Post(std::function<void()> job);
  static int RunWorker(void* self);
  void Run();
  void LoadNow(const std::filesystem::path& file);
  void RenderSome();
  void FinishRendering();
  void PlayNow();
  void ReleaseNow();
  MusicState StateNow();
  static void FeedMixer(void* self, std::uint8_t* stream, int length);

  const int blockFrames_;
  // Touched by the worker only.
  bool loaded_ = false;
  Position position_ = Position::AtStart;
  std::unique_ptr<PieceRendering> rendering_;  // while the piece is still being rendered
  // None when loaded but not playable, or not rendered yet: silent. The mixer calls
  // FeedMixer for its music from the Load on.
  std::unique_ptr<CompactPiece> tape_;
  bool hooked_ = false;

  std::mutex playbackMutex_;
  Playback playback_;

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
