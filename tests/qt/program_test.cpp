// The whole program in its window: the real handlers, pictures and settings file, driven by
// key events and menu choices as a player drives it. The timer is stopped and its ticks are
// run one by one, so that every score is known.

#include "platform/qt/program.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "modal_script.h"
#include "platform/files/file_registry.h"
#include "platform/files/registry_path.h"
#include "platform/headless/headless_audio.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/polite_end.h"
#include "platform/qt/qt_dialog.h"
#include "platform/sdl/sdl_gamepads.h"
#include "ports/command_ids.h"
#include "typing.h"
#include "virtual_pad.h"

namespace dravik {
namespace {

using testing::ModalScript;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dataHome.isValid());
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
  }

  void TearDown() override {
    if (program && !window().destroyed()) {
      window().DestroyMainWindow();
    }
    qunsetenv("XDG_DATA_HOME");
  }

  void Start() {
    saves = 0;
    SaveSteps counted;
    counted.rename = [this](const std::filesystem::path& from, const std::filesystem::path& to) {
      ++saves;
      return RenameFile(from, to);
    };
    files.emplace(counted);
    registry.emplace(*files, DefaultRegistryPathFromEnvironment());
    program.emplace(audio, *registry);
    program->window().SetQuitHandler([this] { ++quits; });
    ASSERT_TRUE(program->Start());
    ASSERT_TRUE(window().timer().started());
    window().StopTimer();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    ASSERT_EQ(QApplication::focusWidget(), &window().client());
  }

  QtMainWindow& window() { return program->window(); }
  GameWorld& world() { return program->app().world; }
  std::string Pane(Pane pane) { return window().PaneLabel(pane)->text().toStdString(); }
  std::string Status() { return Pane(Pane::Status); }
  std::string Score() { return Pane(Pane::Score); }

  std::filesystem::path SettingsFile() const {
    return std::filesystem::path(dataHome.path().toStdString()) / "dravik" / "registry.reg";
  }

  // A key as the window system delivers it: to the widget with the focus, which is a box's
  // or a dialog's once one is open; what it posts runs afterwards.
  static void Key(QEvent::Type type, int key, const QString& text = {}) {
    if (!QApplication::focusWidget()) {
      ReactivateTopWindow();
    }
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
  }
  // The offscreen platform has no window manager to give the focus back to the main window
  // when a box closes; a desktop does that.
  static void ReactivateTopWindow() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && qobject_cast<QMainWindow*>(top)) {
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
      }
    }
  }
  static void Press(int key, const QString& text = {}) { Key(QEvent::KeyPress, key, text); }
  static void Release(int key, const QString& text = {}) { Key(QEvent::KeyRelease, key, text); }
  static void Type(int key, const QString& text) {
    Press(key, text);
    Release(key, text);
    Settle();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      window().Tick();
    }
  }
  void Choose(int commandId) {
    window().MenuAction(commandId)->trigger();
    Settle();
  }

  void StartGame() {
    script.Answer(QMessageBox::Yes);
    Type(Qt::Key_N, "n");
  }

  // With the ship on its way right and the sweepers trailing: a rock placed ahead, beyond
  // their reach but within the ship's, is met in the next tick, the crash tick.
  void PlaceARockAheadOfTheShip() {
    world().rocks->x = world().ship.x + 30;
    world().rocks->y = world().ship.y;
    world().rocks->dx = world().rocks->dy = 0;
  }

  // The rows of an open High Scores dialog: "name score level".
  static std::vector<std::string> Rows(QtDialog& dialog) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 5; ++row) {
      std::string line;
      for (int column = 1; column <= 3; ++column) {
        line += (column > 1 ? " " : "") +
                static_cast<QLabel*>(dialog.Item(100 * row + column))->text().toStdString();
      }
      rows.push_back(line);
    }
    return rows;
  }
  // Notes the rows of the next dialog and closes it with OK.
  void ReadHighScores(std::vector<std::string>& rows) {
    script.Then([&rows](QWidget& modal) {
      auto& dialog = dynamic_cast<QtDialog&>(modal);
      EXPECT_EQ(dialog.windowTitle(), "High Scores");
      rows = Rows(dialog);
      static_cast<QPushButton*>(dialog.Item(IDOK))->click();
    });
  }

  QTemporaryDir dataHome;
  CallLog calls;
  HeadlessAudio audio{calls};
  std::optional<PosixFileSystem> files;
  std::optional<FileRegistry> registry;
  int saves = 0;  // the settings file written, since the last Start
  std::optional<Program> program;
  ModalScript script;
  int quits = 0;
};

