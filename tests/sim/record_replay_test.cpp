// A recording holds everything that decides a game: replayed by the simulator it gives the
// very same trace, tick for tick, as the game played at the window.

#include <gtest/gtest.h>

#include <random>

#include "game/tick.h"
#include "replay/held_arrows.h"
#include "replay/recording_format.h"
#include "sim/simulation.h"
#include "tests/sim/played_game.h"

namespace dravik {
namespace {

std::vector<std::string> Replayed(const Recording& recording) {
  std::vector<std::string> lines;
  Simulation simulation;
  simulation.Replay(recording, [&lines](std::string line) { lines.push_back(std::move(line)); });
  return lines;
}

// The lines of a played game up to its end: the crash tick, or the last tick before the Stop.
std::vector<std::string> UpToTheEnd(std::vector<std::string> lines, std::uint32_t ticks) {
  lines.resize(std::min<std::size_t>(lines.size(), ticks));
  return lines;
}

constexpr int kArrows[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
constexpr int kSpeeds[] = {IDM_SLOW, IDM_MEDIUM, IDM_FAST};

// Plays one game with arrows pressed and let go at random, a pause now and then, and a Stop
// after stopAfter ticks if the ship lasts that long.
void PlayRandomGame(PlayedGames& player, std::mt19937& random, int stopAfter) {
  player.Command(kSpeeds[random() % 3]);
  player.StartGame();
  for (int tick = 0; player.Playing(); ++tick) {
    if (tick == stopAfter) {
      player.Command(IDM_STOP);
      return;
    }
    if (random() % 6 == 0) {
      player.Key(kArrows[random() % 4], random() % 2 == 0);
    }
    if (random() % 200 == 0) {
      player.Command(IDM_PAUSE);
      player.Tick();  // a paused tick: nothing moves, nothing is recorded
      player.Command(IDM_PAUSE);
    }
    player.Tick();
  }
  while (player.Exploding()) {
    player.Tick();
  }
}

TEST(RecordAndReplay, GeneratedGamesReplayToTheSameTraceAndScore) {
  std::mt19937 random(2026);
  PlayedGames player;  // one run: each game starts where the last left the random source
  int stops = 0;
  for (int game = 0; game < 60; ++game) {
    const int stopAfter = game % 4 == 3 ? 20 + game : -1;
    PlayRandomGame(player, random, stopAfter);
    const Recording recording = player.recording();
    SCOPED_TRACE("game " + std::to_string(game));
    ASSERT_TRUE(HasFinishedRecording(player.app.app.recorder));
    EXPECT_EQ(recording.score, static_cast<std::int32_t>(recording.tickCount));
    const auto read = ReadRecording(WriteRecording(recording));
    ASSERT_TRUE(std::holds_alternative<Recording>(read));
    const std::vector<std::string> replayed = Replayed(std::get<Recording>(read));
    EXPECT_EQ(replayed, UpToTheEnd(player.gameTrace, recording.tickCount));
    stops += recording.end == GameEnd::Stop ? 1 : 0;
  }
  EXPECT_GT(stops, 5);
}

class NoOutlet : public TickOutlet {
 public:
  void ShowScore(std::string_view) override {}
  void ShowFrame(const GameWorld&) override {}
  void RaiseCue(Cue) override {}
  void SetCrashMenus() override {}
};

// A careful player: holds the arrows (the ones held now first) that keep the ship clear of
// every rock for the next few ticks.
std::uint8_t SafeArrows(const GameWorld& world) {
  constexpr std::uint8_t kChoices[] = {0,
                                       kUpBit,
                                       kDownBit,
                                       kLeftBit,
                                       kRightBit,
                                       kUpBit | kLeftBit,
                                       kUpBit | kRightBit,
                                       kDownBit | kLeftBit,
                                       kDownBit | kRightBit};
  NoOutlet outlet;
  std::uint8_t best = HeldArrows(world);
  auto survives = [&](std::uint8_t arrows) {
    GameWorld ahead = world;
    int ticks = 0;
    for (; ticks < 12 && ahead.state == PlayState::Playing; ++ticks) {
      SetHeldArrows(ahead, arrows);
      GameTick(ahead, outlet);
    }
    return ahead.state == PlayState::Playing ? ticks + 1 : ticks;
  };
  int bestTicks = survives(best);
  for (const std::uint8_t choice : kChoices) {
    if (bestTicks > 12) {
      break;
    }
    if (const int ticks = survives(choice); ticks > bestTicks) {
      best = choice;
      bestTicks = ticks;
    }
  }
  return best;
}

void HoldOnly(PlayedGames& player, std::uint8_t arrows) {
  const std::pair<int, std::uint8_t> keys[] = {
      {VK_RIGHT, kRightBit}, {VK_LEFT, kLeftBit}, {VK_DOWN, kDownBit}, {VK_UP, kUpBit}};
  const std::uint8_t held = HeldArrows(player.app.app.world);
  for (const auto& [key, bit] : keys) {
    if ((held & bit) != (arrows & bit)) {
      player.Key(key, (arrows & bit) != 0);
    }
  }
}

// The careful player, with a slip now and then (random arrows for a tick), until the crash
// or for at most maxTicks ticks, then Stop.
void PlayCarefully(PlayedGames& player, unsigned seed, int speedCommand, int maxTicks) {
  std::mt19937 random(seed);
  player.Command(speedCommand);
  player.StartGame();
  for (int tick = 0; tick < maxTicks && player.Playing(); ++tick) {
    const bool slip = random() % 40 == 0;
    HoldOnly(player,
             slip ? static_cast<std::uint8_t>(random() % 16) : SafeArrows(player.app.app.world));
    player.Tick();
  }
  if (player.Playing()) {
    player.Command(IDM_STOP);
  }
  while (player.Exploding()) {
    player.Tick();
  }
}

// A rock swept in the tick in which another one hits the ship: both cues, in the order raised.
TEST(RecordAndReplay, ACrashInASweepTickReplays) {
  PlayedGames player;
  PlayCarefully(player, 175, IDM_MEDIUM, 3000);  // found by a search over the seeds
  const Recording& recording = player.recording();
  ASSERT_EQ(recording.end, GameEnd::Crash);
  ASSERT_NE(player.gameTrace[recording.tickCount - 1].find(R"("cues":["swish","boom"])"),
            std::string::npos);
  EXPECT_EQ(Replayed(recording), UpToTheEnd(player.gameTrace, recording.tickCount));
}

TEST(RecordAndReplay, ALongStoppedGameReplaysWhole) {
  PlayedGames player;
  PlayCarefully(player, 1, IDM_FAST, 6000);
  const Recording& recording = player.recording();
  ASSERT_EQ(recording.end, GameEnd::Stop);
  ASSERT_EQ(recording.tickCount, 6000u);
  EXPECT_EQ(Replayed(recording), UpToTheEnd(player.gameTrace, recording.tickCount));
}

}  // namespace
}  // namespace dravik
