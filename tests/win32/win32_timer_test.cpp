// Timer 1 of the Windows window: it rests, with the system's fine clock given back, while its
// ticks would change nothing, and takes up its beat again for a game. And the controllers on
// that window: a direction let go behind a menu or a box is let go in the game. And the end of
// the session, which the window meets as Exit and Yes.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/files/memory_recording_store.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_registry.h"
#include "platform/win32/beat_timer.h"
#include "platform/win32/drawn_resources.h"
#include "platform/win32/gamepad_bridge.h"
#include "platform/win32/win32_main_window.h"
#include "ports/command_ids.h"
#include "tests/win32/window_fixtures.h"

namespace dravik {
namespace {

// Delivers the thread's messages until `done` holds or a second has gone.
template <typename Done>
bool PumpUntil(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  MSG message{};
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::DispatchMessageW(&message);
    }
    ::Sleep(5);
  }
  return done();
}

// A message-only window that counts timer 1's ticks as the main window takes them.
class CountingWindow {
 public:
  CountingWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &CountingWindow::Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"dravik-beat-test";
    ::RegisterClassW(&windowClass);
    window_ = ::CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, windowClass.hInstance, nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    timer.SetWindow(window_);
  }
  ~CountingWindow() {
    timer.Stop();
    ::DestroyWindow(window_);
  }
  HWND handle() const { return window_; }

  BeatTimer timer{1, 50};
  int ticks = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CountingWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_TIMER && self != nullptr && wParam == self->timer.id() &&
        self->timer.OnTimer()) {
      ++self->ticks;
      return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  HWND window_ = nullptr;
};

TEST(BeatTimer, RestingItSendsNoTicksAndGivesBackTheFineClockWokenItBeatsAgain) {
  CountingWindow window;
  ASSERT_NE(window.handle(), nullptr);
  ASSERT_TRUE(window.timer.Start());
  EXPECT_TRUE(window.timer.holdsFineClock());
  EXPECT_TRUE(PumpUntil([&] { return window.ticks >= 2; }));

  window.timer.Rest();
  EXPECT_TRUE(window.timer.resting());
  EXPECT_FALSE(window.timer.holdsFineClock());
  const int before = window.ticks;
  EXPECT_FALSE(PumpUntil([] { return false; }));
  EXPECT_EQ(window.ticks, before) << "ticks while resting";

  window.timer.Wake();
  EXPECT_FALSE(window.timer.resting());
  EXPECT_TRUE(window.timer.holdsFineClock());
  // The first tick after the wake, then the beat going on.
  EXPECT_TRUE(PumpUntil([&] { return window.ticks >= before + 3; }));

  window.timer.Stop();
  EXPECT_FALSE(window.timer.started());
  EXPECT_FALSE(window.timer.holdsFineClock());
  window.timer.Wake();
  EXPECT_FALSE(window.timer.started()) << "a stopped timer is not woken";
}

// The program's window (on a display), its timer started.
class WindowTimerTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create(1));
    window.Run([&](App&) { window.StartTimer(); });
  }
  // The character's command is posted: it is carried out once the queue is empty.
  void Type(wchar_t character) {
    ::SendMessageW(window.handle(), WM_CHAR, character, 0);
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::DispatchMessageW(&message);
    }
  }
};

TEST_F(WindowTimerTest, ItRestsAtTheMainScreenWakesForAGameAndRestsWhilePaused) {
  EXPECT_TRUE(window.timer().started());
  EXPECT_TRUE(window.timer().resting()) << "stopped";
  EXPECT_FALSE(window.timer().holdsFineClock());

  // As a recording watched from the command line starts, outside every window event.
  window.Run([](App& program) { program.world.state = PlayState::Playing; });
  EXPECT_FALSE(window.timer().resting());
  EXPECT_TRUE(window.timer().holdsFineClock());
  const std::int32_t score = app.world.score;
  EXPECT_TRUE(PumpUntil([&] { return app.world.score >= score + 2; })) << "no ticks in play";

  Type(L'p');
  ASSERT_EQ(app.world.state, PlayState::Paused);
  EXPECT_TRUE(window.timer().resting()) << "paused";
  EXPECT_FALSE(window.timer().holdsFineClock());
  Type(L'p');
  EXPECT_FALSE(window.timer().resting());
  EXPECT_TRUE(PumpUntil([&] { return app.world.score >= score + 4; })) << "no ticks resumed";
}

// Right held in play, then let go while a menu has the keyboard or a box is open (one that
// leaves the game playing, as Clear High Scores does until the focus loss pauses it).
TEST_F(WindowTimerTest, ADirectionLetGoBehindAMenuOrABoxIsLetGoInTheGame) {
  HeldPads pads;
  ModalWindows modals(window.handle());
  GamepadBridge bridge(pads, app, window.handle(), modals);
  window.Run([](App& program) { program.world.state = PlayState::Playing; });
  ::SetActiveWindow(window.handle());
  ASSERT_NE(::GetActiveWindow(), nullptr);
  for (const bool inMenu : {true, false}) {
    pads.state.right = true;
    bridge.Poll(false);
    ASSERT_NE(app.world.rightHeld, 0) << "steered";
    HWND box = nullptr;
    if (!inMenu) {
      box = ::CreateWindowExW(0, L"STATIC", L"A box", WS_POPUP | WS_VISIBLE, 0, 0, 80, 40,
                              window.handle(), nullptr, nullptr, nullptr);
      ASSERT_NE(box, nullptr);
      modals.Push(box);
    }
    pads.state.right = false;
    bridge.Poll(inMenu);
    EXPECT_EQ(app.world.rightHeld, 0) << (inMenu ? "behind a menu" : "behind a box");
    if (box != nullptr) {
      modals.Pop();
      ::DestroyWindow(box);
    }
  }
}

// A logout or a shutdown asks the window first, then tells it that the session ends: the game
// never holds it up, and saves what the run changed before the process may be ended.
TEST_F(WindowTimerTest, TheEndOfTheSessionSavesTheResultsAsExitAndYesDo) {
  ::SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(IDM_SOUND, 0), 0);
  EXPECT_EQ(::SendMessageW(window.handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  EXPECT_FALSE(registry.Value("HKLM\\Software\\Tamberlyn\\DRAVIK2", "Sound")) << "too early";
  ::SendMessageW(window.handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(window.handle(), nullptr);
  EXPECT_EQ(registry.Value("HKLM\\Software\\Tamberlyn\\DRAVIK2", "Sound"),
            (std::vector<std::uint8_t>{1, 0, 0, 0}));
}

}  // namespace
}  // namespace dravik
