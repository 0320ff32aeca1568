/*
 * Checks the window's menu bar without showing the window: the items and their order, the commands
 * they post, check marks, graying, and what assistive technology reads from them. Each test gets a
 * fresh window wired to a recording event sink, and reaches items either by walking the bar or by
 * command id. A choice travels from the action through Qt's event queue to the sink's log, so a
 * test that expects a command must deliver the posted events first.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/qt_main_window.h"
#include "ports/command_ids.h"
#include "recording_events.h"

namespace dravik {
namespace {

using testing::RecordingEvents;

// "text|id" per item, "-" per separator.
std::vector<std::string> Items(const QMenu& menu) {
  std::vector<std::string> items;
  for (const QAction* action : menu.actions()) {
    // The text is taken raw, with the access-key ampersand and the hint behind the tab, so the
    // first Game item reads "&New\tN or F2".
    items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  }
  return items;
}

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override { window.SetEvents(events); }

  // The bar's own actions include a separator, which has no menu; skipping it keeps the indexes in
  // step with the titles expected.
  std::vector<QMenu*> Menus() {
    std::vector<QMenu*> menus;
    for (QAction* action : window.menuBar()->actions()) {
      if (action->menu()) {
        menus.push_back(action->menu());
      }
    }
    return menus;
  }

  // Declared before the window, so it is destroyed after it and the window never outlives the sink
  // it was given.
  RecordingEvents events;
  QtMainWindow window;
};

TEST_F(MenuBarTest, HoldsTheFourPopUpsWithTheirItemsInOrder) {
  const std::vector<std::vector<std::string>> expected = {
      {"&New\tN or F2", "&Pause\tP", "&Stop\tS", "-", "&High Scores", "-", "E&xit\tF4"},
      {"&Slow\t1", "&Medium\t2", "&Fast\t3"},
      {"&Sound", "&Music", "-", "&Watch a Game...", "&Clear High Scores", "-", "&Language",
       "&Zoom"},
      {"&I Don't Get It\t  ?", "-", "&About\tF1"},
  };
  const std::vector<std::string> titles = {"&Game", "&Speed", "&Options", "&Help"};
  const std::vector<QMenu*> menus = Menus();
  // Must stop the test on a mismatch, since the loop indexes both expected lists by the menu's
  // position.
  ASSERT_EQ(menus.size(), titles.size());
  for (std::size_t i = 0; i < menus.size(); ++i) {
    SCOPED_TRACE(titles[i]);
    EXPECT_EQ(menus[i]->title().toStdString(), titles[i]);
    EXPECT_EQ(Items(*menus[i]), expected[i]);
  }
  // Help comes last, after the separator that sends it to the right end.
  const QList<QAction*> bar = window.menuBar()->actions();
  EXPECT_TRUE(bar[bar.size() - 2]->isSeparator());
}

TEST_F(MenuBarTest, ShortcutTextsAreNoShortcuts) {
  for (QMenu* menu : Menus()) {
    for (const QAction* action : menu->actions()) {
      SCOPED_TRACE(action->text().toStdString());
      // Qt shows whatever follows the tab as a key hint but binds no key to it. A real shortcut
      // would let Qt trigger the action by itself.
      EXPECT_TRUE(action->shortcut().isEmpty());
    }
  }
}

TEST_F(MenuBarTest, ChoosingAnItemPostsItsCommand) {
  const int ids[] = {IDM_NEW,         IDM_PAUSE,  IDM_STOP, IDM_HIGHSCORES, IDM_EXIT,
                     IDM_SLOW,        IDM_MEDIUM, IDM_FAST, IDM_SOUND,      IDM_MUSIC,
                     IDM_CLEARSCORES, IDM_HOWTO,  IDM_ABOUT};
  for (int id : ids) {
    SCOPED_TRACE(id);
    // Emptied on each round, so that the log compared below holds this item's command and nothing
    // else.
    events.log.clear();
    ASSERT_NE(window.MenuAction(id), nullptr);
    window.MenuAction(id)->trigger();
    EXPECT_TRUE(events.log.empty()) << "ran before the menu's own event was over";
    // Delivers only what is queued for the window; until then the choice has left no trace in the
    // log.
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_EQ(events.log, std::vector<std::string>{"command " + std::to_string(id)});
  }
}

TEST_F(MenuBarTest, OnlyTheProgramSetsCheckMarks) {
  // No posted event is delivered in this test, so the marks read below come from these calls and
  // from trigger() alone, not from a command being handled.
  window.CheckMenuItem(IDM_SLOW, true);
  window.MenuAction(IDM_SLOW)->trigger();    // Qt would uncheck it
  window.MenuAction(IDM_MEDIUM)->trigger();  // and check this one
  EXPECT_TRUE(window.MenuAction(IDM_SLOW)->isChecked());
  EXPECT_FALSE(window.MenuAction(IDM_MEDIUM)->isChecked());
  window.CheckMenuItem(IDM_SLOW, false);
  window.CheckMenuItem(IDM_NEW, true);  // any item can carry a mark
  EXPECT_FALSE(window.MenuAction(IDM_SLOW)->isChecked());
  EXPECT_TRUE(window.MenuAction(IDM_NEW)->isChecked());
}

TEST_F(MenuBarTest, ItemsAreGrayedAndEnabledByCommand) {
  window.EnableMenuItem(IDM_PAUSE, false);
  window.EnableMenuItem(IDM_STOP, false);
  EXPECT_FALSE(window.MenuAction(IDM_PAUSE)->isEnabled());
  EXPECT_FALSE(window.MenuAction(IDM_STOP)->isEnabled());
  EXPECT_TRUE(window.MenuAction(IDM_NEW)->isEnabled());
  window.EnableMenuItem(IDM_PAUSE, true);
  EXPECT_TRUE(window.MenuAction(IDM_PAUSE)->isEnabled());
  window.EnableMenuItem(999, false);  // no such item: nothing happens
}

// What a screen reader is told of an item: its name without the key hint, the hint's keys as
// its key bindings (or the access letter), and a check box or radio button where it is checked.
TEST_F(MenuBarTest, ScreenReadersHearTheNameTheKeysAndTheKindOfEachItem) {
  struct Case {
    int commandId;
    const char* name;
    QStringList keys;
    QAccessible::Role role;
  };
  // The names lose the ampersand and the hint. "N or F2" gives two keys, "  ?" loses its blanks,
  // and High Scores, which has no hint, falls back to its access letter as Alt+H.
  const Case cases[] = {
      {IDM_NEW, "New", {"N", "F2"}, QAccessible::MenuItem},
      {IDM_EXIT, "Exit", {"F4"}, QAccessible::MenuItem},
      {IDM_HIGHSCORES, "High Scores", {"Alt+H"}, QAccessible::MenuItem},
      {IDM_HOWTO, "I Don't Get It", {"?"}, QAccessible::MenuItem},
      {IDM_SOUND, "Sound", {"Alt+S"}, QAccessible::CheckBox},
      {IDM_MEDIUM, "Medium", {"2"}, QAccessible::RadioButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* item =
        QAccessible::queryAccessibleInterface(window.MenuAction(c.commandId));
    // An action is not a widget, and the query gives null if nothing supplies an interface for it.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name).toStdString(), c.name);
    EXPECT_EQ(item->role(), c.role);
    QAccessibleActionInterface* actions = item->actionInterface();
    ASSERT_NE(actions, nullptr);
    // Exactly one action is expected, which also makes front() valid on the next line.
    ASSERT_EQ(actions->actionNames().size(), 1);
    EXPECT_EQ(actions->keyBindingsForAction(actions->actionNames().front()), c.keys);
  }
  // What the player sees is as it was: the hint stays in the text, and no shortcut of Qt's.
  EXPECT_EQ(window.MenuAction(IDM_NEW)->text().toStdString(), "&New\tN or F2");
  EXPECT_TRUE(window.MenuAction(IDM_NEW)->shortcut().isEmpty());
}

}  // namespace
}  // namespace dravik
