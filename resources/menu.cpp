#include "resources/menu.h"

#include <array>

#include "ports/command_ids.h"
#include "ports/marked_text.h"

namespace dravik {
namespace {

// The default commandId of 0 is what makes this a separator.
constexpr MenuItem kSeparator{};

constexpr std::array kGameItems{
    MenuItem{TEXT_IN_CONTEXT("Game menu", "&New\tN or F2"), IDM_NEW},
    // TRANSLATORS: the Game menu's command that pauses the game, or resumes a paused one. & marks
    // the access letter; after the tab, the key, which stays.
    MenuItem{TEXT_IN_CONTEXT("Game menu", "&Pause\tP"), IDM_PAUSE},
    // TRANSLATORS: the Game menu's command that ends the game in progress (a command: "stop the
    // game").
    MenuItem{TEXT_IN_CONTEXT("Game menu", "&Stop\tS"), IDM_STOP},
    kSeparator,
    // TRANSLATORS: the Game menu's command that shows the table of the five best results.
    MenuItem{TEXT_IN_CONTEXT("Game menu", "&High Scores"), IDM_HIGHSCORES},
    kSeparator,
    MenuItem{TEXT_IN_CONTEXT("Game menu", "E&xit\tF4"), IDM_EXIT},
};

constexpr std::array kSpeedItems{
    // TRANSLATORS: the speed of the next game, one of three, checked when chosen; after the tab,
    // its key, which stays.
    MenuItem{TEXT_IN_CONTEXT("Speed menu", "&Slow\t1"), IDM_SLOW, true},
    MenuItem{TEXT_IN_CONTEXT("Speed menu", "&Medium\t2"), IDM_MEDIUM, true},
    MenuItem{TEXT_IN_CONTEXT("Speed menu", "&Fast\t3"), IDM_FAST, true},
};

constexpr std::array kOptionsItems{
    // TRANSLATORS: a switch, checked while on: the game's sound effects.
    MenuItem{TEXT_IN_CONTEXT("Options menu", "&Sound"), IDM_SOUND, true},
    // TRANSLATORS: a switch, checked while on: the game's music.
    MenuItem{TEXT_IN_CONTEXT("Options menu", "&Music"), IDM_MUSIC, true},
    kSeparator,
    // TRANSLATORS: the Options menu's command that opens the list of recorded games to watch again.
    MenuItem{TEXT_IN_CONTEXT("Options menu", "&Watch a Game..."), IDM_REPLAYS},
    // TRANSLATORS: the Options menu's command that empties the table of the five best results (it
    // asks first).
    MenuItem{TEXT_IN_CONTEXT("Options menu", "&Clear High Scores"), IDM_CLEARSCORES},
};

// The two blanks before the question mark are part of the text.
constexpr std::array kHelpItems{
    // TRANSLATORS: the Help menu's command that opens How to Play, said as a puzzled player would.
    // After the tab, the question mark is the key, shown with its two blanks.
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

// Views static tables, so the result stays valid throughout the run.
std::span<const MenuPopup> MainMenu() {
  return kMainMenu;
}

}  // namespace dravik