TEST_F(ProgramTest, StartsStoppedWithTheStartTextsAndTheStoppedMenus) {
  Start();
  EXPECT_EQ(Status(), "Status");
  EXPECT_EQ(Score(), "Score");
  for (int id : {IDM_PAUSE, IDM_STOP}) {
    EXPECT_FALSE(window().MenuAction(id)->isEnabled()) << id;
  }
  for (int id : {IDM_SLOW, IDM_MEDIUM, IDM_FAST, IDM_NEW}) {
    EXPECT_TRUE(window().MenuAction(id)->isEnabled()) << id;
  }
  EXPECT_TRUE(window().MenuAction(IDM_SLOW)->isChecked());
  EXPECT_FALSE(window().MenuAction(IDM_MEDIUM)->isChecked());
}

TEST_F(ProgramTest, NAnsweredYesStartsAGame) {
  Start();
  StartGame();
  EXPECT_EQ(script.seen(), std::vector<std::string>{"New game? | New game?"});
  EXPECT_EQ(world().state, PlayState::Playing);
  EXPECT_EQ(Status(), "Playing");
  EXPECT_EQ(Score(), "Score: 0");
  EXPECT_FALSE(window().MenuAction(IDM_SLOW)->isEnabled());
  EXPECT_TRUE(window().MenuAction(IDM_PAUSE)->isEnabled());
  EXPECT_TRUE(window().MenuAction(IDM_STOP)->isEnabled());
  Ticks(1);
  EXPECT_EQ(Score(), "Score: 1");
}

TEST_F(ProgramTest, HeldArrowsMoveTheShipUntilReleased) {
  Start();
  StartGame();
  struct Case {
    int key;
    int dx, dy;
  };
  const Case cases[] = {
      {Qt::Key_Right, 1, 0}, {Qt::Key_Down, 0, 1}, {Qt::Key_Left, -1, 0}, {Qt::Key_Up, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    world().ship.x = world().ship.y = 144;  // room to move every way
    Press(c.key);
    Ticks(2);
    EXPECT_EQ(world().ship.x, 144 + 2 * world().speed * c.dx);
    EXPECT_EQ(world().ship.y, 144 + 2 * world().speed * c.dy);
    Release(c.key);
    const tagShip before = world().ship;
    Ticks(1);
    EXPECT_EQ(world().ship.x, before.x);
    EXPECT_EQ(world().ship.y, before.y);
  }
}

TEST_F(ProgramTest, PPausesAndResumes) {
  Start();
  StartGame();
  Ticks(3);
  Type(Qt::Key_P, "p");
  EXPECT_EQ(Status(), "Game Paused");
  Ticks(5);
  EXPECT_EQ(Score(), "Score: 3");
  Type(Qt::Key_P, "P");
  EXPECT_EQ(Status(), "Playing");
  Ticks(1);
  EXPECT_EQ(Score(), "Score: 4");
}

TEST_F(ProgramTest, ADialogOpenedDuringPlayFreezesTheGameUntilItCloses) {
  Start();
  StartGame();
  Ticks(2);
  struct Case {
    int key;
    QString text;
    const char* title;
  };
  const Case cases[] = {{Qt::Key_F1, {}, "About DRAVIK"},
                        {Qt::Key_Question, "?", "How to Play."},
                        {Qt::Key_Slash, "/", "How to Play."}};
  int score = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    script.Then([this, &c](QWidget& modal) {
      EXPECT_EQ(modal.windowTitle(), c.title);
      Release(c.key, c.text);  // lands in the dialog, which has the keyboard now
      Ticks(4);
      EXPECT_EQ(world().state, PlayState::Stopped);
      QTest::keyClick(&modal, Qt::Key_Escape);
    });
    Press(c.key, c.text);
    Settle();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(world().state, PlayState::Playing);
    EXPECT_EQ(Score(), "Score: " + std::to_string(score));
    Ticks(1);
    EXPECT_EQ(Score(), "Score: " + std::to_string(++score));
  }
}

