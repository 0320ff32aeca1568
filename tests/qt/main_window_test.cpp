/*
 * Drives a main window through Qt's event system and checks what its handlers hear, by comparing
 * the lines a recorder logs for keys, characters, commands, focus changes and ticks. The fixture
 * sets the handlers before it creates the window, makes the window active, then clears the log, so
 * a test sees just what it caused itself. Boxes block in an event loop of their own, so the step
 * that answers one is queued in a ModalScript before the box opens. The last test does without the
 * fixture, because there creation has to fail.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QThread>

#include "modal_script.h"
#include "platform/qt/qt_main_window.h"
#include "ports/command_ids.h"
#include "recording_events.h"

namespace dravik {
namespace {

using testing::ModalScript;
using testing::RecordingEvents;

// The window with recording handlers, created and shown; panes as the program makes them.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.SetEvents(events);
    window.SetQuitHandler([this] { ++quits; });
    // Runs during creation, so both panes exist before the window is shown.
    events.onCreate = [this] {
      window.CreatePane(Pane::Status, "Status");
      window.CreatePane(Pane::Score, "Score");
    };
    ASSERT_TRUE(window.Create());
    window.ShowCentred();
    window.activateWindow();
    // Until the window is active QApplication::focusWidget() can be null, and Key() would have
    // nowhere to send its events.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    events.log.clear();
  }

  void TearDown() override {
    // Some tests destroy the window themselves.
    if (!window.destroyed()) {
      window.DestroyMainWindow();
    }
  }

  // Sends a key to whatever has the keyboard focus, as the window system would.
  void Key(QEvent::Type type, int key, const QString& text = {},
           Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
    // Looked up for each event, so if a press moves the focus, its release goes to the new widget.
    // A failed assertion leaves this helper but not the test that called it.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(target, &event);
  }
  void Press(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Key(QEvent::KeyPress, key, text, modifiers);
    Key(QEvent::KeyRelease, key, text, modifiers);
  }

  RecordingEvents events;
  QtMainWindow window;
  int quits = 0;
};

TEST_F(MainWindowTest, IsAFixedSizeWindowTitledDravikWithAClientAreaOf320By384) {
  EXPECT_EQ(window.windowTitle(), "DRAVIK");
  EXPECT_EQ(window.client().size(), QSize(320, 384));
  EXPECT_EQ(window.client().mapTo(&window, QPoint(0, 0)).y(), window.menuBar()->height());
  // Equal limits are what keep the window from being resized.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(MainWindowTest, PanesAreCentredLabelsInsideTheirFrames) {
  struct Case {
    Pane pane;
    QRect geometry;
    const char* text;
  };
  // Each label lies three pixels inside its sunken frame: for the score, a frame from 323 to 351
  // leaves 326 to 348, a height of 22; for the status, 352 to 381 leaves 355 to 378, a height of
  // 23.
  const Case cases[] = {{Pane::Score, {6, 326, 308, 22}, "Score"},
                        {Pane::Status, {6, 355, 308, 23}, "Status"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QLabel* label = window.PaneLabel(c.pane);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), &window.client());
    EXPECT_EQ(label->geometry(), c.geometry);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(label->isVisible());
  }
  window.SetPaneText(Pane::Score, "Score: 12");
  window.SetPaneText(Pane::Status, "<b>Game Paused</b>");  // shown as it stands, never markup
  EXPECT_EQ(window.PaneLabel(Pane::Score)->text(), "Score: 12");
  // With QLabel's default format, text that looks like rich text would be rendered as such.
  EXPECT_EQ(window.PaneLabel(Pane::Status)->textFormat(), Qt::PlainText);
}

TEST_F(MainWindowTest, TheTimerTicksEvery50MsAndNeverMakesUpForLateTicks) {
  EXPECT_TRUE(window.StartTimer());
  EXPECT_EQ(window.timer().beat().interval(), 50);
  // Qt's default coarse timer may be off by 5 percent, 2.5 ms on this beat.
  EXPECT_EQ(window.timer().beat().timerType(), Qt::PreciseTimer);
  // Busy for six periods: the ticks that fell due meanwhile come as one.
  QThread::msleep(300);
  // Two passes, so that a second tick queued for the missed beats would show up in the count.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(events.Only("timer").size(), 1u);
  window.StopTimer();
  // Longer than one period, so a timer still running would be due and raise the count to 2.
  QThread::msleep(60);
  QCoreApplication::processEvents();
  EXPECT_EQ(events.Only("timer").size(), 1u);
}

TEST_F(MainWindowTest, KeysReachTheHandlersAsVirtualKeysAndCharacters) {
  struct Case {
    int key;
    QString text;
    std::vector<std::string> expected;
  };
  // Keys without text log a code going down and up; keys that type log one character and no
  // release. U+00E9 fits in one byte and stays 233, while U+0436 does not and becomes a question
  // mark, 63.
  const Case cases[] = {
      {Qt::Key_Left, {}, {"key 37 down", "key 37 up"}},
      {Qt::Key_Down, {}, {"key 40 down", "key 40 up"}},
      {Qt::Key_F2, {}, {"key 113 down", "key 113 up"}},
      {Qt::Key_N, "n", {"char 110"}},
      {Qt::Key_Question, "?", {"char 63"}},
      {Qt::Key_Tab, "\t", {"char 9"}},  // not taken for moving the focus
      {Qt::Key_Eacute, QString::fromUtf8("\u00e9"), {"char 233"}},
      {Qt::Key_unknown, QString::fromUtf8("\u0436"), {"char 63"}},
      {Qt::Key_F10, {}, {}},  // the menu bar's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    events.log.clear();
    Press(c.key, c.text);
    EXPECT_EQ(events.log, c.expected);
    // F10 leaves a menu open; clearing the active action closes it, so no popup outlives its case.
    window.menuBar()->setActiveAction(nullptr);
  }
}

TEST_F(MainWindowTest, AHeldKeyRepeatsAsPressesOnly) {
  Key(QEvent::KeyPress, Qt::Key_Up);
  // The flagged release is half of a repeat, not the key being let go. If it were passed on, a
  // held arrow would seem released between repeats.
  Key(QEvent::KeyRelease, Qt::Key_Up, {}, Qt::NoModifier, true);
  Key(QEvent::KeyPress, Qt::Key_Up, {}, Qt::NoModifier, true);
  Key(QEvent::KeyRelease, Qt::Key_Up);
  EXPECT_EQ(events.log, (std::vector<std::string>{"key 38 down", "key 38 down", "key 38 up"}));
}

TEST_F(MainWindowTest, AltKeysAreTheSystemsAndAltF4AsksToClose) {
  Press(Qt::Key_X, "x", Qt::AltModifier);
  // Nothing is logged for this release because its press, made with Alt, did not reach the
  // handlers either. An arrow pressed without Alt is still released, as the next test shows.
  Press(Qt::Key_Left, {}, Qt::AltModifier);
  EXPECT_TRUE(events.log.empty());
  Press(Qt::Key_F4, {}, Qt::AltModifier);
  EXPECT_EQ(events.log, std::vector<std::string>{"close"});
}

// Wherever the keyboard went while an arrow was held, its release reaches the game once.
TEST_F(MainWindowTest, AnArrowLetGoWhileTheMenuBarOrABoxHasTheKeysIsReleased) {
  struct Way {
    const char* name;
    std::function<void()> release;
  };
  const Way ways[] = {
      {"Alt held", [this] { Key(QEvent::KeyRelease, Qt::Key_Right, {}, Qt::AltModifier); }},
      {"the menu bar in keyboard mode",
       [this] {
         // A tap of Alt alone moves the keyboard to the menu bar without opening a menu.
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
         ASSERT_TRUE(window.menuBar()->hasFocus());
         Key(QEvent::KeyRelease, Qt::Key_Right);
         // Gives the keyboard back to the playfield, where the release after this step and the
         // next way's press must land.
         QTest::keyClick(window.menuBar(), Qt::Key_Escape);
       }},
      {"a menu open",
       [this] {
         Press(Qt::Key_F10);
         QWidget* popup = QApplication::activePopupWidget();
         ASSERT_NE(popup, nullptr);
         // An open popup receives the keys in place of the focus widget, so the release goes
         // straight to it and not through Key().
         QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
         QApplication::sendEvent(popup, &release);
         popup->close();
         QTest::keyClick(window.menuBar(), Qt::Key_Escape);
       }},
      {"a box open",
       [this] {
         ModalScript script;
         script.Then([](QWidget& box) {
           QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
           QApplication::sendEvent(&box, &release);
           box.close();
         });
         window.ShowMessage("Hello", "DRAVIK Info", MessageIcon::Information);
         // The box took the activation with it, and Key() needs a focus widget again.
         window.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Key(QEvent::KeyPress, Qt::Key_Right);
    // Drops the line of the press, so that the release alone is counted.
    events.log.clear();
    way.release();
    EXPECT_EQ(events.Only("key"), std::vector<std::string>{"key 39 up"});
    // Let go already: the next release of the key in the playfield is its own again.
    events.log.clear();
    Key(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(events.Only("key"), std::vector<std::string>{"key 39 up"});
  }
}

TEST_F(MainWindowTest, AltWithAMenusLetterOpensThatMenuAndTypesNothing) {
  // A menu's letter works as a shortcut, which QTest::keyClick() tries first; the plain
  // sendEvent() in Key() does not.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(static_cast<QMenu*>(popup)->title(), "&Game");
  popup->close();
  EXPECT_TRUE(events.Only("char").empty());
}

// How many pixels of the first title of the menu bar are in the highlight colour.
int HighlightedPixelsOfFirstTitle(QMenuBar& bar) {
  // Renders the widget itself, so windows lying over it on the screen make no difference.
  const QImage picture = bar.grab().toImage();
  const QRect title = bar.actionGeometry(bar.actions().front());
  const QRgb highlight = bar.palette().color(QPalette::Highlight).rgb();
  int count = 0;
  for (int y = title.top(); y <= title.bottom(); ++y) {
    for (int x = title.left(); x <= title.right(); ++x) {
      count += picture.pixel(x, y) == highlight ? 1 : 0;
    }
  }
  return count;
}

TEST_F(MainWindowTest, TheMenuBarShowsItsChosenTitleWhileItHoldsTheKeyboard) {
  QMenuBar& bar = *window.menuBar();
  ASSERT_EQ(HighlightedPixelsOfFirstTitle(bar), 0);
  struct Way {
    const char* name;
    std::function<void()> enter;
  };
  const Way ways[] = {
      {"Alt alone", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt); }},
      {"Escape out of the menu that F10 opens",
       [this] {
         Press(Qt::Key_F10);
         // The first Escape closes just the menu and leaves the keyboard with the bar; the one in
         // the loop below leaves the bar too.
         QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
       }},
      {"Escape out of the menu that Alt+G opens",
       [] {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
         QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.enter();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(bar.hasFocus());
    EXPECT_GT(HighlightedPixelsOfFirstTitle(bar), 20);
    // Escape gives the keyboard back to the playfield, and the title its plain look.
    QTest::keyClick(&bar, Qt::Key_Escape);
    EXPECT_FALSE(bar.hasFocus());
    EXPECT_EQ(HighlightedPixelsOfFirstTitle(bar), 0);
    EXPECT_TRUE(events.Only("key").empty());
  }
}

TEST_F(MainWindowTest, PostedCommandsRunAfterTheCurrentEventInOrderAndSentOnesAtOnce) {
  events.onCommand = [this](int id) {
    if (id == IDM_NEW) {
      window.PostCommand(IDM_STOP);  // queued behind what was posted before it
      window.SendCommand(IDM_ABOUT);
    }
  };
  window.PostCommand(IDM_NEW);
  window.PostCommand(IDM_PAUSE);
  EXPECT_TRUE(events.log.empty());
  QCoreApplication::sendPostedEvents(&window);
  QCoreApplication::sendPostedEvents(&window);  // what was posted while the first pass ran
  // The new-game command logs 100, and the one it sends logs 101 before it returns. Then comes the
  // pause, 106, already waiting, and last the stop, 107, posted behind it.
  EXPECT_EQ(events.log,
            (std::vector<std::string>{"command 100", "command 101", "command 106", "command 107"}));
}

TEST_F(MainWindowTest, CommandsPostedBeforeAModalBoxRunInsideItsLoop) {
  ModalScript script;
  script.Then([this](QWidget& box) {
    QCoreApplication::processEvents();
    EXPECT_EQ(events.Only("command"), std::vector<std::string>{"command 106"});
    // Without this click the box's loop would not end and AskYesNo() would not return; No makes
    // its answer false.
    static_cast<QMessageBox&>(box).button(QMessageBox::No)->click();
  });
  // Merely queued here: nothing delivers it until the box below runs its loop.
  window.PostCommand(IDM_PAUSE);
  EXPECT_FALSE(window.AskYesNo("New game?", "New game?"));
  EXPECT_TRUE(script.done());
}

TEST_F(MainWindowTest, TheCloseBoxOnlyAsks) {
  // close() returns false when the window refuses the close event, so going away is left to the
  // handler.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(events.log, std::vector<std::string>{"close"});
}

TEST_F(MainWindowTest, DestroyingRunsTheHandlerOnceEndsTheLoopAndDropsWhatIsQueued) {
  window.PostCommand(IDM_NEW);
  window.DestroyMainWindow();
  window.DestroyMainWindow();
  // Would deliver the command posted above if it were still queued; the log must hold no command
  // line.
  QCoreApplication::sendPostedEvents(&window);
  window.Tick();
  EXPECT_EQ(events.log, std::vector<std::string>{"destroy"});
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.close());  // gone for good now
}

TEST_F(MainWindowTest, SwitchingToAnotherWindowLosesTheFocus) {
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(events.Only("focus"), std::vector<std::string>{"focus loss"});
}

TEST_F(MainWindowTest, MinimizingLosesTheFocusOnce) {
  window.showMinimized();
  QTest::qWait(20);
  // Minimizing can bring both a change of window state and a loss of activation, yet one line is
  // expected.
  EXPECT_EQ(events.Only("focus"), std::vector<std::string>{"focus loss"});
}

TEST_F(MainWindowTest, AModalBoxTakesTheFocusFromTheWindow) {
  ModalScript script;
  script.Answer(QMessageBox::Ok);
  window.ShowMessage("This shows", "The Key", MessageIcon::Information);
  EXPECT_EQ(script.seen(), std::vector<std::string>{"The Key | This shows"});
  EXPECT_EQ(events.Only("focus"), std::vector<std::string>{"focus loss"});
}

TEST(MainWindowCreation, AFailedCreationRunsTheDestructionHandlerAndStopsTheTimer) {
  RecordingEvents events;
  QtMainWindow window;
  window.SetEvents(events);
  events.createResult = false;
  // Started before the creation fails, so there is a running timer for the failure to stop.
  events.onCreate = [&window] { window.StartTimer(); };
  EXPECT_FALSE(window.Create());
  EXPECT_EQ(events.log, (std::vector<std::string>{"create", "destroy"}));
  EXPECT_FALSE(window.timer().started());
  // Already counted as destroyed, so the test needs no DestroyMainWindow() of its own.
  EXPECT_TRUE(window.destroyed());
}

}  // namespace
}  // namespace dravik
