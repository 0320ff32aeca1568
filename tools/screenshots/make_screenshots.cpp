// make_screenshots OUTPUT_FOLDER: plays a short game in the program's own window and saves
// pictures of it: before the first game, the open Game menu, a game in play (also at zoom 2
// and full screen), the end of the explosion, each dialog. Runs on Qt's offscreen platform
// unless told otherwise.

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "game/tick.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_registry.h"
#include "platform/qt/program.h"
#include "platform/qt/qt_dialog.h"
#include "ports/command_ids.h"
#include "window_shot.h"

namespace dravik {
namespace {

// Acts on the modal boxes and dialogs the program opens, in order: each step waits for a
// modal window it has not met yet and runs once that window has the keyboard. It acts from a
// timer, so from inside the modal loop that the program waits in.
class ModalSteps {
 public:
  using Step = std::function<void(QWidget& modal)>;

  ModalSteps() {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(5);
  }
  void Then(Step step) { steps_.push_back(std::move(step)); }
  bool done() const { return steps_.empty(); }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (steps_.empty() || !modal || !modal->isVisible()) {
      return;
    }
    // Guarded pointers: a dialog that has gone may leave its address to the next one.
    for (const QPointer<QWidget>& met : met_) {
      if (met == modal) {
        return;
      }
    }
    if (!modal->isActiveWindow()) {
      modal->activateWindow();  // what a desktop's window manager would do
      return;
    }
    met_.emplace_back(modal);
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(*modal);
  }

  QTimer poll_;
  std::deque<Step> steps_;
  std::vector<QPointer<QWidget>> met_;
};

constexpr int kPlayingShotScore = 1200;
constexpr int kExplosionShotFrame = 5;  // the blast, halfway through

struct Heading {
  int dx = 0;
  int dy = 0;
};

struct Arrow {
  int key;
  int dx;
  int dy;
};
constexpr Arrow kArrows[] = {
    {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};

// Where a rock is `steps` ticks on along one axis, bouncing off the field's edges.
int Ahead(int position, int speed, int steps) {
  int p = position + steps * speed;
  while (p < 0 || p > kFieldLimit) {
    p = p < 0 ? -p : 2 * kFieldLimit - p;
  }
  return p;
}

// How good a heading is for the next few ticks: first how far the rocks stay from the ship
// (the smallest gap beyond the reach at which a rock hits it; farther than a rock's width
// counts as safe), then how far the ship stays from the walls, where it could be cornered.
int Clearance(const GameWorld& world, Heading heading) {
  constexpr int kLookAhead = 8;
  constexpr int kSafeGap = 40;
  int smallest = kSafeGap;
  int wall = kFieldLimit;
  for (int step = 1; step <= kLookAhead; ++step) {
    const int sx = std::clamp(world.ship.x + step * heading.dx * world.speed, 0, kFieldLimit);
    const int sy = std::clamp(world.ship.y + step * heading.dy * world.speed, 0, kFieldLimit);
    // New rocks come in along the bottom edge, anywhere.
    smallest = std::min(smallest, kFieldLimit - 36 - sy);
    wall = std::min({wall, sx, sy, kFieldLimit - sx, kFieldLimit - sy});
    for (const tagRock* rock = world.rocks; rock; rock = rock->nextRock) {
      const int gap = std::max(std::abs(Ahead(rock->x, rock->dx, step) - sx) - 36,
                               std::abs(Ahead(rock->y, rock->dy, step) - sy) - 32);
      smallest = std::min(smallest, gap);
    }
  }
  return smallest * 1000 + wall;
}

// The game's own tick, run on a copy of the world to look ahead; nothing is shown or heard.
class QuietOutlet : public TickOutlet {
 public:
  void ShowScore(std::string_view) override {}
  void ShowFrame(const GameWorld&) override {}
  void RaiseCue(Cue) override {}
  void SetCrashMenus() override {}
};

constexpr int kSegmentTicks = 6;
constexpr int kPlanSegments = 5;

// The ship has been running straight for a while, so both sweepers show behind it.
bool SweepersStrungOut(const GameWorld& world) {
  const POINT& ship = world.trail[0];
  const POINT& last = world.trail[kSmallSweeperEntry];
  return std::max(std::abs(ship.x - last.x), std::abs(ship.y - last.y)) >= 8 * world.speed;
}

void Hold(GameWorld& world, Heading heading) {
  world.leftHeld = heading.dx < 0;
  world.rightHeld = heading.dx > 0;
  world.upHeld = heading.dy < 0;
  world.downHeld = heading.dy > 0;
}

// The nine headings, the roomiest first, the one held now winning ties so the ship runs in
// smooth strokes rather than jitter.
std::vector<Heading> HeadingsByClearance(const GameWorld& world) {
  const Heading now{world.rightHeld - world.leftHeld, world.downHeld - world.upHeld};
  std::vector<std::pair<int, Heading>> scored;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const bool current = dx == now.dx && dy == now.dy;
      scored.push_back({Clearance(world, {dx, dy}) * 2 + (current ? 1 : 0), {dx, dy}});
    }
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Heading> headings;
  for (const auto& entry : scored) {
    headings.push_back(entry.second);
  }
  return headings;
}

// The world after holding the heading for one stretch; none when the ship crashes in it.
std::optional<GameWorld> AfterStretch(const GameWorld& world, Heading heading) {
  GameWorld next = world;
  Hold(next, heading);
  QuietOutlet quiet;
  for (int i = 0; i < kSegmentTicks; ++i) {
    GameTick(next, quiet);
    if (next.state != PlayState::Playing) {
      return std::nullopt;
    }
  }
  return next;
}

bool CanSurvive(const GameWorld& world, int stretches) {
  if (stretches == 0) {
    return true;
  }
  for (Heading heading : HeadingsByClearance(world)) {
    if (const auto next = AfterStretch(world, heading); next && CanSurvive(*next, stretches - 1)) {
      return true;
    }
  }
  return false;
}

// The roomiest heading from which the game's own future (the rocks' bounces included, since
// the world carries its random source) still leaves a way out a few stretches on.
Heading SafestHeading(const GameWorld& world) {
  const std::vector<Heading> headings = HeadingsByClearance(world);
  for (Heading heading : headings) {
    if (const auto next = AfterStretch(world, heading);
        next && CanSurvive(*next, kPlanSegments - 1)) {
      return heading;
    }
  }
  return headings.front();
}

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

void SendKey(QWidget* target, QEvent::Type type, int key, const QString& text = {}) {
  QKeyEvent event(type, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &event);
}

void TypeInto(QWidget* target, const QString& text) {
  for (QChar c : text) {
    SendKey(target, QEvent::KeyPress, Qt::Key_unknown, c);
    SendKey(target, QEvent::KeyRelease, Qt::Key_unknown, c);
  }
}

std::vector<std::uint8_t> Entry(const char* name, std::int32_t score, std::int32_t level) {
  HighScoreEntry entry;
  std::snprintf(entry.name.data(), entry.name.size(), "%s", name);
  entry.score = score;
  entry.level = level;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&entry);
  return {bytes, bytes + sizeof entry};
}