TEST_F(ProgramTest, StopAnsweredNoPausesAndExitAnsweredNoGoesOn) {
  Start();
  StartGame();
  Press(Qt::Key_Right);
  script.Answer(QMessageBox::No);
  Type(Qt::Key_S, "s");
  EXPECT_EQ(script.seen().back(),
            "Do you really want to quit this game? | Do you really want to quit this game?");
  EXPECT_EQ(world().state, PlayState::Paused);
  EXPECT_EQ(Status(), "Game Paused");
  EXPECT_EQ(world().rightHeld, 0);

  Type(Qt::Key_P, "p");
  script.Then([](QWidget& box) {
    Release(Qt::Key_F4);
    static_cast<QMessageBox&>(box).button(QMessageBox::No)->click();
  });
  Press(Qt::Key_F4);
  Settle();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(world().state, PlayState::Playing);
  EXPECT_EQ(Status(), "Playing");
  EXPECT_FALSE(window().destroyed());
}

// While no game is played and no explosion runs, the timer rests and the program does not
// wake; a game wakes it, and a pause, the end of the explosion or a box opened from play let
// it rest again.
TEST_F(ProgramTest, TheTimerRestsWhileNoGameIsPlayedAndWakesForOne) {
  Start();
  window().StartTimer();
  Ticks(1);
  EXPECT_TRUE(window().timer().resting()) << "stopped";
  StartGame();
  EXPECT_FALSE(window().timer().resting());
  const std::int32_t score = world().score;
  EXPECT_TRUE(QTest::qWaitFor([&] { return world().score >= score + 2; }, 5000));
  Type(Qt::Key_P, "p");
  EXPECT_TRUE(window().timer().resting()) << "paused";
  Type(Qt::Key_P, "p");
  EXPECT_FALSE(window().timer().resting());

  window().StopTimer();
  world().ship.x = world().ship.y = 0;
  Press(Qt::Key_Right);
  Ticks(10);
  PlaceARockAheadOfTheShip();
  Ticks(1);
  ASSERT_NE(world().crashActive, 0);
  window().StartTimer();
  Ticks(1);
  EXPECT_FALSE(window().timer().resting()) << "the explosion runs";
}

// A recording watched from the command line starts outside every window event.
TEST_F(ProgramTest, AWatchedRecordingWakesTheTimer) {
  Start();
  window().StartTimer();
  Ticks(1);
  ASSERT_TRUE(window().timer().resting());
  program->Run([](App& app) { app.world.state = PlayState::Playing; });
  EXPECT_FALSE(window().timer().resting());
}

