#pragma once

#include <string>
#include <vector>

#include "game/tick_outlet.h"
#include "game/world.h"

namespace dravik::testing {

// What a frame showed: enough to tell where the ship and the rocks were when it was drawn.
struct FrameShot {
  std::int32_t score = 0;
  POINT ship{};
  std::vector<POINT> rocks;
};

// Records every hand-over of the simulation, in order, as short words:
// "score:<text>", "frame", "pop", "swish", "boom", "menus".
class RecordingOutlet : public TickOutlet {
 public:
  std::vector<std::string> log;
  std::vector<FrameShot> frames;

  void ShowScore(std::string_view scoreText) override {
    log.push_back("score:" + std::string(scoreText));
  }

  void ShowFrame(const GameWorld& world) override {
    log.emplace_back("frame");
    FrameShot shot{world.score, POINT{world.ship.x, world.ship.y}, {}};
    for (const tagRock* rock = world.rocks; rock != nullptr; rock = rock->nextRock) {
      shot.rocks.push_back(POINT{rock->x, rock->y});
    }
    frames.push_back(shot);
  }

  void RaiseCue(Cue cue) override {
    switch (cue) {
      case Cue::Crash:
        log.emplace_back("boom");
        break;
      case Cue::NewRock:
        log.emplace_back("pop");
        break;
      case Cue::RockSwept:
        log.emplace_back("swish");
        break;
    }
  }

  void SetCrashMenus() override { log.emplace_back("menus"); }

  int Count(const std::string& word) const {
    int n = 0;
    for (const std::string& entry : log) {
      n += entry == word ? 1 : 0;
    }
    return n;
  }

  void Clear() {
    log.clear();
    frames.clear();
  }
};

}  // namespace dravik::testing
