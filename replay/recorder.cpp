#include "replay/recorder.h"

#include <algorithm>

namespace dravik {

namespace {

// A minute of play: growing happens at least that long before the room would run out.
constexpr std::size_t kRoomAhead = TickBytes(20u * 60u);
// The most room a recording is ever given: the longest recorded game and then some.
constexpr std::size_t kMostRoom = TickBytes(kMaxRecordedTicks) + kRoomAhead;

// The capacity KeepRoomAhead gives the ticks: twice as much once less than a minute is left,
// up to the most room. Nothing grows from none: a recording begins with a reserve of its own.
std::size_t RoomToKeep(const std::vector<std::uint8_t>& ticks) {
  if (ticks.capacity() - ticks.size() >= kRoomAhead) {
    return ticks.capacity();
  }
  return std::max(ticks.capacity(), std::min(ticks.capacity() * 2, kMostRoom));
}

}  // namespace

void BeginRecording(GameRecorder& recorder, const GameWorld& world, std::int64_t playedAt) {
  Recording& recording = recorder.recording;
  recording.randomState = world.random.state;
  recording.speed = world.speed;
  recording.facing = world.facing;
  recording.end = GameEnd::Stop;
  recording.score = 0;
  recording.playedAt = playedAt;
  recording.programVersion = std::string(kProgramVersion);
  recording.name = {};
  recording.tickCount = 0;
  recording.ticks.clear();  // keeps the room of earlier games
  recording.ticks.reserve(TickBytes(kReservedTicks));
  recorder.running = true;
  recorder.finished = false;
  recorder.tooLong = false;
}

void KeepRoomAhead(GameRecorder& recorder) {
  std::vector<std::uint8_t>& ticks = recorder.recording.ticks;
  ticks.reserve(RoomToKeep(ticks));
}

bool HasRoomAhead(const GameRecorder& recorder) {
  const std::vector<std::uint8_t>& ticks = recorder.recording.ticks;
  return RoomToKeep(ticks) == ticks.capacity();
}

void FinishRecording(GameRecorder& recorder, GameEnd end, std::int32_t score) {
  if (!recorder.running) {
    return;
  }
  recorder.recording.end = end;
  recorder.recording.score = score;
  recorder.running = false;
  recorder.finished = !recorder.tooLong;
}

bool HasFinishedRecording(const GameRecorder& recorder) {
  return recorder.finished;
}

}  // namespace dravik
