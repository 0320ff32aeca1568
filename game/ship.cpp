#include "game/ship.h"

namespace dravik {

namespace {

// The ship's start x: one draw, 0..287, so a fresh ship never starts on the right edge.
std::int32_t DrawStartX(GameWorld& world) {
  return DrawRandom(world.random) % kFieldLimit;
}

void FillTrail(GameWorld& world, POINT point) {
  world.trail.fill(point);
}

std::int32_t Clamp(std::int32_t value) {
  if (value > kFieldLimit) {
    return kFieldLimit;
  }
  if (value < 0) {
    return 0;
  }
  return value;
}

void StepShip(GameWorld& world) {
  const std::int32_t s = world.speed;
  tagShip& ship = world.ship;
  // Right wins over left, up wins over down.
  if (world.rightHeld != 0) {
    ship.x += s;
  } else if (world.leftHeld != 0) {
    ship.x -= s;
  }
  if (world.upHeld != 0) {
    ship.y -= s;
  } else if (world.downHeld != 0) {
    ship.y += s;
  }
  ship.y = Clamp(ship.y);
  ship.x = Clamp(ship.x);
}

// Down is tested before up here, the reverse of the step: with both held the ship moves up
// but turns down. Kept, since the sprite a player sees has always done that.
void TurnShip(GameWorld& world) {
  if (world.rightHeld != 0) {
    world.facing = world.downHeld != 0 ? 1 : (world.upHeld != 0 ? 7 : 0);
  } else if (world.leftHeld != 0) {
    world.facing = world.downHeld != 0 ? 3 : (world.upHeld != 0 ? 5 : 4);
  } else if (world.downHeld != 0) {
    world.facing = 2;
  } else if (world.upHeld != 0) {
    world.facing = 6;
  }
}

void ShiftTrail(GameWorld& world) {
  for (int i = kTrailLength - 1; i > 0; --i) {
    world.trail[static_cast<std::size_t>(i)] = world.trail[static_cast<std::size_t>(i - 1)];
  }
  world.trail[0] = POINT{world.ship.x, world.ship.y};
}

}  // namespace

void CreateShip(GameWorld& world) {
  tagShip& ship = world.ship;
  ship.x = DrawStartX(world);
  ship.startX = ship.x;
  ship.y = 0;
  ship.startY = 0;
  ship.dx = world.speed;
  ship.dy = world.speed;
  FillTrail(world, POINT{0, 0});
}

void ResetShip(GameWorld& world) {
  tagShip& ship = world.ship;
  ship.x = DrawStartX(world);
  ship.startX = ship.x;
  ship.y = 0;
  ship.startY = 0;
  // Both sweepers start on the ship.
  FillTrail(world, POINT{ship.x, 0});
}

void MoveShip(GameWorld& world) {
  StepShip(world);
  TurnShip(world);
  // The trail shifts whether or not the ship moved, so the sweepers catch up on a still ship.
  ShiftTrail(world);
}

}  // namespace dravik
