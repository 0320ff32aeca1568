#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tick_outlet.h"
#include "game/world.h"

namespace dravik {

// "pop", "swish" or "boom".
const char* CueTraceName(Cue cue);

// One line of the trace, without its newline, keys in this order: tick, state, speed, score,
// ship, facing, trail5, trail9, rockCount, spawnStep, rocks ([x, y, dx, dy, age] in list
// order), cues (in the order raised).
std::string FormatTraceLine(std::int64_t tick, const GameWorld& world,
                            const std::vector<Cue>& cues);

}  // namespace dravik
