#include "game/world.h"

#include "game/rock_relink.h"
#include "game/rocks.h"
#include "game/ship.h"

namespace dravik {

GameWorld::GameWorld(const GameWorld& other) {
  *this = other;
}

GameWorld& GameWorld::operator=(const GameWorld& other) {
  if (this == &other) {
    return *this;
  }
  state = other.state;
  speed = other.speed;
  score = other.score;
  rockCount = other.rockCount;
  spawnStep = other.spawnStep;
  rightHeld = other.rightHeld;
  leftHeld = other.leftHeld;
  downHeld = other.downHeld;
  upHeld = other.upHeld;
  facing = other.facing;
  trail = other.trail;
  ship = other.ship;
  crashActive = other.crashActive;
  crashDivider = other.crashDivider;
  crashFrame = other.crashFrame;
  random = other.random;
  rockPool = other.rockPool;
  // The copied slots still point into the other world's pool: make them point into ours.
  for (tagRock& slot : rockPool.storage) {
    slot.nextRock = RelinkRock(other.rockPool, rockPool, slot.nextRock);
  }
  for (tagRock*& rock : rockPool.listOrder) {
    rock = RelinkRock(other.rockPool, rockPool, rock);
  }
  rocks = RelinkRock(other.rockPool, rockPool, other.rocks);
  return *this;
}

void CreateWorld(GameWorld& world) {
  // The rock first: it takes the process's first draw, the ship the second.
  world.rocks = CreateRock(world);
  CreateShip(world);
}

void ResetWorld(GameWorld& world) {
  world.rightHeld = 0;
  world.leftHeld = 0;
  world.upHeld = 0;
  world.downHeld = 0;
  ResetShip(world);
  ResetRocks(world);
  world.score = 0;
}

}  // namespace dravik
