/*
 * Describes the main window's menu bar as constant tables, each pop-up viewing its items through a
 * span. HandleCommand in shell/commands.cpp acts on the command ids, so a new item needs a case
 * there as well.
 */
#include "resources/menu.h"

#include <array>

#include "ports/command_ids.h"

namespace dravik {
namespace {

// The default commandId of 0 is what makes this a separator.
constexpr MenuItem kSeparator{};

constexpr std::array kGameItems{
    MenuItem{"&New\tN or F2", IDM_NEW},       MenuItem{"&Pause\tP", IDM_PAUSE},
    MenuItem{"&Stop\tS", IDM_STOP},           kSeparator,
    MenuItem{"&High Scores", IDM_HIGHSCORES}, kSeparator,
    MenuItem{"E&xit\tF4", IDM_EXIT},
};

// Checkable because CheckSpeedMarks marks the chosen speed.
constexpr std::array kSpeedItems{
    MenuItem{"&Slow\t1", IDM_SLOW, true},
    MenuItem{"&Medium\t2", IDM_MEDIUM, true},
    MenuItem{"&Fast\t3", IDM_FAST, true},
};

constexpr std::array kOptionsItems{
    MenuItem{"&Sound", IDM_SOUND, true},
    MenuItem{"&Music", IDM_MUSIC, true},
    kSeparator,
    MenuItem{"&Watch a Game...", IDM_REPLAYS},
    MenuItem{"&Clear High Scores", IDM_CLEARSCORES},
};

// The two blanks before the question mark are part of the text.
constexpr std::array kHelpItems{
    MenuItem{"&I Don't Get It\t  ?", IDM_HOWTO},
    kSeparator,
    MenuItem{"&About\tF1", IDM_ABOUT},
};

constexpr std::array kMainMenu{
    MenuPopup{"&Game", kGameItems},
    MenuPopup{"&Speed", kSpeedItems},
    MenuPopup{"&Options", kOptionsItems},
    MenuPopup{"&Help", kHelpItems, true},
};

}  // namespace

// Views static tables, so the result stays valid throughout the run.
std::span<const MenuPopup> MainMenu() {
  return kMainMenu;
}

}  // namespace dravik
