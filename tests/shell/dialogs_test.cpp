// The four dialog procedures against a headless dialog.

#include "shell/dialogs.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace dravik {
namespace {

// Each test hands messages straight to a dialog procedure and then reads what is left in the
// HeadlessDialog: its result, item texts and sizes. A procedure's return value tells whether
// InitDialog was handled or whether a Command closed the dialog. Scores and names travel through
// objects the test owns and passes in, while dialog and resources write to one shared log, so the
// order of their calls can be checked.
class Dialogs : public ::testing::Test {
 protected:
  HeadlessDialog Open(const char* name, DialogScript script = {}) {
    return HeadlessDialog(name, std::move(script), log);
  }
  // Has to be declared before resources, which is built from it: members are constructed in the
  // order of their declaration.
  CallLog log;
  HeadlessResources resources{log};
};

// The flag ends is expected twice over: as the return value of the Command and as the presence of
// a result in the dialog.
struct Closing {
  int command;
  bool ends;
};

// OK and Cancel end every dialog with their own identifier; anything else leaves it open.
TEST_F(Dialogs, OkAndCancelEndEachDialogWithTheirIdentifier) {
  HighScores scores;
  HighScoreEntry newEntry;
  // The lambdas bind the extra argument of three procedures, so that all four fit one signature.
  // They hold references, so scores, newEntry and resources must outlive the loop.
  const std::pair<const char*, DialogProcedure> procedures[] = {
      {"ABOUT", AboutDlgProc},
      {"HELP",
       [&](DialogPort& d, DialogMessage m, int id) { return HelpDlgProc(resources, d, m, id); }},
      {"HIGHSCORES",
       [&](DialogPort& d, DialogMessage m, int id) { return HighScoresDlgProc(scores, d, m, id); }},
      {"EnterName", [&](DialogPort& d, DialogMessage m,
                        int id) { return EnterNameDlgProc(newEntry, d, m, id); }},
  };
  // IDOK is 1 and IDCANCEL is 2, so 3 catches a range check that reaches one too far. 1001 is left
  // out because in HELP it opens a message.
  const Closing closings[] = {{IDOK, true}, {IDCANCEL, true}, {3, false}, {1002, false}};
  for (const auto& [name, procedure] : procedures) {
    for (const Closing& closing : closings) {
      // A fresh dialog for each command, or the result of an earlier closing would still be there
      // when nullopt is expected.
      HeadlessDialog dialog = Open(name);
      EXPECT_TRUE(procedure(dialog, DialogMessage::InitDialog, 0)) << name;
      EXPECT_EQ(procedure(dialog, DialogMessage::Command, closing.command), closing.ends)
          << name << " " << closing.command;
      EXPECT_EQ(dialog.result(), closing.ends ? std::optional<int>(closing.command) : std::nullopt)
          << name << " " << closing.command;
    }
  }
}

TEST_F(Dialogs, HowToPlayShowsThePictureKeyAtItsSize) {
  HeadlessDialog dialog = Open("HELP");
  HelpDlgProc(resources, dialog, DialogMessage::InitDialog, 0);
  EXPECT_EQ(dialog.ItemBitmapSize(1001), std::make_pair(200, 150));
  EXPECT_EQ(dialog.ItemSize(1001), std::make_pair(200, 150));
  EXPECT_EQ(log.lines.front(), "LoadBitmap KEY");
}

TEST_F(Dialogs, HowToPlayWithoutItsPictureStillSizesTheButton) {
  resources.Remove("KEY");
  HeadlessDialog dialog = Open("HELP");
  // With no bitmap to measure, the 200 by 150 expected below can't come from the picture.
  EXPECT_TRUE(HelpDlgProc(resources, dialog, DialogMessage::InitDialog, 0));
  EXPECT_FALSE(dialog.ItemBitmapSize(1001).has_value());
  EXPECT_EQ(dialog.ItemSize(1001), std::make_pair(200, 150));
}

TEST_F(Dialogs, PressingThePictureExplainsItAndLeavesTheDialogOpen) {
  HeadlessDialog dialog = Open("HELP");
  HelpDlgProc(resources, dialog, DialogMessage::InitDialog, 0);
  // Drops the lines of InitDialog, so that the whole log can be compared with the single message.
  log.Clear();
  EXPECT_FALSE(HelpDlgProc(resources, dialog, DialogMessage::Command, 1001));
  EXPECT_EQ(log.lines, std::vector<std::string>{
                           "HELP ShowMessage \"This shows the objects in the game \nand what they "
                           "are\" \"The Key\" Information"});
  EXPECT_FALSE(dialog.result().has_value());
}

TEST_F(Dialogs, HighScoresShowEveryRowWithUnsignedNumbers) {
  HighScores scores;
  scores.table[0] = {{'A', 'd', 'a'}, 950, 2};
  scores.table[1] = {{'B', 'e', 'n'}, -1, 3};  // as a broken store might hold it
  scores.table[2].name.fill('x');              // no NUL anywhere in its 20 bytes
  scores.table[2].score = 12;
  scores.table[2].level = 1;
  HeadlessDialog dialog = Open("HIGHSCORES");
  HighScoresDlgProc(scores, dialog, DialogMessage::InitDialog, 0);

  // The -1 shows as 4294967295, which is 2^32 - 1. The two rows never filled show an empty name
  // but a written "0", not a blank.
  const std::vector<std::array<std::string, 3>> rows = {
      {"Ada", "950", "2"},
      {"Ben", "4294967295", "3"},
      {std::string(20, 'x'), "12", "1"},
      {"", "0", "0"},
      {"", "0", "0"},
  };
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 3; ++column) {
      // Item ids run from 101 to 103 for the first row up to 501 to 503 for the fifth, while rows
      // counts from 0.
      EXPECT_EQ(dialog.ItemText(100 * row + column),
                rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)])
          << "row " << row << " column " << column;
    }
  }
}

