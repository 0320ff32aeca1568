// The Windows window and dialogs as a player meets them, on a wine desktop of 1280 x 1024
// (display_suite.sh): the zoom of a first start, Alt+Enter and the panes' texts; Enter in
// Watch a Game from the keyboard and from a controller, the name box, and How to Play under other
// dialog fonts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/files/memory_recording_store.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_registry.h"
#include "platform/win32/drawn_resources.h"
#include "platform/win32/gamepad_bridge.h"
#include "platform/win32/win32_dialog.h"
#include "platform/win32/win32_main_window.h"
#include "platform/win32/win32_text.h"
#include "ports/command_ids.h"
#include "shell/dialogs.h"
#include "shell/replay_picker.h"
#include "store/entry_names.h"
#include "tests/win32/window_fixtures.h"

namespace dravik {
namespace {

// The program's window, started as on a first start (no zoom stored).
class WindowTest : public ProgramWindowTest {
 protected:
  void SetUp() override { ASSERT_TRUE(window.Create(std::nullopt)); }
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(window.handle(), message, wParam, lParam);
  }
  // The height of the font each pane's text is drawn in.
  std::vector<LONG> PaneFontHeights() {
    std::vector<LONG> heights;
    for (HWND child : Children(window.handle())) {
      LOGFONTW font{};
      auto* made = reinterpret_cast<HFONT>(::SendMessageW(child, WM_GETFONT, 0, 0));
      if (made != nullptr && ::GetObjectW(made, sizeof font, &font) == sizeof font) {
        heights.push_back(font.lfHeight);
      }
    }
    return heights;
  }
};

// On 1280 x 1024 the window at 2x (768 pixels of client area and its frame) fits the work
// area; only two thirds of the screen's height did not.
TEST_F(WindowTest, AFirstStartTakesTheLargestZoomAtWhichTheWholeWindowFitsTheWorkArea) {
  EXPECT_EQ(window.zoom(), 2);
  RECT frame{};
  ::GetWindowRect(window.handle(), &frame);
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_GE(frame.top, work.top);
  EXPECT_LE(frame.bottom, work.bottom);
  EXPECT_FALSE(window.chosenZoom()) << "nothing chosen, so nothing to store";
}

TEST_F(WindowTest, AltEnterTogglesFullScreenAndAHeldEnterDoesNotToggleItAgain) {
  constexpr LPARAM kAltDown = LPARAM{1} << 29;
  constexpr LPARAM kRepeat = LPARAM{1} << 30;
  Send(WM_SYSKEYDOWN, VK_RETURN, kAltDown);
  EXPECT_TRUE(window.fullScreen());
  Send(WM_SYSKEYDOWN, VK_RETURN, kAltDown | kRepeat);
  EXPECT_TRUE(window.fullScreen()) << "the held Enter's repeat";
  EXPECT_EQ(Send(WM_SYSCHAR, L'\r', kAltDown), 0);
  Send(WM_SYSKEYUP, VK_RETURN, kAltDown);
  Send(WM_SYSKEYDOWN, VK_RETURN, kAltDown);
  EXPECT_FALSE(window.fullScreen());
  EXPECT_EQ(window.zoom(), 2) << "back as it was";
}

TEST_F(WindowTest, ThePanesTextsKeepTheirSizeAtEveryZoomAndInFullScreen) {
  constexpr WPARAM kZoomItem = 310;  // + zoom, the Zoom submenu's items
  Send(WM_COMMAND, kZoomItem + 1, 0);
  ASSERT_EQ(window.zoom(), 1);
  const std::vector<LONG> normal = PaneFontHeights();
  ASSERT_EQ(normal.size(), 2u);
  Send(WM_COMMAND, kZoomItem + 2, 0);
  ASSERT_EQ(window.zoom(), 2);
  EXPECT_EQ(PaneFontHeights(), normal) << "at 2x";
  Send(WM_KEYDOWN, VK_F11, 0);
  ASSERT_TRUE(window.fullScreen());
  EXPECT_EQ(PaneFontHeights(), normal) << "in full screen";
}

// A character of no key of the game, typed with another keyboard layout, does nothing: it is
// neither taken for a look-alike letter ('n' for New) nor for the '?' of How to Play.
TEST_F(WindowTest, ACharacterOutsideTheProgramsCodePageIsNoKeyOfTheGame) {
  struct Case {
    wchar_t typed;
    bool command;
  };
  const Case cases[] = {{L'n', true}, {L'\u0144', false}, {L'\u2603', false}, {L'?', true}};
  for (const Case& c : cases) {
    Send(WM_CHAR, c.typed, 1);
    // The key's command is posted; it is taken off the queue here, not carried out.
    MSG posted{};
    EXPECT_EQ(::PeekMessageW(&posted, window.handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE) != 0,
              c.command)
        << static_cast<unsigned>(c.typed);
  }
}

// A key pressed and released where the keyboard is, as the dialog's message loop hands it on.
void Deliver(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG delivered{::GetFocus() != nullptr ? ::GetFocus() : dialog, message, wParam, lParam, 0, {}};
  if (!::IsDialogMessageW(dialog, &delivered)) {
    ::DispatchMessageW(&delivered);
  }
}

void Press(HWND dialog, WPARAM key) {
  Deliver(dialog, WM_KEYDOWN, key, 1);
  Deliver(dialog, WM_KEYUP, key, static_cast<LPARAM>(0xc0000001u));
}

void Type(HWND dialog, std::wstring_view text) {
  for (wchar_t c : text) {
    Deliver(dialog, WM_CHAR, c, 1);
  }
}

TEST(WatchAGame, EnterWatchesTheGameWhoseButtonHasTheFocusAndCloseWhereNoneCanBeWatched) {
  struct Case {
    const char* what;
    bool recordings;
    std::vector<WPARAM> moves;
    int chosen;
  };
  const Case cases[] = {
      {"the first game, focused as the list opens", true, {}, 0},
      {"the third game, moved to with the arrow", true, {VK_DOWN, VK_DOWN}, 2},
      {"the last game, moved to with Tab", true, {VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB}, 5},
      {"nothing to watch: Enter closes the list", false, {}, -1},
  };
  for (const Case& c : cases) {
    ReplayChoices choices;
    for (std::size_t i = 0; i < choices.size(); ++i) {
      choices[i] = {"Game " + std::to_string(i), c.recordings ? "game.dvr" : ""};
    }
    int chosen = -1;
    int endedWith = 0;
    ScriptedDialog dialog("REPLAYS", [&](DialogPort& port, DialogMessage message, int id) {
      if (message == DialogMessage::Command) {
        endedWith = id;
      }
      return ReplaysDlgProc(choices, chosen, port, message, id);
    });
    dialog.Run([&](HWND open) {
      for (WPARAM move : c.moves) {
        Press(open, move);
      }
      Press(open, VK_RETURN);
    });
    EXPECT_EQ(chosen, c.chosen) << c.what;
    EXPECT_NE(endedWith, IDCANCEL) << c.what << ": Enter did nothing";
  }
}

// Each reading is one press of a button, let go at the next: a held direction moves once.
using Reading = GamepadState;
constexpr Reading kDown{.down = true};
constexpr Reading kUp{.up = true};
constexpr Reading kNone{};
constexpr Reading kA{.accept = true};

TEST_F(WindowTest, AControllerInWatchAGameMovesWithUpAndDownAndAPressesTheGameMovedTo) {
  struct Case {
    const char* what;
    std::vector<Reading> readings;
    int chosen;
  };
  const Case cases[] = {
      {"down twice: the third game", {kDown, kNone, kDown, kNone, kA}, 2},
      {"down held: the second game", {kDown, kDown, kDown, kNone, kA}, 1},
      {"down twice, up once: the second game", {kDown, kNone, kDown, kNone, kUp, kNone, kA}, 1},
      {"up from the first game: Close", {kUp, kNone, kA}, -1},
      {"no move: A is OK, which closes the list", {kA}, -1},
  };
  for (const Case& c : cases) {
    ReplayChoices choices;
    for (std::size_t i = 0; i < choices.size(); ++i) {
      choices[i] = {"Game " + std::to_string(i), "game.dvr"};
    }
    int chosen = -1;
    int endedWith = 0;
    ScriptedDialog dialog("REPLAYS", [&](DialogPort& port, DialogMessage message, int id) {
      if (message == DialogMessage::Command) {
        endedWith = id;
      }
      return ReplaysDlgProc(choices, chosen, port, message, id);
    });
    HeldPads pads;
    GamepadBridge bridge(pads, app, window.handle(), dialog.modals());
    dialog.Run([&](HWND) {
      for (const Reading& reading : c.readings) {
        pads.state = reading;
        bridge.Poll(false);
      }
    });
    EXPECT_EQ(chosen, c.chosen) << c.what;
    EXPECT_NE(endedWith, IDCANCEL) << c.what << ": A did nothing";
  }
}

// A name in any script: the box keeps 19 characters as a player sees them, the record their
// closest 8-bit form, and the name as typed goes beside it.
TEST(NameBox, TakesNineteenCharactersAPlayerSeesInAnyScript) {
  struct Case {
    std::wstring typed;
    const char* record;
    std::wstring kept;  // what the box shows, and the table shows again
  };
  const Case cases[] = {
      {L"J\u00fcrgen \u0141ukasz", "J\xfcrgen Lukasz", L"J\u00fcrgen \u0141ukasz"},
      {L"\u2603 \U0001F600 iiiiiiiiiiiiiiiiiiiiiiii", "? ? iiiiiiiiiiiiiii",
       L"\u2603 \U0001F600 iiiiiiiiiiiiiii"},
      {L"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrs", L"abcdefghijklmnopqrs"},
      {L"\U0001F600ab", "?ab", L"\U0001F600ab"},
      {L"\u674e\u5c0f\u9f8d", "???", L"\u674e\u5c0f\u9f8d"},
      {L"\u0926\u0947\u0935\u0940", "??", L"\u0926\u0947\u0935\u0940"},  // two characters
  };
  for (const Case& c : cases) {
    HighScoreEntry entry{};
    std::string exact;
    std::wstring shown;
    ScriptedDialog dialog("ENTERNAME", [&](DialogPort& port, DialogMessage message, int id) {
      return EnterNameDlgProc(entry, exact, port, message, id);
    });
    dialog.Run([&](HWND open) {
      Type(open, c.typed.c_str());
      shown.resize(600);
      shown.resize(static_cast<std::size_t>(
          ::GetDlgItemTextW(open, kNameEditItem, shown.data(), static_cast<int>(shown.size()))));
      Press(open, VK_RETURN);
    });
    EXPECT_EQ(std::string(entry.name.data()), c.record);
    EXPECT_EQ(shown, c.kept) << "the box shows what is kept";
    EXPECT_EQ(ShownName(entry, exact), Utf8FromWide(c.kept));
  }
}

// The rectangles of the dialog's children in its client area, in the template's order.
std::vector<RECT> ChildRectangles(HWND dialog) {
  std::vector<RECT> found;
  for (HWND child : Children(dialog)) {
    found.push_back(AreaIn(dialog, child));
  }
  return found;
}

// The picture key grows and shrinks with the dialog's font, as the texts around it do: it
// covers none of them, and takes the same share of the dialog at every size. At the usual
// font it is the picture's own 200 x 150 pixels.
TEST(HowToPlay, ThePictureKeyIsLaidOutInTheSameMeasureAsTheTextsUnderEveryDialogFont) {
  std::vector<double> shares;
  for (const WORD points : {WORD{8}, WORD{6}, WORD{12}}) {
    SCOPED_TRACE(std::to_string(points) + " points");
    std::vector<RECT> children;
    RECT client{};
    SIZE picture{};
    DrawnResources resources;
    ScriptedDialog dialog(
        "HELP",
        [&](DialogPort& port, DialogMessage message, int id) {
          return HelpDlgProc(resources, port, message, id);
        },
        ShownTexts::English(), DialogFont{points});
    dialog.Run([&](HWND open) {
      children = ChildRectangles(open);
      ::GetClientRect(open, &client);
      BITMAP shown{};
      auto* image = reinterpret_cast<HBITMAP>(
          ::SendDlgItemMessageW(open, kKeyPictureItem, BM_GETIMAGE, IMAGE_BITMAP, 0));
      if (image != nullptr && ::GetObjectW(image, sizeof shown, &shown) == sizeof shown) {
        picture = {shown.bmWidth, shown.bmHeight};
      }
      ::PostMessageW(open, WM_COMMAND, IDOK, 0);
    });
    const std::span<const DialogControl> controls = FindDialogTemplate("HELP")->controls;
    ASSERT_EQ(children.size(), controls.size());
    const std::size_t key = controls.size() - 1;
    ASSERT_EQ(controls[key].id, kKeyPictureItem);
    const RECT& button = children[key];
    EXPECT_EQ(picture.cx, button.right - button.left) << "the picture fills its button";
    EXPECT_EQ(picture.cy, button.bottom - button.top);
    for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
      RECT overlap{};
      EXPECT_FALSE(::IntersectRect(&overlap, &button, &children[i]))
          << "covers \"" << controls[i].text << "\"";
    }
    if (points == 8) {
      EXPECT_EQ(button.right - button.left, 200);
      EXPECT_EQ(button.bottom - button.top, 150);
    }
    shares.push_back(static_cast<double>(button.right - button.left) / client.right);
  }
  for (double share : shares) {
    EXPECT_NEAR(share, shares.front(), 0.03);
  }
}

}  // namespace
}  // namespace dravik