TEST_F(ProgramTest, ACrashLeadsThroughTheExplosionToTheNameAndTheHighScores) {
  Start();
  StartGame();
  world().ship.x = world().ship.y = 0;
  Press(Qt::Key_Right);
  Ticks(10);
  PlaceARockAheadOfTheShip();
  Ticks(1);
  EXPECT_EQ(world().state, PlayState::Stopped);
  EXPECT_EQ(Status(), "Playing");  // until the explosion ends
  EXPECT_TRUE(window().MenuAction(IDM_SLOW)->isEnabled());

  // The first explosion frame reaches the screen one tick later, doubled to the playfield.
  Ticks(1);
  const QImage strip(QStringLiteral(":/pictures/BOOMANIM.png"));
  const QImage first = strip.copy(0, 0, 160, 160).convertToFormat(QImage::Format_RGB32);
  for (const QPoint at : {QPoint(0, 0), QPoint(161, 97), QPoint(319, 319)}) {
    EXPECT_EQ(window().client().playfield().at(at.x(), at.y()),
              first.pixel(at.x() / 2, at.y() / 2));
  }

  std::vector<std::string> rows;
  script.Then([](QWidget& modal) {
    EXPECT_EQ(modal.windowTitle(), "High Score!");
    testing::TypeText(QApplication::focusWidget(), QStringLiteral("Ada"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  ReadHighScores(rows);
  Ticks(13);
  EXPECT_FALSE(script.done()) << "the explosion ended a tick early";
  Ticks(1);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(Status(), "Stopped");
  EXPECT_EQ(Score(), "Score: 11");
  EXPECT_EQ(rows, (std::vector<std::string>{"Ada 11 1", " 0 0", " 0 0", " 0 0", " 0 0"}));
  const QImage last = strip.copy(0, 1120, 160, 160).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(window().client().playfield().at(200, 200), last.pixel(100, 100));
}

TEST_F(ProgramTest, ThePlayfieldShowsEachFrameAndKeepsTheLastWhenTheWindowCloses) {
  Start();
  StartGame();
  Ticks(5);
  const Bitmap& backBuffer = *program->app().sprites.backBuffer;
  EXPECT_EQ(window().client().playfield().pixels, backBuffer.pixels);
  const Bitmap lastFrame = backBuffer;

  window().DestroyMainWindow();

  // The sprite set is gone; the window kept its own copy of what it showed.
  EXPECT_FALSE(program->app().sprites.backBuffer);
  EXPECT_EQ(window().client().playfield().pixels, lastFrame.pixels);
}

// Counts the ticks that reach the program's handlers.
class CountingEvents : public ShellEvents {
 public:
  using ShellEvents::ShellEvents;
  void Timer() override {
    ++ticks;
    ShellEvents::Timer();
  }
  int ticks = 0;
};

// The explosion's end opens the name entry and the High Scores from inside a tick of the
// running timer; the timer goes on ticking while they are open.
TEST_F(ProgramTest, TicksGoOnArrivingWhileTheNameEntryAndTheHighScoresAreOpen) {
  Start();
  CountingEvents counting(program->app());
  window().SetEvents(counting);
  StartGame();
  world().ship.x = world().ship.y = 0;
  Press(Qt::Key_Right);
  Ticks(10);
  PlaceARockAheadOfTheShip();
  Ticks(1 + 14);  // the crash and the explosion but for its last frame

  std::vector<std::string> opened;
  const auto waitForTicksThenOk = [&](QWidget& modal) {
    opened.push_back(modal.windowTitle().toStdString());
    const int openedAt = counting.ticks;
    EXPECT_TRUE(QTest::qWaitFor([&] { return counting.ticks >= openedAt + 3; }, 5000))
        << "no ticks while " << opened.back() << " is open";
    static_cast<QPushButton*>(dynamic_cast<QtDialog&>(modal).Item(IDOK))->click();
  };
  script.Then(waitForTicksThenOk);
  script.Then(waitForTicksThenOk);
  window().StartTimer();  // its next tick ends the explosion
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return script.done() && !QApplication::activeModalWidget(); }, 15000));
  window().StopTimer();
  EXPECT_EQ(opened, (std::vector<std::string>{"High Score!", "High Scores"}));
  EXPECT_EQ(Status(), "Stopped");
  window().DestroyMainWindow();  // while its handlers still live
}

// Plays a game from a controller with the real controller code, as a player plugging one in
// would; the bridge reads it on its own timer, and the ticks are run by hand.
class ControllerGame : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(pads.started());
    Start();
    program->UseGamepads(pads);
    pad.emplace();  // plugged in while the game runs
    ASSERT_TRUE(pad->plugged());
  }
  // The program reads the controllers to its end, so it goes before they do.
  void TearDown() override {
    ProgramTest::TearDown();
    program.reset();
  }

  // Holds the button until the program has seen it, as `seen` says.
  void Hold(SDL_GameControllerButton button, const std::function<bool()>& seen) {
    pad->Hold(button);
    EXPECT_TRUE(QTest::qWaitFor(seen, 5000)) << SDL_GameControllerGetStringForButton(button);
  }
  // Lets go of the button until the controllers have been read without it.
  void Let(SDL_GameControllerButton button, bool GamepadState::*read) {
    pad->Let(button);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(program->gamepads()->held().*read); }, 5000))
        << SDL_GameControllerGetStringForButton(button);
  }
  void Lean(SDL_GameControllerAxis axis, int value, const std::function<bool()>& seen) {
    pad->Lean(axis, value);
    EXPECT_TRUE(QTest::qWaitFor(seen, 5000)) << SDL_GameControllerGetStringForAxis(axis);
  }
  // Presses A inside the open box or dialog until it has closed.
  void PressA(QWidget& modal) {
    QPointer<QWidget> open(&modal);
    pad->Hold(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 5000))
        << modal.windowTitle().toStdString() << " was not answered";
    Let(SDL_CONTROLLER_BUTTON_A, &GamepadState::accept);
  }

  SdlGamepads pads;
  std::optional<testing::VirtualPad> pad;
};

