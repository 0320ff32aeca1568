// The controllers played into the window: what each reading of a controller becomes, as key
// events for the game or as answers of an open box or dialog.

#include "platform/qt/gamepad_bridge.h"

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include "modal_script.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_main_window.h"
#include "ports/command_ids.h"
#include "recording_events.h"
#include "resources/dialog_templates.h"

namespace dravik {
namespace {

using testing::ModalScript;
using testing::RecordingEvents;
using Lines = std::vector<std::string>;

// Controllers that hold whatever the test says.
struct FakePads : GamepadPort {
  GamepadState Read() override { return state; }
  GamepadState state;
};

GamepadState Holding(std::initializer_list<bool GamepadState::*> buttons) {
  GamepadState state;
  for (bool GamepadState::*button : buttons) {
    state.*button = true;
  }
  return state;
}

class GamepadBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.SetEvents(events);
    window.SetQuitHandler([] {});
    ASSERT_TRUE(window.Create());
    window.ShowCentred();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void TearDown() override { window.DestroyMainWindow(); }

  // Each state read in turn, one reading each; what reached the window's handlers.
  Lines Play(std::initializer_list<GamepadState> states) {
    events.log.clear();
    for (const GamepadState& state : states) {
      pads.state = state;
      bridge.Poll();
    }
    return events.log;
  }

  // Holds the button on the controller while the box is open, until the bridge's own timer
  // has read it and the box has closed.
  void PressInside(QWidget& modal, bool GamepadState::*button) {
    QPointer<QWidget> box(&modal);
    pads.state.*button = true;
    const bool closed = QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 5000);
    EXPECT_TRUE(closed) << "the box was not answered";
    if (!closed) {
      box->close();
    }
    pads.state.*button = false;
  }

  RecordingEvents events;
  QtMainWindow window;
  FakePads pads;
  GamepadBridge bridge{pads, window, events};
};