class Session {
 public:
  explicit Session(QString folder) : folder_(std::move(folder)), audio_(calls_), registry_(calls_) {
    calls_.recording = false;  // a whole game's worth of calls is of no use here
    const std::string key = "HKLM\\Software\\Tamberlyn\\DRAVIK2";
    registry_.Store(key, "FirstGame", Entry("Marta", 2410, 2));
    registry_.Store(key, "SecondGame", Entry("Kofi", 1875, 3));
    registry_.Store(key, "ThirdGame", Entry("Lin", 1302, 1));
    registry_.Store(key, "FourthGame", Entry("Jonas", 640, 1));
    registry_.Store(key, "FifthGame", Entry("Ines", 211, 2));
    registry_.Store(key, "Sound", {1, 0, 0, 0});
    registry_.Store(key, "Music", {1, 0, 0, 0});
  }

  bool Run() {
    program_.emplace(audio_, registry_);
    QtMainWindow& window = program_->window();
    window.SetQuitHandler([] {});
    if (!program_->Start()) {
      return false;
    }
    // The game's time runs tick by tick here, so every picture shows the same moment.
    window.StopTimer();
    window.activateWindow();
    Settle();
    Save(ShotOf(window), "start.png");
    ShootGameMenu();
    PlayUntilTheExplosionEnds();
    ShootDialog(IDM_ABOUT, "about.png");
    ShootDialog(IDM_HOWTO, "how-to-play.png");
    window.DestroyMainWindow();
    return ok_;
  }

 private:
  QtMainWindow& window() { return program_->window(); }
  GameWorld& world() { return program_->app().world; }
  QWidget* keyTarget() { return &window().client(); }

  void Save(const QImage& image, const char* name) {
    const QString path = QDir(folder_).filePath(QString::fromLatin1(name));
    if (!image.save(path)) {
      std::fprintf(stderr, "make_screenshots: cannot write %s\n", qPrintable(path));
      ok_ = false;
    }
  }

  void ShootGameMenu() {
    QMenuBar* bar = window().menuBar();
    bar->setActiveAction(bar->actions().front());
    Settle();
    QMenu* menu = bar->actions().front()->menu();
    menu->setActiveAction(menu->actions().front());
    Settle();
    Save(ShotWithPopups(window(), {menu}), "game-menu.png");
    menu->close();
    bar->setActiveAction(nullptr);
    Settle();
  }