TEST_F(ControllerGame, BackAndAStartAGameTheStickAndDPadSteerStartPausesAndAAnswersTheName) {
  script.Then([this](QWidget& box) {
    EXPECT_EQ(box.windowTitle(), "New game?");
    PressA(box);
  });
  Hold(SDL_CONTROLLER_BUTTON_BACK, [this] { return script.done(); });
  Let(SDL_CONTROLLER_BUTTON_BACK, &GamepadState::back);
  ReactivateTopWindow();
  ASSERT_EQ(world().state, PlayState::Playing);

  // To a spot 12 right and 9 down of the middle: 4 ticks on the D-pad, 3 on the stick.
  world().ship.x = world().ship.y = 144;
  world().rocks->x = 0;  // out of the way, in the bottom-left corner
  world().rocks->y = 288;
  world().rocks->dx = world().rocks->dy = 0;
  Hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, [this] { return world().rightHeld == 1; });
  Ticks(4);
  Let(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, &GamepadState::right);
  EXPECT_EQ(world().rightHeld, 0);
  Lean(SDL_CONTROLLER_AXIS_LEFTY, 32767, [this] { return world().downHeld == 1; });
  Ticks(3);
  Lean(SDL_CONTROLLER_AXIS_LEFTY, 0, [this] { return world().downHeld == 0; });
  Ticks(1);
  EXPECT_EQ(world().ship.x, 144 + 4 * kSlowSpeed);
  EXPECT_EQ(world().ship.y, 144 + 3 * kSlowSpeed);
  EXPECT_EQ(Score(), "Score: 8");

  Hold(SDL_CONTROLLER_BUTTON_START, [this] { return Status() == "Game Paused"; });
  Let(SDL_CONTROLLER_BUTTON_START, &GamepadState::start);
  Ticks(5);
  EXPECT_EQ(Score(), "Score: 8");
  Hold(SDL_CONTROLLER_BUTTON_START, [this] { return Status() == "Playing"; });
  Let(SDL_CONTROLLER_BUTTON_START, &GamepadState::start);

  world().ship.x = world().ship.y = 0;
  Hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, [this] { return world().rightHeld == 1; });
  Ticks(10);
  PlaceARockAheadOfTheShip();
  Ticks(1);
  EXPECT_EQ(world().state, PlayState::Stopped);
  EXPECT_EQ(Score(), "Score: 19");
  Let(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, &GamepadState::right);

  std::vector<std::string> rows;
  script.Then([this](QWidget& modal) {
    EXPECT_EQ(modal.windowTitle(), "High Score!");
    testing::TypeText(QApplication::focusWidget(), QStringLiteral("Pad"));
    PressA(modal);
  });
  script.Then([this, &rows](QWidget& modal) {
    EXPECT_EQ(modal.windowTitle(), "High Scores");
    rows = Rows(dynamic_cast<QtDialog&>(modal));
    PressA(modal);
  });
  Ticks(15);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(rows, (std::vector<std::string>{"Pad 19 1", " 0 0", " 0 0", " 0 0", " 0 0"}));
}

TEST_F(ProgramTest, F4AndYesEndsTheProgramWithTheSettingsWritten) {
  Start();
  window().SetQuitHandler([] { QCoreApplication::exit(0); });
  Choose(IDM_SOUND);
  script.Then([](QWidget& box) {
    Release(Qt::Key_F4);
    static_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click();
  });
  QTimer::singleShot(0, [] { Press(Qt::Key_F4); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(window().destroyed());
  EXPECT_FALSE(window().isVisible());
  std::ifstream file(SettingsFile());
  ASSERT_TRUE(file) << SettingsFile();
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]"), std::string::npos);
  EXPECT_NE(text.find("\"Sound\"=hex:01,00,00,00"), std::string::npos);
  EXPECT_NE(text.find("\"FifthGame\"=hex:"), std::string::npos);
}

// The sound device follows the Sound switch until the window goes and is let go then: the
// command that ended the program must not take it again on its way out (a device opened at
// exit starts its output anew).
TEST_F(ProgramTest, TheSoundSwitchIsLastToldOffWhenTheProgramEnds) {
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"F4",
       [] {
         Press(Qt::Key_F4);
         Settle();
       }},
      {"Game, Exit", [this] { Choose(IDM_EXIT); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Start();
    std::vector<bool> told;
    program->FollowSoundSwitch([&told](bool on) { told.push_back(on); });
    Choose(IDM_SOUND);
    script.Answer(QMessageBox::Yes);
    way.leave();
    EXPECT_TRUE(window().destroyed());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    program.reset();
    std::filesystem::remove(SettingsFile());  // the next way starts with Sound off again
  }
}

// The session manager's quit, at a logout, reaches the application as a Quit event: the game
// ends as after F4 and Yes, a game under way or not, with nothing asked of a player who is
// leaving.
TEST_F(ProgramTest, TheSessionManagersQuitEndsAsExitAndYesDoWithoutAQuestion) {
  Start();
  window().SetQuitHandler([] { QCoreApplication::exit(0); });
  PoliteEnd politeEnd([this] { window().DestroyMainWindow(); });
  Choose(IDM_SOUND);
  StartGame();
  Ticks(5);
  script.Then([](QWidget& box) {
    ADD_FAILURE() << "asked: " << box.windowTitle().toStdString();
    static_cast<QMessageBox&>(box).button(QMessageBox::No)->click();
  });
  QTimer::singleShot(0, [] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(politeEnd.asked());
  EXPECT_TRUE(window().destroyed());
  std::ifstream file(SettingsFile());
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"Sound\"=hex:01,00,00,00"), std::string::npos) << text;
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
 public:
  void Watch(QWidget* widget) {
    widget->installEventFilter(this);
    counts_[widget] = 0;
  }
  int operator[](QWidget* widget) { return counts_[widget]; }
  void Clear() {
    for (auto& [widget, count] : counts_) {
      count = 0;
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++counts_[static_cast<QWidget*>(watched)];
    }
    return false;
  }

 private:
  std::map<QWidget*, int> counts_;
};

