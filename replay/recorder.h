#pragma once

#include <cstdint>

#include "game/world.h"
#include "replay/recording.h"

namespace dravik {

// Room for an hour of play is taken when the recorder is first used, and kept from game to
// game: recording a tick never allocates.
inline constexpr std::uint32_t kReservedTicks = 20u * 60u * 60u;

// The game being recorded, from its New to its end.
struct GameRecorder {
  Recording recording;
  bool running = false;   // a game is being recorded now
  bool finished = false;  // the last game recorded has ended and its recording is whole
  bool tooLong = false;   // it outgrew kMaxRecordedTicks: nothing of it is kept
};

// At New, before the world is reset: the random state, speed and facing that decide the game.
void BeginRecording(GameRecorder& recorder, const GameWorld& world, std::int64_t playedAt);
// The arrows held on one playing tick, before the tick moves the ship.
inline void RecordTick(GameRecorder& recorder, std::uint8_t arrows) {
  Recording& recording = recorder.recording;
  if (recording.tickCount >= kMaxRecordedTicks) {
    recorder.tooLong = true;
    return;
  }
  if (recording.tickCount % 2 == 0) {
    recording.ticks.push_back(arrows);  // within the room KeepRoomAhead keeps
  } else {
    recording.ticks.back() = static_cast<std::uint8_t>(recording.ticks.back() | arrows << 4);
  }
  ++recording.tickCount;
}
// Between ticks: grows the room well before a game longer than an hour needs it.
void KeepRoomAhead(GameRecorder& recorder);
// True when KeepRoomAhead would change nothing now.
bool HasRoomAhead(const GameRecorder& recorder);
void FinishRecording(GameRecorder& recorder, GameEnd end, std::int32_t score);
// True when the last game ended and can be kept.
bool HasFinishedRecording(const GameRecorder& recorder);

}  // namespace dravik
