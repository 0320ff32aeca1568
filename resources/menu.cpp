#include "resources/menu.h"

#include <array>

#include "ports/command_ids.h"
#include "ports/marked_text.h"

namespace dravik {
namespace {

constexpr MenuItem kSeparator{};

constexpr std::array kGameItems{
    MenuItem{TEXT_IN_CONTEXT("Game menu", "&New\tN or F2"), IDM_NEW},
    MenuItem{TEXT_IN_CONTEXT("Game menu", "&Pause\tP"), IDM_PAUSE},
    MenuItem{TEXT_IN_CONTEXT("Game menu", "&Stop\tS"), IDM_STOP},
    kSeparator,
    MenuItem{TEXT_IN_CONTEXT("Game menu", "&High Scores"), IDM_HIGHSCORES},
    kSeparator,
    MenuItem{TEXT_IN_CONTEXT("Game menu", "E&xit\tF4"), IDM_EXIT},
};

constexpr std::array kSpeedItems{
    MenuItem{TEXT_IN_CONTEXT("Speed menu", "&Slow\t1"), IDM_SLOW, true},
    MenuItem{TEXT_IN_CONTEXT("Speed menu", "&Medium\t2"), IDM_MEDIUM, true},
    MenuItem{TEXT_IN_CONTEXT("Speed menu", "&Fast\t3"), IDM_FAST, true},
};

constexpr std::array kOptionsItems{
    MenuItem{TEXT_IN_CONTEXT("Options menu", "&Sound"), IDM_SOUND, true},
    MenuItem{TEXT_IN_CONTEXT("Options menu", "&Music"), IDM_MUSIC, true},
    kSeparator,
    MenuItem{TEXT_IN_CONTEXT("Options menu", "&Watch a Game..."), IDM_REPLAYS},
    MenuItem{TEXT_IN_CONTEXT("Options menu", "&Clear High Scores"), IDM_CLEARSCORES},
};

// The two blanks before the question mark are part of the text.
constexpr std::array kHelpItems{
    MenuItem{TEXT_IN_CONTEXT("Help menu", "&I Don't Get It\t  ?"), IDM_HOWTO},
    kSeparator,
    MenuItem{TEXT_IN_CONTEXT("Help menu", "&About\tF1"), IDM_ABOUT},
};

constexpr std::array kMainMenu{
    MenuPopup{TEXT_IN_CONTEXT("menu bar", "&Game"), kGameItems, "Game menu"},
    MenuPopup{TEXT_IN_CONTEXT("menu bar", "&Speed"), kSpeedItems, "Speed menu"},
    MenuPopup{TEXT_IN_CONTEXT("menu bar", "&Options"), kOptionsItems, "Options menu"},
    MenuPopup{TEXT_IN_CONTEXT("menu bar", "&Help"), kHelpItems, "Help menu", true},
};

}  // namespace

std::span<const MenuPopup> MainMenu() {
  return kMainMenu;
}

}  // namespace dravik
