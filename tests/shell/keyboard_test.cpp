// The key and character tables, in each of the three states.

#include "shell/keyboard.h"

#include <gtest/gtest.h>

#include "tests/shell/headless_app.h"

namespace dravik {
namespace {

// The tests feed keys and characters to HandleKey and HandleChar, then look at the queue of posted
// commands and at the four steering flags. Only arrows touch the world directly; the other keys
// that act merely post a command id, which takes effect when RunPosted passes it to HandleCommand.
// The two table tests set the state by hand and never run the posted commands, so each case sees
// the plain mapping alone.
constexpr PlayState kStates[] = {PlayState::Stopped, PlayState::Playing, PlayState::Paused};

// The order right, left, up, down is shared with FlagsOf and with the rows of the key table. All
// four have one type, so a swap would still compile.
struct HeldFlags {
  std::int32_t right = 0, left = 0, up = 0, down = 0;
  friend bool operator==(const HeldFlags&, const HeldFlags&) = default;
};

HeldFlags FlagsOf(const GameWorld& world) {
  return {world.rightHeld, world.leftHeld, world.upHeld, world.downHeld};
}

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override { h.Create(); }
  void Enter(PlayState state) { h.app.world.state = state; }
  // Takes the commands out of the queue as well, so that each case starts with an empty one.
  std::deque<int> Posted() { return h.window().TakePosted(); }
  HeadlessApp h;
};

struct KeyCase {
  int virtualKey;
  bool pressed;
  std::deque<int> posts;   // in every state
  HeldFlags whilePlaying;  // the flags afterwards, from all clear (press) or all set (release)
};

TEST_F(Keyboard, VirtualKeysPostTheirCommandsAndSteerOnlyWhilePlaying) {
  // F1 and F4 post on the press and again on the release, F2 on the press alone. An arrow changes
  // its own flag and leaves the other three as they were.
  const KeyCase cases[] = {
      {VK_F1, true, {IDM_ABOUT}, {0, 0, 0, 0}},
      {VK_F1, false, {IDM_ABOUT}, {1, 1, 1, 1}},
      {VK_F2, true, {IDM_NEW}, {0, 0, 0, 0}},
      {VK_F2, false, {}, {1, 1, 1, 1}},
      {VK_F4, true, {IDM_EXIT}, {0, 0, 0, 0}},
      {VK_F4, false, {IDM_EXIT}, {1, 1, 1, 1}},
      {VK_RIGHT, true, {}, {1, 0, 0, 0}},
      {VK_LEFT, true, {}, {0, 1, 0, 0}},
      {VK_UP, true, {}, {0, 0, 1, 0}},
      {VK_DOWN, true, {}, {0, 0, 0, 1}},
      {VK_RIGHT, false, {}, {0, 1, 1, 1}},
      {VK_LEFT, false, {}, {1, 0, 1, 1}},
      {VK_UP, false, {}, {1, 1, 0, 1}},
      {VK_DOWN, false, {}, {1, 1, 1, 0}},
      {0x72 /* F3 */, true, {}, {0, 0, 0, 0}},
      {'N', true, {}, {0, 0, 0, 0}},  // letters act through their characters
      {'1', false, {}, {1, 1, 1, 1}},
  };
  for (const KeyCase& key : cases) {
    for (PlayState state : kStates) {
      Enter(state);
      // Starts every flag at the opposite of what the key would write, so that a missing write and
      // an unwanted one both show. Releasing Left while Playing turns 1, 1, 1, 1 into 1, 0, 1, 1;
      // while Paused all four stay 1.
      const std::int32_t before = key.pressed ? 0 : 1;
      GameWorld& world = h.app.world;
      world.rightHeld = world.leftHeld = world.upHeld = world.downHeld = before;
      HandleKey(h.app, key.virtualKey, key.pressed);
      const HeldFlags expected = state == PlayState::Playing
                                     ? key.whilePlaying
                                     : HeldFlags{before, before, before, before};
      // Lasts to the end of the loop body, so it names the key and state for both checks below.
      SCOPED_TRACE(::testing::Message()
                   << "key 0x" << std::hex << key.virtualKey << (key.pressed ? " down" : " up")
                   << " in state " << static_cast<int>(state));
      EXPECT_TRUE(FlagsOf(world) == expected);
      EXPECT_EQ(Posted(), key.posts);
    }
  }
}

struct CharCase {
  int character;     // as the low byte of the message
  // The digits for the speeds are the only characters here for which the two columns differ.
  int whileStopped;  // the command posted, 0 for none
  int otherwise;     // while Playing or Paused
};

TEST_F(Keyboard, CharactersPostTheirCommandsAndOnlySevenBitOnesMatch) {
  const CharCase cases[] = {
      {'/', IDM_HOWTO, IDM_HOWTO},
      {'?', IDM_HOWTO, IDM_HOWTO},
      {'1', IDM_SLOW, 0},
      {'2', IDM_MEDIUM, 0},
      {'3', IDM_FAST, 0},
      {'N', IDM_NEW, IDM_NEW},
      {'n', IDM_NEW, IDM_NEW},
      {'P', IDM_PAUSE, IDM_PAUSE},
      {'p', IDM_PAUSE, IDM_PAUSE},
      {'S', IDM_STOP, IDM_STOP},
      {'s', IDM_STOP, IDM_STOP},
      {'4', 0, 0},
      {'0', 0, 0},
      {'x', 0, 0},
      {'F', 0, 0},
      {' ', 0, 0},
      {'\r', 0, 0},
      {'\x1b', 0, 0},
      // Characters of the upper half whose low seven bits spell a key: as signed 8-bit
      // values they never match.
      {0xB1, 0, 0},
      {0xB2, 0, 0},
      {0xB3, 0, 0},
      {0xCE, 0, 0},
      {0xEE, 0, 0},
      {0xD0, 0, 0},
      {0xF0, 0, 0},
      {0xD3, 0, 0},
      {0xF3, 0, 0},
      {0xAF, 0, 0},
      {0xBF, 0, 0},
      {0xFF, 0, 0},
  };
  for (const CharCase& entry : cases) {
    for (PlayState state : kStates) {
      Enter(state);
      // The cast turns 0xB1 into -79, which is not '1' (49), although its low seven bits are 0x31.
      // Masking the character to seven bits would wrongly post IDM_SLOW.
      HandleChar(h.app, static_cast<signed char>(entry.character));
      const int command = state == PlayState::Stopped ? entry.whileStopped : entry.otherwise;
      // A command of 0 means an empty queue, not a posted 0.
      const std::deque<int> expected = command == 0 ? std::deque<int>{} : std::deque<int>{command};
      EXPECT_EQ(Posted(), expected) << "character 0x" << std::hex << entry.character << " in state "
                                    << static_cast<int>(state);
    }
  }
}

TEST_F(Keyboard, AKeyActsExactlyLikeItsMenuItem) {
  HandleChar(h.app, 'n');
  // Queued before RunPosted, because the New command asks its question while it runs.
  h.window().answers.push_back(true);
  h.window().RunPosted();
  EXPECT_EQ(h.app.world.state, PlayState::Playing);
  HandleChar(h.app, 'P');
  h.window().RunPosted();
  EXPECT_EQ(h.app.world.state, PlayState::Paused);
}

// An arrow let go while the game is not Playing stays held: the resume clears it, but a
// dialog of the bracket does not.
TEST_F(Keyboard, AnArrowReleasedInsideADialogStaysHeldAfterIt) {
  h.StartGame();
  HandleKey(h.app, VK_LEFT, true);
  // The release arrives while the About box holds the game at Stopped, so it is ignored, and
  // closing the box clears nothing.
  h.window().whileModal = [this] { HandleKey(h.app, VK_LEFT, false); };
  HandleCommand(h.app, IDM_ABOUT);
  EXPECT_EQ(h.app.world.leftHeld, 1);
  HandleCommand(h.app, IDM_PAUSE);
  // Ignored once more, this time because the game is Paused. The second IDM_PAUSE below resumes
  // the game and only then clears the flag.
  HandleKey(h.app, VK_LEFT, false);
  EXPECT_EQ(h.app.world.leftHeld, 1);
  HandleCommand(h.app, IDM_PAUSE);
  EXPECT_EQ(h.app.world.leftHeld, 0) << "the resume clears every held arrow";
}

}  // namespace
}  // namespace dravik