TEST_F(GamepadBridgeTest, ReadingsBecomeTheKeysOfTheGame) {
  const GamepadState rest;
  const GamepadState right = Holding({&GamepadState::right});
  struct Case {
    const char* name;
    std::initializer_list<GamepadState> states;
    Lines expected;
  };
  const Case cases[] = {
      // A held direction repeats its arrow on every reading, as a held key does.
      {"right held",
       {right, right, right, rest},
       {"key 39 down", "key 39 down", "key 39 down", "key 39 up"}},
      {"up", {Holding({&GamepadState::up}), rest}, {"key 38 down", "key 38 up"}},
      {"down and left together",
       {Holding({&GamepadState::down, &GamepadState::left}), rest},
       {"key 37 down", "key 40 down", "key 37 up", "key 40 up"}},
      {"rolled from left to right",
       {Holding({&GamepadState::left}), right, rest},
       {"key 37 down", "key 37 up", "key 39 down", "key 39 up"}},
      // The buttons act once per press however long they are held.
      {"Start is P",
       {Holding({&GamepadState::start}), Holding({&GamepadState::start}), rest,
        Holding({&GamepadState::start})},
       {"char 112", "char 112"}},
      {"Back is N", {Holding({&GamepadState::back}), Holding({&GamepadState::back})}, {"char 110"}},
      {"A and B outside a box", {Holding({&GamepadState::accept, &GamepadState::cancel})}, {}},
      // Never a release of its own: an arrow held on the keyboard stays held.
      {"at rest", {rest, rest}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play({rest});
    EXPECT_EQ(Play(c.states), c.expected);
  }
}

TEST_F(GamepadBridgeTest, NothingReachesTheGameWhileAnotherProgramHasTheFocus) {
  // As when another program's window takes the focus: ours has it no more.
  {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  }
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  EXPECT_EQ(Play({Holding({&GamepadState::right, &GamepadState::start})}), Lines{});

  // Back in the window: Start, pressed meanwhile, is not pressed again; the held direction is.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(Play({Holding({&GamepadState::right, &GamepadState::start})}), Lines{"key 39 down"});
}

TEST_F(GamepadBridgeTest, NothingReachesTheHandlersOnceTheWindowIsGone) {
  window.DestroyMainWindow();
  events.log.clear();
  EXPECT_EQ(Play({Holding({&GamepadState::right, &GamepadState::back})}), Lines{});
}

TEST_F(GamepadBridgeTest, AAndBAnswerTheQuestionsAndBoxes) {
  struct Case {
    const char* name;
    bool GamepadState::*button;
    bool question;
    bool yes;  // the answer of a question
  };
  const Case cases[] = {{"A on a question", &GamepadState::accept, true, true},
                        {"B on a question", &GamepadState::cancel, true, false},
                        {"A on a box", &GamepadState::accept, false, false},
                        {"B on a box", &GamepadState::cancel, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalScript script;
    script.Then([&](QWidget& modal) { PressInside(modal, c.button); });
    if (c.question) {
      EXPECT_EQ(AskYesNoBox(&window, ShownTexts{}, "New game?", "New game?"), c.yes);
    } else {
      ShowMessageBox(&window, ShownTexts{}, "This shows", "The Key", MessageIcon::Information);
    }
    EXPECT_TRUE(script.done());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
}

// A gives the dialog OK and B Cancel, wherever its keyboard focus is: here on the picture key
// of How to Play, which Enter would press.
TEST_F(GamepadBridgeTest, AAndBAreOkAndCancelInTheProgramsDialogs) {
  const std::pair<bool GamepadState::*, int> cases[] = {{&GamepadState::accept, IDOK},
                                                        {&GamepadState::cancel, IDCANCEL}};
  for (const auto& [button, command] : cases) {
    SCOPED_TRACE(command);
    std::vector<int> commands;
    QtDialog dialog(
        *FindDialogTemplate("HELP"),
        [&commands](DialogPort& open, DialogMessage message, int id) {
          if (message != DialogMessage::Command) {
            return true;
          }
          commands.push_back(id);
          open.EndDialog(id);
          return true;
        },
        &window, QPoint(0, 0));
    ModalScript script;
    script.Then([&, button = button](QWidget& modal) {
      dialog.Item(1001)->setFocus();
      PressInside(modal, button);
    });
    dialog.Run();
    EXPECT_EQ(commands, std::vector<int>{command});
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
}

// In Watch a Game, up and down go through the games and A watches the one gone to; A without
// a move is still Close.
TEST_F(GamepadBridgeTest, UpDownAndAPickAGameInADialog) {
  struct Case {
    const char* name;
    std::vector<bool GamepadState::*> moves;
    int command;
  };
  const Case cases[] = {
      {"down twice", {&GamepadState::down, &GamepadState::down}, 1103},
      {"down twice, up once", {&GamepadState::down, &GamepadState::down, &GamepadState::up}, 1102},
      {"no move", {}, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> commands;
    QtDialog dialog(
        *FindDialogTemplate("REPLAYS"),
        [&commands](DialogPort& open, DialogMessage message, int id) {
          if (message == DialogMessage::Command) {
            commands.push_back(id);
            open.EndDialog(id);
          }
          return true;
        },
        &window, QPoint(0, 0));
    ModalScript script;
    script.Then([&](QWidget& modal) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&modal));
      QTest::qWait(3 * GamepadBridge::kPollPeriodMs);  // the last case's A is read as let go
      EXPECT_EQ(modal.focusWidget(), dialog.Item(1101));
      for (bool GamepadState::*move : c.moves) {
        pads.state.*move = true;
        QTest::qWait(3 * GamepadBridge::kPollPeriodMs);
        pads.state.*move = false;
        QTest::qWait(3 * GamepadBridge::kPollPeriodMs);
      }
      PressInside(modal, &GamepadState::accept);
    });
    dialog.Run();
    EXPECT_EQ(commands, std::vector<int>{c.command});
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
}

// An open box has the controllers as it has the keyboard: the game hears nothing of them but
// a direction let go meanwhile, which must never stay held.
TEST_F(GamepadBridgeTest, TheGameHearsNothingWhileABoxIsOpenButADirectionLetGo) {
  Play({Holding({&GamepadState::right})});
  events.log.clear();
  ModalScript script;
  script.Then([&](QWidget& modal) {
    pads.state = Holding({&GamepadState::start, &GamepadState::back});
    QTest::qWait(3 * GamepadBridge::kPollPeriodMs);
    PressInside(modal, &GamepadState::cancel);
  });
  AskYesNoBox(&window, ShownTexts{}, "New game?", "New game?");
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(events.Only("key"), Lines{"key 39 up"});
  EXPECT_TRUE(events.Only("char").empty());
  EXPECT_EQ(Play({GamepadState{}}), Lines{});
}

TEST_F(GamepadBridgeTest, ADirectionLetGoWhileAMenuIsOpenIsReleased) {
  Play({Holding({&GamepadState::left})});
  window.menuBar()->setActiveAction(window.menuBar()->actions().front());
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(Play({GamepadState{}, GamepadState{}}), Lines{"key 37 up"});
  QApplication::activePopupWidget()->close();
}

// Controllers that say whether one is plugged in, and tell of a new device.
struct PluggablePads : GamepadPort {
  GamepadState Read() override {
    ++reads;
    return {};
  }
  bool AnyPlugged() const override { return plugged; }
  void WatchDevices(std::function<void()> changed) override { announce = std::move(changed); }
  bool plugged = false;
  int reads = 0;
  std::function<void()> announce;
};

// With no controller plugged in the bridge reads nothing, waking the program for nothing; word
// of a new device has it read again, and it goes on while one is plugged in.
TEST(GamepadBridgeReading, ReadsOnlyWhileAControllerIsPluggedInOrJustAnnounced) {
  RecordingEvents events;
  QtMainWindow window;
  window.SetEvents(events);
  window.SetQuitHandler([] {});
  PluggablePads pads;
  {
    GamepadBridge bridge(pads, window, events);
    EXPECT_TRUE(bridge.reading()) << "the controllers plugged in at the start are looked for";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bridge.reading(); }, 5000));
    const int reads = pads.reads;
    QTest::qWait(5 * GamepadBridge::kPollPeriodMs);
    EXPECT_EQ(pads.reads, reads);

    ASSERT_TRUE(pads.announce);
    pads.plugged = true;
    pads.announce();  // from SDL's thread as from this one: the bridge takes it up in its own
    EXPECT_TRUE(QTest::qWaitFor([&] { return bridge.reading(); }, 1000));
    QTest::qWait(GamepadBridge::kListenAfterChangeMs + 100);
    EXPECT_TRUE(bridge.reading()) << "a controller is plugged in";
    pads.plugged = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bridge.reading(); }, 5000));
  }
  EXPECT_FALSE(pads.announce) << "the bridge stopped listening when it went";
  window.DestroyMainWindow();
}

}  // namespace
}  // namespace dravik
