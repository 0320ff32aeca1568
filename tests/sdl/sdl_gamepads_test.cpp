// The controllers as SdlGamepads reads them, played on SDL's virtual controllers.

#include "platform/sdl/sdl_gamepads.h"

#include <gtest/gtest.h>

#include <memory>

#include "virtual_pad.h"

namespace dravik {
namespace {

using testing::VirtualPad;

// The other fields keep their defaults, so comparing the whole state also shows that no second
// button is reported. The member pointer lets one helper serve every button in the tables below.
GamepadState Holding(bool GamepadState::*button) {
  GamepadState state;
  state.*button = true;
  return state;
}

GamepadState Holding(bool GamepadState::*first, bool GamepadState::*second) {
  GamepadState state = Holding(first);
  state.*second = true;
  return state;
}

// The fixture builds pads before a test's body runs, so a VirtualPad made in the body is a
// controller plugged in after the start. It is also pulled out again before pads is destroyed.
class Gamepads : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pads.started()); }
  SdlGamepads pads;
};

TEST_F(Gamepads, TheDPadAndTheFourButtonsOfTheGameAreRead) {
  VirtualPad pad;
  ASSERT_TRUE(pad.plugged());
  struct Case {
    SDL_GameControllerButton button;
    GamepadState expected;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Holding(&GamepadState::left)},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Holding(&GamepadState::right)},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Holding(&GamepadState::up)},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Holding(&GamepadState::down)},
      {SDL_CONTROLLER_BUTTON_START, Holding(&GamepadState::start)},
      {SDL_CONTROLLER_BUTTON_BACK, Holding(&GamepadState::back)},
      {SDL_CONTROLLER_BUTTON_A, Holding(&GamepadState::accept)},
      {SDL_CONTROLLER_BUTTON_B, Holding(&GamepadState::cancel)},
      // The buttons the game has no use for.
      {SDL_CONTROLLER_BUTTON_X, {}},
      {SDL_CONTROLLER_BUTTON_Y, {}},
      {SDL_CONTROLLER_BUTTON_GUIDE, {}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}},
  };
  // Each button is let go before the next is held, so a case sees one button at a time, and the
  // second reading shows that the release is noticed too.
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    pad.Hold(c.button);
    EXPECT_EQ(pads.Read(), c.expected);
    pad.Let(c.button);
    EXPECT_EQ(pads.Read(), GamepadState{});
  }
}

// A real controller reports a quick tap as a press and a release, which may both come
// between two readings; the tap is held for one reading.
TEST_F(Gamepads, AQuickTapBetweenTwoReadingsIsHeldForOneReading) {
  VirtualPad pad;
  EXPECT_EQ(pads.Read(), GamepadState{});
  // Both events are queued before the next reading, and the pad itself is never held. A reader
  // that looked only at the buttons' present state would find START up and miss the tap.
  for (const Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
    SDL_Event event{};
    event.cbutton.type = type;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  EXPECT_EQ(pads.Read(), Holding(&GamepadState::start));
  // The tap must not stick: a second reading with no new event is back at rest.
  EXPECT_EQ(pads.Read(), GamepadState{});
}

TEST_F(Gamepads, TheLeftStickSteersOncePastItsDeadZone) {
  VirtualPad pad;
  constexpr int zone = SdlGamepads::kStickDeadZone;
  struct Case {
    int x, y;
    GamepadState expected;
  };
  // The dead zone includes its edge: a lean of exactly zone is rest, zone + 1 steers. -32768 is
  // tested because it has no positive counterpart in 16 bits. At (30000, 5000) the smaller lean is
  // a sixth of the larger and is dropped; at (23000, 23000) both are equal and both directions
  // count.
  const Case cases[] = {
      {0, 0, {}},
      {-zone, zone, {}},  // at the edge of the dead zone: still at rest
      {zone, -zone, {}},
      {-zone - 1, 0, Holding(&GamepadState::left)},
      {-32768, 0, Holding(&GamepadState::left)},
      {zone + 1, 0, Holding(&GamepadState::right)},
      {0, -32768, Holding(&GamepadState::up)},  // SDL counts y downward
      {0, 32767, Holding(&GamepadState::down)},
      {30000, 5000, Holding(&GamepadState::right)},  // a little off the line: one direction
      {23000, 23000, Holding(&GamepadState::right, &GamepadState::down)},
      {-23000, -23000, Holding(&GamepadState::left, &GamepadState::up)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    // Both axes are set in every case, zero included, so no lean is left over from the case
    // before.
    pad.Lean(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    pad.Lean(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    EXPECT_EQ(pads.Read(), c.expected);
  }
}

TEST_F(Gamepads, TheRightStickAndTheTriggersSteerNothing) {
  VirtualPad pad;
  // The axes are pushed one after another and none is let back, so the single reading below covers
  // all four at full lean.
  for (SDL_GameControllerAxis axis :
       {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT,
        SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
    pad.Lean(axis, 32767);
  }
  EXPECT_EQ(pads.Read(), GamepadState{});
}

TEST_F(Gamepads, ControllersComeAndGoWhileTheGameRuns) {
  EXPECT_EQ(pads.Read(), GamepadState{});
  EXPECT_EQ(pads.count(), 0);

  // Held by pointer so that the test can pull this controller out midway with reset, while the
  // second one stays plugged in until the end.
  auto first = std::make_unique<VirtualPad>();
  first->Hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(pads.Read(), Holding(&GamepadState::right));
  EXPECT_EQ(pads.count(), 1);

  // Two at once: what either holds counts.
  VirtualPad second;
  second.Hold(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(pads.Read(), Holding(&GamepadState::right, &GamepadState::accept));
  EXPECT_EQ(pads.count(), 2);

  // Pulled out while holding right: right is let go.
  first.reset();
  EXPECT_EQ(pads.Read(), Holding(&GamepadState::accept));
  EXPECT_EQ(pads.count(), 1);

  // The second pad has held A all along, so accept stays in the state beside the newcomer's start.
  first = std::make_unique<VirtualPad>();
  first->Hold(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(pads.Read(), Holding(&GamepadState::start, &GamepadState::accept));
  EXPECT_EQ(pads.count(), 2);
}

// Written without the fixture, which would build its SdlGamepads first. Here the pad is plugged in
// and its button held before the reader exists, and the first reading must already show both.
TEST(GamepadsAtStart, AControllerPluggedInBeforeTheStartIsFound) {
  VirtualPad pad;
  pad.Hold(SDL_CONTROLLER_BUTTON_B);
  SdlGamepads pads;
  EXPECT_EQ(pads.Read(), Holding(&GamepadState::cancel));
  EXPECT_EQ(pads.count(), 1);
}

}  // namespace
}  // namespace dravik
