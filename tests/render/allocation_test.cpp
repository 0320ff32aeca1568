/*
 * Checks that drawing frames, painting the window and playing the whole explosion leave the
 * allocation counter unchanged once the sprite set and the world exist.
 */
#include <gtest/gtest.h>

#include "platform/headless/quiet_ports.h"
#include "render/crash_animation.h"
#include "render/frame.h"
#include "tests/allocation_count.h"
#include "tests/render/coded_pictures.h"
#include "tests/render/world_builder.h"

namespace dravik::test {
namespace {

TEST(AllocationTest, FramesPaintsAndTheExplosionAllocateNothing) {
  FakeResources resources = CodedResources();
  QuietCanvas canvas;
  QuietWindow window;
  SpriteSet set;
  ASSERT_TRUE(CreateSpriteSet(set, 0, canvas, resources, window));
  PlacedWorld placed;
  std::vector<POINT> rocks;
  for (int i = 0; i < kMaxRocks; ++i) {
    // Both products wrap at 289, so corners stay within 0..288; rock 8 lands at (7, 279).
    rocks.push_back({(i * 37) % 289, (i * 71) % 289});
  }
  placed.Place(rocks, {100, 100}, {90, 90}, {120, 120}, 0);
  GameWorld& world = placed.world;

  // Taken after all the setup, so that only the two loops are measured.
  const long before = AllocationCount();
  for (int tick = 0; tick < 16; ++tick) {
    world.facing = tick % 8;
    DrawFrame(set, world, canvas);
    PaintWindow(set, canvas);
  }
  world.crashActive = 1;
  // Sixteen steps take the explosion through its last frame.
  for (int tick = 0; tick < 16; ++tick) {
    StepCrashAnimation(world, set, canvas, window);
    PaintWindow(set, canvas);
  }
  EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
}  // namespace dravik::test
