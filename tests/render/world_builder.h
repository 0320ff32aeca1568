#pragma once

#include <vector>

#include "game/world.h"

namespace dravik::test {

// A world laid out by hand: the rocks live in the builder, linked in the order given.
struct PlacedWorld {
  GameWorld world;
  std::vector<tagRock> rocks;

  void Place(std::vector<POINT> rockPositions, POINT large, POINT small, POINT ship, int facing) {
    rocks.clear();
    rocks.reserve(rockPositions.size());
    for (const POINT& p : rockPositions) {
      tagRock rock;
      rock.x = p.x;
      rock.y = p.y;
      rocks.push_back(rock);
    }
    for (std::size_t i = 0; i + 1 < rocks.size(); ++i) {
      rocks[i].nextRock = &rocks[i + 1];
    }
    world.rocks = rocks.empty() ? nullptr : &rocks[0];
    world.trail.fill(POINT{});
    world.trail[kLargeSweeperEntry] = large;
    world.trail[kSmallSweeperEntry] = small;
    world.ship.x = ship.x;
    world.ship.y = ship.y;
    world.facing = facing;
  }
};

}  // namespace dravik::test
