#include "sim/trace.h"

namespace dravik {

const char* CueTraceName(Cue cue) {
  switch (cue) {
    case Cue::NewRock:
      return "pop";
    case Cue::RockSwept:
      return "swish";
    case Cue::Crash:
      return "boom";
  }
  return "?";
}

namespace {

void AppendPair(std::string& out, std::int32_t x, std::int32_t y) {
  out += '[';
  out += std::to_string(x);
  out += ',';
  out += std::to_string(y);
  out += ']';
}

void AppendField(std::string& out, const char* key, std::int64_t value) {
  out += ",\"";
  out += key;
  out += "\":";
  out += std::to_string(value);
}

void AppendRocks(std::string& out, const tagRock* rock) {
  out += ",\"rocks\":[";
  for (bool first = true; rock != nullptr; rock = rock->nextRock, first = false) {
    if (!first) {
      out += ',';
    }
    out += '[';
    out += std::to_string(rock->x) + ',' + std::to_string(rock->y) + ',' +
           std::to_string(rock->dx) + ',' + std::to_string(rock->dy) + ',' +
           std::to_string(rock->age);
    out += ']';
  }
  out += ']';
}

}  // namespace

std::string FormatTraceLine(std::int64_t tick, const GameWorld& world,
                            const std::vector<Cue>& cues) {
  std::string out = "{\"tick\":" + std::to_string(tick);
  AppendField(out, "state", static_cast<std::int32_t>(world.state));
  AppendField(out, "speed", world.speed);
  AppendField(out, "score", world.score);
  out += ",\"ship\":";
  AppendPair(out, world.ship.x, world.ship.y);
  AppendField(out, "facing", world.facing);
  out += ",\"trail5\":";
  AppendPair(out, world.trail[kLargeSweeperEntry].x, world.trail[kLargeSweeperEntry].y);
  out += ",\"trail9\":";
  AppendPair(out, world.trail[kSmallSweeperEntry].x, world.trail[kSmallSweeperEntry].y);
  AppendField(out, "rockCount", world.rockCount);
  AppendField(out, "spawnStep", world.spawnStep);
  AppendRocks(out, world.rocks);
  out += ",\"cues\":[";
  for (std::size_t i = 0; i < cues.size(); ++i) {
    if (i != 0) {
      out += ',';
    }
    out += '"';
    out += CueTraceName(cues[i]);
    out += '"';
  }
  out += "]}";
  return out;
}

}  // namespace dravik