TEST_F(ProgramTest, ATickRepaintsThePlayfieldOnceAndAPaneOnlyWhenItsTextChanges) {
  Start();
  StartGame();
  Settle();
  PaintCounter paints;
  QLabel* score = window().PaneLabel(Pane::Score);
  QLabel* status = window().PaneLabel(Pane::Status);
  QWidget* stage = window().centralWidget();
  for (QWidget* widget : {static_cast<QWidget*>(&window().client()), static_cast<QWidget*>(score),
                          static_cast<QWidget*>(status), stage}) {
    paints.Watch(widget);
  }
  for (int i = 0; i < 5; ++i) {
    Ticks(1);
    Settle();
  }
  EXPECT_EQ(paints[&window().client()], 5);
  EXPECT_EQ(paints[score], 5);  // "Score: 1" to "Score: 5"
  EXPECT_EQ(paints[status], 0);
  EXPECT_EQ(paints[stage], 0);
  Type(Qt::Key_P, "p");
  paints.Clear();
  for (int i = 0; i < 5; ++i) {
    Ticks(1);
    Settle();
  }
  EXPECT_EQ(paints[&window().client()], 0);
  EXPECT_EQ(paints[score], 0);
  EXPECT_EQ(paints[status], 0);
}

TEST_F(ProgramTest, TheZoomIsStoredOnceChosenAndComesBackOnTheNextStart) {
  const auto endRun = [this] {
    window().DestroyMainWindow();
    std::ifstream file(SettingsFile());
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    program.reset();
    registry.reset();
    return text;
  };
  Start();
  EXPECT_EQ(window().zoom(), 1);  // the first-start rule on the offscreen 800 x 800 screen
  const std::string plain = endRun();
  EXPECT_NE(plain.find("\"Sound\"=hex:00,00,00,00"), std::string::npos);
  EXPECT_EQ(plain.find("Zoom"), std::string::npos) << "a plain run stores what it always did";

  Start();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(window().zoom(), 2);
  const std::string zoomed = endRun();
  const std::string zoomLine = "\"Zoom\"=hex:02,00,00,00\n";
  std::string others = zoomed;
  ASSERT_NE(others.find(zoomLine), std::string::npos) << zoomed;
  others.erase(others.find(zoomLine), zoomLine.size());
  EXPECT_EQ(others, plain) << "the other values are written as before";

  Start();
  EXPECT_EQ(window().zoom(), 2);
  EXPECT_EQ(window().client().size(), QSize(640, 768));
  EXPECT_EQ(endRun(), zoomed);
  EXPECT_EQ(saves, 0) << "a run that changed nothing, its zoom included, writes nothing";
}