  // Holds the arrows that keep the ship farthest from the rocks over the next few ticks, as a
  // careful player would, pressing and releasing them through the window like one.
  void Steer() {
    const Heading best = SafestHeading(world());
    for (const Arrow& arrow : kArrows) {
      const bool want =
          (best.dx == arrow.dx && arrow.dx != 0) || (best.dy == arrow.dy && arrow.dy != 0);
      if (want != held_[arrow.key]) {
        SendKey(keyTarget(), want ? QEvent::KeyPress : QEvent::KeyRelease, arrow.key);
        held_[arrow.key] = want;
      }
    }
  }

  void LetGo() {
    for (auto& [key, held] : held_) {
      if (held) {
        SendKey(keyTarget(), QEvent::KeyRelease, key);
        held = false;
      }
    }
  }

  void PlayUntilTheExplosionEnds() {
    // Medium: the sweepers trail far enough behind the ship to be seen apart from it.
    SendKey(keyTarget(), QEvent::KeyPress, Qt::Key_2, QStringLiteral("2"));
    SendKey(keyTarget(), QEvent::KeyRelease, Qt::Key_2, QStringLiteral("2"));
    Settle();
    steps_.Then(
        [](QWidget& box) { static_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click(); });
    SendKey(keyTarget(), QEvent::KeyPress, Qt::Key_F2);
    Settle();
    SendKey(keyTarget(), QEvent::KeyRelease, Qt::Key_F2);
    Settle();
    while (world().state == PlayState::Playing &&
           (world().score < kPlayingShotScore || !SweepersStrungOut(world()))) {
      Steer();
      window().Tick();
    }
    if (world().state != PlayState::Playing) {
      std::fprintf(stderr, "make_screenshots: crashed at %d\n", world().score);
    }
    Expect(world().state == PlayState::Playing, "the ship crashed before the playing picture");
    Save(ShotOf(window()), "playing.png");
    ShootZoomed();
    // Hands off: the ship drifts to its end.
    LetGo();
    for (int i = 0; i < 20000 && world().state == PlayState::Playing; ++i) {
      window().Tick();
    }
    if (world().state == PlayState::Playing) {
      Expect(false, "the game did not end");
      return;
    }
    while (world().crashFrame < kExplosionShotFrame) {
      window().Tick();
    }
    Save(ShotOf(window()), "explosion.png");
    // The explosion's last tick opens the name entry, then the High Scores dialog.
    steps_.Then([this](QWidget& dialog) {
      Save(ShotOf(window()), "explosion-end.png");
      TypeInto(QApplication::focusWidget(), QStringLiteral("Ada"));
      Save(ShotOf(dialog), "enter-name.png");
      SendKey(QApplication::focusWidget(), QEvent::KeyPress, Qt::Key_Return);
    });
    steps_.Then([this](QWidget& scores) {
      Save(ShotOf(scores), "high-scores.png");
      static_cast<QPushButton*>(dynamic_cast<QtDialog&>(scores).Item(IDOK))->click();
    });
    for (int i = 0; i < 20 && world().crashActive != 0; ++i) {
      window().Tick();
    }
    Expect(steps_.done(), "the explosion's end brought no name entry and high scores");
  }

  // The same moment at zoom 2, and full screen: the client area at the largest whole zoom
  // that fits the screen, centred on black under the menu bar.
  void ShootZoomed() {
    window().SetZoom(2);
    Settle();
    Save(ShotOf(window()), "playing-zoom2.png");
    window().ToggleFullScreen();
    Settle();
    Save(window().screen()->grabWindow(window().winId()).toImage(), "full-screen.png");
    window().ToggleFullScreen();
    window().SetZoom(1);
    Settle();
    Expect(world().state == PlayState::Playing, "the zoom and full screen paused the game");
  }

  void ShootDialog(int commandId, const char* name) {
    steps_.Then([this, name](QWidget& dialog) {
      Save(ShotOf(dialog), name);
      dialog.close();
    });
    window().SendCommand(commandId);
    Expect(steps_.done(), name);
  }

  void Expect(bool happened, const char* what) {
    if (!happened) {
      std::fprintf(stderr, "make_screenshots: %s\n", what);
      ok_ = false;
    }
  }

  QString folder_;
  CallLog calls_;
  HeadlessAudio audio_;
  HeadlessRegistry registry_;
  std::optional<Program> program_;
  ModalSteps steps_;
  std::map<int, bool> held_;
  bool ok_ = true;
};

}  // namespace
}  // namespace dravik

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "usage: make_screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  dravik::Session session(QString::fromLocal8Bit(argv[1]));
  return session.Run() ? 0 : 1;
}
