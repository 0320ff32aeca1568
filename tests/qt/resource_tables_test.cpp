/*
 * Checks the dialog templates by looking them up by name and by walking through all of them. A
 * name must match in full, in any mix of upper and lower case, and a failed lookup gives null. The
 * high score rows must also keep a fixed grid of ids and positions.
 */
#include <gtest/gtest.h>

#include <set>

#include "resources/dialog_templates.h"

namespace dravik {
namespace {

TEST(DialogTemplates, AreFoundWithoutRegardToCase) {
  struct Case {
    const char* asked;
    const char* found;  // null: none
  };
  const Case cases[] = {{"EnterName", "ENTERNAME"},   {"about", "ABOUT"},
                        {"HiGhScOrEs", "HIGHSCORES"}, {"HELP", "HELP"},
                        {"HELP ", nullptr},           {"", nullptr},
                        {"ABOUTX", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    const DialogTemplate* found = FindDialogTemplate(c.asked);
    if (c.found) {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->name, c.found);
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
}

TEST(DialogTemplates, EveryControlLiesInsideItsDialogAndIdsAreUnique) {
  for (const DialogTemplate& t : DialogTemplates()) {
    SCOPED_TRACE(std::string(t.name));
    std::set<int> ids;
    for (const DialogControl& c : t.controls) {
      SCOPED_TRACE(std::string(c.text));
      EXPECT_GE(c.x, 0);
      EXPECT_GE(c.y, 0);
      // A control may touch the edge: x + width equal to the dialog's width passes.
      EXPECT_LE(c.x + c.width, t.width);
      EXPECT_LE(c.y + c.height, t.height);
      // Controls without an id may share kNoControlId, so they stay out of the set.
      if (c.id != kNoControlId) {
        EXPECT_TRUE(ids.insert(c.id).second) << "id " << c.id << " twice";
      }
    }
    // Enter and Escape end every dialog through command 1 and 2; OK is the first.
    EXPECT_TRUE(ids.contains(1));
  }
}

TEST(DialogTemplates, HighScoreRowsCarryTheirEntryNumberInTheirIds) {
  const DialogTemplate* t = FindDialogTemplate("HIGHSCORES");
  ASSERT_NE(t, nullptr);
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 3; ++column) {
      const int id = 100 * row + column;
      // Stays -1 if no control has the id, which no row expects, so a missing control fails too.
      int y = -1;
      for (const DialogControl& c : t->controls) {
        if (c.id == id) {
          y = c.y;
        }
      }
      // Row 3, column 2 is id 302, expected at y = 19 + 15 * 2 = 49.
      EXPECT_EQ(y, 19 + 15 * (row - 1)) << "id " << id;
    }
  }
}

}  // namespace
}  // namespace dravik