// Values of a size the game does not read stand in the file after a run that left them, played
// or not: only the values the run changed are written.
TEST_F(ProgramTest, ValuesTheGameDoesNotReadStayInTheFileAfterARunThatLeftThem) {
  std::filesystem::create_directories(SettingsFile().parent_path());
  const std::string shortRow =
      "\"FirstGame\"=hex:41,64,61,00,00,00,00,00,00,00,00,00,00,00,00,00,"
      "00,00,00,00,b6,03,00,00,02,00,00\n";
  const std::string longSwitch = "\"Music\"=hex:01,00,00,00,00\n";
  std::ofstream(SettingsFile())
      << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n"
      << shortRow << longSwitch;
  Start();
  Choose(IDM_SOUND);
  window().DestroyMainWindow();
  std::ifstream file(SettingsFile());
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"Sound\"=hex:01,00,00,00"), std::string::npos) << text;
  const auto unwrapped = [](std::string lines) {
    std::erase(lines, '\\');
    std::erase(lines, ' ');
    std::erase(lines, '\n');
    return lines;
  };
  EXPECT_NE(unwrapped(text).find(unwrapped(shortRow)), std::string::npos) << text;
  EXPECT_NE(unwrapped(text).find(unwrapped(longSwitch)), std::string::npos) << text;
}

TEST_F(ProgramTest, AStoredTableIsShownAndClearingItEmptiesEveryRow) {
  std::filesystem::create_directories(SettingsFile().parent_path());
  std::ofstream(SettingsFile()) << "REGEDIT4\r\n\r\n"
                                   "[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\r\n"
                                   "\"FirstGame\"=hex:41,64,e9,00,00,00,00,00,00,00,00,00,00,00,00,"
                                   "00,00,00,00,00,b6,03,00,00,\\\r\n  02,00,00,00\r\n"
                                   "\"SecondGame\"=hex:42,65,6e,00,00,00,00,00,00,00,00,00,00,00,"
                                   "00,00,00,00,00,00,ff,ff,ff,ff,03,00,00,00\r\n";
  Start();
  std::vector<std::string> rows;
  ReadHighScores(rows);
  Choose(IDM_HIGHSCORES);
  EXPECT_EQ(rows, (std::vector<std::string>{"Ad\u00e9 950 2", "Ben 4294967295 3", " 0 0", " 0 0",
                                            " 0 0"}));

  script.Answer(QMessageBox::Yes);
  Choose(IDM_CLEARSCORES);
  EXPECT_EQ(script.seen().back(),
            "Are you sure? | Are you sure you want to\nclear the High Scores");
  ReadHighScores(rows);
  Choose(IDM_HIGHSCORES);
  EXPECT_EQ(rows, std::vector<std::string>(5, " 0 0"));
}

TEST_F(ProgramTest, DialogsOpenAtTheirPlaceFromTheClientAreasCorner) {
  Start();
  script.Then([this](QWidget& modal) {
    auto& dialog = dynamic_cast<QtDialog&>(modal);
    const QPoint corner = window().client().mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(dialog.pos(), corner + ToPixels(dialog.units(), 8, 9));
    // The key picture has grown to its own size and shows the program's picture.
    dialog.close();
  });
  Choose(IDM_ABOUT);
  script.Then([](QWidget& modal) {
    auto& dialog = dynamic_cast<QtDialog&>(modal);
    // The key picture has grown to its room: 200 x 150 pixels of the templates' own font.
    EXPECT_EQ(dialog.Item(1001)->size(), PictureSizeInRoom(dialog.units(), {200, 150}));
    dialog.close();
  });
  Choose(IDM_HOWTO);
  EXPECT_TRUE(script.done());
}

// No pictures at all: the sprite set cannot be made.
class NoPictures : public ResourcePort {
 public:
  std::optional<Bitmap> LoadBitmap(std::string_view) override { return std::nullopt; }
};

TEST_F(ProgramTest, AStartWithoutPicturesSaysNoWindowAndWritesNoSettings) {
  NoPictures none;
  PosixFileSystem fileSystem;
  FileRegistry fileRegistry(fileSystem, DefaultRegistryPathFromEnvironment());
  Program failing(audio, fileRegistry, none);
  script.Answer(QMessageBox::Ok);
  EXPECT_FALSE(failing.Start());
  EXPECT_EQ(script.seen(), std::vector<std::string>{"Oh Oh... | No Window"});
  EXPECT_FALSE(failing.window().isVisible());
  EXPECT_FALSE(failing.window().timer().started());
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

}  // namespace
}  // namespace dravik
