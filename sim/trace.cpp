/*
 * Builds a trace line as JSON by appending to one string, piece by piece in a fixed order. Nothing
 * is escaped, which holds because the keys are literals and the cue names come from CueTraceName;
 * a new text field with free content would need escaping.
 */
#include "sim/trace.h"

#include <algorithm>
#include <charconv>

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

// A line is written for every tick, so numbers go straight into the line, without a string
// of their own.
void AppendNumber(std::string& out, std::int64_t value) {
  // The longest value, the lowest 64-bit number, takes 20 characters with its sign, so to_chars
  // has room for every value and its error code is not looked at.
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
}

void AppendPair(std::string& out, std::int32_t x, std::int32_t y) {
  out += '[';
  AppendNumber(out, x);
  out += ',';
  AppendNumber(out, y);
  out += ']';
}

// The comma comes first, so this cannot write the first key of the object; FormatTraceLine writes
// tick itself.
void AppendField(std::string& out, const char* key, std::int64_t value) {
  out += ",\"";
  out += key;
  out += "\":";
  AppendNumber(out, value);
}

// Follows the list to its null end and does not use rockCount; an empty list gives "rocks":[].
void AppendRocks(std::string& out, const tagRock* rock) {
  out += ",\"rocks\":[";
  for (bool first = true; rock != nullptr; rock = rock->nextRock, first = false) {
    if (!first) {
      out += ',';
    }
    out += '[';
    for (const std::int32_t value : {rock->x, rock->y, rock->dx, rock->dy}) {
      AppendNumber(out, value);
      out += ',';
    }
    AppendNumber(out, rock->age);
    out += ']';
  }
  out += ']';
}

}  // namespace

std::string FormatTraceLine(std::int64_t tick, const GameWorld& world,
                            const std::vector<Cue>& cues) {
  // Room for the fixed part and a rock of five numbers at their longest, once.
  constexpr std::size_t kFixedPart = 256;
  constexpr std::size_t kPerRock = 40;
  std::string out;
  // A negative count is taken as 0, since the cast would turn it into a huge size. Three rocks
  // reserve 256 + 3 * 40 = 376 bytes; a longer line still fits, as the string grows.
  out.reserve(kFixedPart + kPerRock * static_cast<std::size_t>(std::max(world.rockCount, 0)));
  out += "{\"tick\":";
  AppendNumber(out, tick);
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