struct NameCase {
  const char* name;
  std::string typed;
  int closedWith;
  std::string expectedName;  // up to the NUL
};

TEST_F(Dialogs, NameEntryTakesAtMostNineteenCharactersAndKeepsTheBytesBehind) {
  // Nineteen characters and the NUL fill the 20 bytes exactly; of the 26 letters typed, everything
  // from T on is cut. Cancel stores the typed name just as OK does.
  const NameCase cases[] = {
      {"Short", "Al", IDOK, "Al"},
      {"Escape", "Bea", IDCANCEL, "Bea"},
      {"Empty", "", IDOK, ""},
      {"Nineteen", "ABCDEFGHIJKLMNOPQRS", IDOK, "ABCDEFGHIJKLMNOPQRS"},
      {"TooLong", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", IDOK, "ABCDEFGHIJKLMNOPQRS"},
  };
  for (const NameCase& entry : cases) {
    HighScoreEntry newEntry;
    const char earlier[] = "Christopher Columbus";  // 20 bytes, no room for the NUL
    std::copy_n(earlier, 20, newEntry.name.begin());
    // The script's first list, the closing commands, is empty because the test sends the command
    // itself. The second puts the typed text into item 1001.
    HeadlessDialog dialog = Open("EnterName", DialogScript{{}, {{1001, entry.typed}}});
    EnterNameDlgProc(newEntry, dialog, DialogMessage::InitDialog, 0);
    EnterNameDlgProc(newEntry, dialog, DialogMessage::Command, entry.closedWith);

    const std::size_t length = entry.expectedName.size();
    EXPECT_EQ(std::string(newEntry.name.data(), length), entry.expectedName) << entry.name;
    EXPECT_EQ(newEntry.name[length], '\0') << entry.name;
    // For "Al" the NUL sits at index 2, and the 17 bytes from index 3 must still read "istopher
    // Columbus". At nineteen characters nothing lies behind the NUL, and zero bytes are compared.
    EXPECT_EQ(std::string(newEntry.name.data() + length + 1, 19 - length),
              std::string(earlier + length + 1, 19 - length))
        << entry.name << ": the bytes behind the NUL are the earlier name's";
  }
}

}  // namespace
}  // namespace dravik
