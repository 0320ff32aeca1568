#include "resources/dialog_templates.h"

#include <algorithm>
#include <array>

#include "ports/marked_text.h"
#include "resources/program_version.h"

namespace dravik {
namespace {

using enum ControlKind;
// Shared by many controls of one dialog, so it can't single one out. A control whose content a
// dialog procedure sets or reads needs an id of its own.
constexpr int kNone = kNoControlId;

// TRANSLATORS: for screen readers: what the game's icon in How to Play and in the High Score!
// box shows.
constexpr ControlAccess kIconAccess{.name = "DRAVIK", .description = SHOWN_TEXT("The program's icon")};
// The text "KEY" names the picture resource; a player hears this instead.
constexpr ControlAccess kPictureKeyAccess{
    // TRANSLATORS: for screen readers: the name of the picture in How to Play that shows the game's
    // things with a label each (a key, or legend, to the picture; not a key of the keyboard).
    // Pressing it opens the box "The Key".
    .name = SHOWN_TEXT("Picture key"),
    .description = SHOWN_TEXT(
        "Your ship, steered with the arrows; a rock, not to be touched; the two red "
        "sweeper balls, which clear rocks. Press it for a note on the picture.")};
constexpr ControlAccess kNameBoxAccess{
    // TRANSLATORS: for screen readers: the field of the High Score! box where the player types a
    // name; the game takes at most 19 characters.
    .description = SHOWN_TEXT("Up to 19 characters, kept with your score in the table")};
constexpr ControlAccess kNameOkAccess{.description = SHOWN_TEXT("Puts the name in the high-score table")};

constexpr std::array kAboutControls{
    // TRANSLATORS: the title of the About box (Help > About); also the name screen readers give its
    // frame.
    DialogControl{kNone, SunkenFrame, 3, 4, 141, 221, "", {.name = SHOWN_TEXT("About DRAVIK")}},
    DialogControl{
        // TRANSLATORS: the button that closes a box (About, How to Play, High Scores) or, in the
        // High Score! box, puts the name in the table.
        1, PushButton, 9, 17, 27, 85, SHOWN_TEXT("OK"), {.description = SHOWN_TEXT("Closes the About box")}},
    DialogControl{kNone, GroupBox, 43, 15, 97, 88, "'DRAVIK'"},
    DialogControl{kNone,
                  CentredText,
                  44,
                  25,
                  95,
                  8,
                  "Written by",
                  {},
                  SHOWN_TEXT("Written by the DRAVIK developers in 2026")},
    DialogControl{kNone, CentredText, 44, 35, 95, 8, "the DRAVIK developers", {}, {}, true},
    DialogControl{kNone, CentredText, 44, 45, 95, 8, "in 2026", {}, {}, true},
    DialogControl{kNone,
                  CentredText,
                  44,
                  77,
                  95,
                  8,
                  "This game is free.",
                  {},
                  SHOWN_TEXT("This game is free. Pass it on to anyone you like.")},
    DialogControl{kNone, CentredText, 44, 85, 95, 8, "Pass it on to anyone", {}, {}, true},
    DialogControl{kNone, CentredText, 44, 93, 95, 8, "you like.", {}, {}, true},
    DialogControl{kNone, Icon, 79, 54, 18, 20, "MAINICON", kIconAccess},
    DialogControl{
        kNone, CentredText, 5, 106, 136, 20,
        SHOWN_TEXT("A small arcade game: dodge the\nrocks, lead them into the sweepers.")},
    DialogControl{kNone, Text, 9, 124, 130, 8, "Version " DRAVIK_VERSION},
    DialogControl{kNone, Text, 10, 134, 129, 23,
                  SHOWN_TEXT("Free software under the MIT\nLicence, which comes with it.")},
    DialogControl{kNone, CentredText, 11, 161, 127, 8, SHOWN_TEXT("Thank you for playing!")},
    // TRANSLATORS: the heading of a frame in About, over the line that says who made the game.
    DialogControl{kNone, GroupBox, 10, 173, 129, 48, SHOWN_TEXT("Credits")},
    DialogControl{kNone, CentredText, 14, 184, 119, 33,
                  SHOWN_TEXT("Code, pictures, sounds and music:\nthe DRAVIK developers")},
    DialogControl{
        kAboutUsageId, CentredText, 5, 228, 136, 16,
        // TRANSLATORS: in About: how to start the game from a command line. Keep dravik, --replay
        // and --help as they are (they are typed); FILE stands for a recording's file name and may
        // be translated.
        SHOWN_TEXT("dravik --replay FILE watches a game;\ndravik --help lists the options.")},
};

constexpr std::array kHelpControls{
    DialogControl{
        1, PushButton, 231, 43, 20, 165, SHOWN_TEXT("OK"), {.description = SHOWN_TEXT("Closes How to Play")}},
    DialogControl{kNone, CentredText, 45, 13, 170, 8,
                  SHOWN_TEXT("DRAVIK, by the DRAVIK developers")},
    DialogControl{kNone, CentredText, 79, 25, 169, 8,
                  SHOWN_TEXT("Made by the DRAVIK developers, 2026")},
    DialogControl{kNone, Text, 147, 44, 80, 90,
                  SHOWN_TEXT("Steer your ship so that it never touches a rock. Every so often one "
                             "more rock joins in. A rock that runs into one of the two sweeper "
                             "balls behind your ship is destroyed.")},
    DialogControl{kNone, Text, 8, 140, 216, 18,
                  // TRANSLATORS: in How to Play: 'Speed' is the name of the Speed menu of the menu
                  // bar (write it as your menu shows it, without the &); '1', '2' and '3' are keys
                  // and stay.
                  SHOWN_TEXT("Before a new game you can adjust the speed by using the 'Speed' "
                             "menu or the '1', '2' and '3' keys.")},
    // TRANSLATORS: in How to Play: the heading over the list of keys below it (Pause/Resume = P,
    // ...).
    DialogControl{kNone, Text, 8, 158, 39, 8, SHOWN_TEXT("Commands:")},
    DialogControl{kNone, Text, 20, 169, 204, 8,
                  SHOWN_TEXT("Up, Down, Right and Left arrow keys to move the ship")},
    // TRANSLATORS: in How to Play's list of keys: the Game menu's Pause command, which also resumes
    // the game, and its key. The keys (P, N, F2, S, F4, F1) stay as they are in every language.
    DialogControl{kNone, Text, 20, 179, 85, 8, SHOWN_TEXT("Pause/Resume = P")},
    // TRANSLATORS: in How to Play's list of keys: the Game menu's New command (a new game) and its
    // two keys, which stay.
    DialogControl{kNone, Text, 20, 188, 87, 8, SHOWN_TEXT("New = N or F2")},
    // TRANSLATORS: in How to Play's list of keys: the Game menu's Stop command (ends the game in
    // progress) and its key, which stays.
    DialogControl{kNone, Text, 113, 188, 67, 8, SHOWN_TEXT("Stop = S")},
    // TRANSLATORS: in How to Play's list of keys: the Game menu's Exit command (closes the game)
    // and its key, which stays.
    DialogControl{kNone, Text, 113, 198, 67, 8, SHOWN_TEXT("Exit = F4")},
    // TRANSLATORS: in How to Play's list of keys: the Help menu's About command (the box about the
    // game) and its key, which stays.
    DialogControl{kNone, Text, 20, 198, 87, 8, SHOWN_TEXT("About = F1")},
    DialogControl{kNone, Icon, 19, 12, 22, 20, "MAINICON", kIconAccess},
    DialogControl{kNone, GroupBox, 8, 3, 247, 36, "", {.name = "DRAVIK"}},
    DialogControl{1001, PictureButton, 8, 43, 20, 15, "KEY", kPictureKeyAccess},
};

// Rows r = 1..5 at y = 19 + 15 * (r - 1); the fields of row r are 100 * r + 1, + 2, + 3.
constexpr int RowY(int row) {
  // Row 1 is at 19 and row 5 at 79. With a height of 8 the last row ends at 87, inside the group
  // boxes, which end at 94.
  return 19 + 15 * (row - 1);
}

// The fields of a row say what they hold: a screen reader reads them without the columns.
constexpr DialogControl NameField(int row, std::string_view description) {
  // Row 3, for example, gets id 301 and y = 49. The ids have to agree with HighScoreItem(row, 1),
  // through which HighScoresDlgProc fills in the empty text on opening.
  return {100 * row + 1, Text, 19, RowY(row), 95, 8, "", {.description = description}};
}
// Right-aligned so that the digits of the five scores line up. The "0" stands only until
// HighScoresDlgProc sets the number.
constexpr DialogControl ScoreField(int row, std::string_view description) {
  return {100 * row + 2, RightText, 127, RowY(row), 25, 8, "0", {.description = description}};
}
// Filled from the entry's level, though the column is captioned "Speed:".
constexpr DialogControl LevelField(int row, std::string_view description) {
  return {100 * row + 3, RightText, 165, RowY(row), 20, 8, "0", {.description = description}};
}

constexpr std::array kHighScoresControls{
    DialogControl{kNone, Text, 8, RowY(1), 8, 8, "1."},
    DialogControl{kNone, Text, 8, RowY(2), 8, 8, "2."},
    DialogControl{kNone, Text, 8, RowY(3), 8, 8, "3."},
    DialogControl{kNone, Text, 8, RowY(4), 8, 8, "4."},
    DialogControl{kNone, Text, 8, RowY(5), 8, 8, "5."},
    DialogControl{1,
                  DefaultPushButton,
                  198,
                  5,
                  20,
                  88,
                  SHOWN_TEXT("OK"),
                  {.description = SHOWN_TEXT("Closes the table")}},
    // TRANSLATORS: for screen readers: the High Scores table's fields, row by row (a result is one
    // row of the table: a name, a score and a speed).
    NameField(1, SHOWN_TEXT("Name of the first result")),
    ScoreField(1, SHOWN_TEXT("Score of the first result")),
    LevelField(1, SHOWN_TEXT("Speed of the first result")),
    NameField(2, SHOWN_TEXT("Name of the second result")),
    ScoreField(2, SHOWN_TEXT("Score of the second result")),
    LevelField(2, SHOWN_TEXT("Speed of the second result")),
    NameField(3, SHOWN_TEXT("Name of the third result")),
    ScoreField(3, SHOWN_TEXT("Score of the third result")),
    LevelField(3, SHOWN_TEXT("Speed of the third result")),
    NameField(4, SHOWN_TEXT("Name of the fourth result")),
    ScoreField(4, SHOWN_TEXT("Score of the fourth result")),
    LevelField(4, SHOWN_TEXT("Speed of the fourth result")),
    NameField(5, SHOWN_TEXT("Name of the fifth result")),
    ScoreField(5, SHOWN_TEXT("Score of the fifth result")),
    LevelField(5, SHOWN_TEXT("Speed of the fifth result")),
    // TRANSLATORS: the High Scores table: the heading of its column of players' names; the column
    // is narrow, so keep the three headings short.
    DialogControl{kNone, GroupBox, 1, 2, 116, 92, SHOWN_TEXT("Name:")},
    // TRANSLATORS: the High Scores table: the heading of its column of scores.
    DialogControl{kNone, GroupBox, 119, 2, 38, 92, SHOWN_TEXT("Score:")},
    // TRANSLATORS: the High Scores table: the heading of its column of the speed each game was
    // played at (1 slow, 2 medium, 3 fast).
    DialogControl{kNone, GroupBox, 159, 2, 34, 92, SHOWN_TEXT("Speed:")},
};

constexpr std::array kEnterNameControls{
    DialogControl{1001, Edit, 95, 30, 95, 12, "", kNameBoxAccess},
    DialogControl{1, DefaultPushButton, 72, 52, 50, 14, SHOWN_TEXT("OK"), kNameOkAccess},
    DialogControl{
        // TRANSLATORS: in the High Score! box, before the field where the player types the name
        // kept in the table.
        kNone, RightText, 5, 32, 87, 8, SHOWN_TEXT("Please Enter Your Name:"), {.labels = 1001}},
    DialogControl{kNone, Text, 37, 11, 152, 8,
                  // TRANSLATORS: the first line of the High Score! box, shown after a game whose
                  // score enters the table of the five best.
                  SHOWN_TEXT("Congratulations, You Have A High Score!")},
    DialogControl{kNone, Icon, 9, 5, 21, 20, "MAINICON", kIconAccess},
};

// One button for each row of the table and one for the last game; the texts are set when it
// opens.
constexpr int ChoiceY(int index) {
  // Counts from 0, unlike RowY. Buttons are 14 high and 16 apart, which leaves 2 units between
  // them: index 0 is at 18, index 1 at 34.
  return 18 + 16 * index;
}

constexpr std::array kReplaysControls{
    DialogControl{kNone, Text, 8, 5, 160, 8, SHOWN_TEXT("Choose a game to watch:")},
    DialogControl{1101,
                  PushButton,
                  8,
                  ChoiceY(0),
                  160,
                  14,
                  "1.",
                  // TRANSLATORS: for screen readers: the buttons of Watch a Game, one for each row
                  // (result) of the table of the five best.
                  {.description = SHOWN_TEXT("Watches the game of the first result")}},
    DialogControl{1102,
                  PushButton,
                  8,
                  ChoiceY(1),
                  160,
                  14,
                  "2.",
                  {.description = SHOWN_TEXT("Watches the game of the second result")}},
    DialogControl{1103,
                  PushButton,
                  8,
                  ChoiceY(2),
                  160,
                  14,
                  "3.",
                  {.description = SHOWN_TEXT("Watches the game of the third result")}},
    DialogControl{1104,
                  PushButton,
                  8,
                  ChoiceY(3),
                  160,
                  14,
                  "4.",
                  {.description = SHOWN_TEXT("Watches the game of the fourth result")}},
    DialogControl{1105,
                  PushButton,
                  8,
                  ChoiceY(4),
                  160,
                  14,
                  "5.",
                  {.description = SHOWN_TEXT("Watches the game of the fifth result")}},
    DialogControl{1106,
                  PushButton,
                  8,
                  ChoiceY(5) + 6,
                  160,
                  14,
                  // TRANSLATORS: in Watch a Game: the button for the last game played (the game
                  // adds its score and speed when the box opens).
                  SHOWN_TEXT("Last game"),
                  {.description = SHOWN_TEXT("Watches the last game played")}},
    DialogControl{1,
                  PushButton,
                  118,
                  ChoiceY(6) + 12,
                  50,
                  14,
                  // TRANSLATORS: in Watch a Game: the button that closes the list without watching
                  // a game (a command).
                  SHOWN_TEXT("Close"),
                  {.description = SHOWN_TEXT("Closes the list without watching a game")}},
};

constexpr std::array kTemplates{
    DialogTemplate{"ABOUT", SHOWN_TEXT("About DRAVIK"), 8, 9, 148, 247, kAboutControls},
    // TRANSLATORS: the title of the How to Play box (Help > I Don't Get It); the full stop is part
    // of it.
    DialogTemplate{"HELP", SHOWN_TEXT("How to Play."), 0, 0, 257, 212, kHelpControls},
    // TRANSLATORS: the title of the box with the table of the five best results (Game > High
    // Scores).
    DialogTemplate{"HIGHSCORES", SHOWN_TEXT("High Scores"), 0, 6, 221, 95, kHighScoresControls},
    // TRANSLATORS: the title of the box that asks for the player's name after a game whose score
    // enters the table of the five best: an exclamation, "you made a high score!", not the table
    // itself (that is "High Scores").
    DialogTemplate{"ENTERNAME", SHOWN_TEXT("High Score!"), 6, 15, 194, 69, kEnterNameControls},
    // TRANSLATORS: the title of the box that lists the recorded games to watch again (Options >
    // Watch a Game).
    DialogTemplate{"REPLAYS", SHOWN_TEXT("Watch a Game"), 4, 6, 176, ChoiceY(6) + 32,
                   kReplaysControls},
};

// Changes only a to z and leaves every other character as it is. Unlike std::toupper it doesn't
// depend on the locale and accepts negative char values.
char ToUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Both ends are passed so that names of different length compare unequal. With the end of b left
// out, a longer a would read past b.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ToUpperAscii(x) == ToUpperAscii(y); });
}

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const DialogTemplate> DialogTemplates() {
  return kTemplates;
}

// Searches in table order, so of two entries with the same name the first would win. "about" finds
// "ABOUT".
const DialogTemplate* FindDialogTemplate(std::string_view name) {
  const auto found =
      std::find_if(kTemplates.begin(), kTemplates.end(),
                   [name](const DialogTemplate& t) { return SameNameIgnoringCase(t.name, name); });
  // The pointer leads into kTemplates, so the caller must not free it.
  return found == kTemplates.end() ? nullptr : &*found;
}

// A new kind of control that takes part in Tab has to be added here; otherwise it counts as one
// that doesn't.
bool TakesFocus(ControlKind kind) {
  return kind == PushButton || kind == DefaultPushButton || kind == PictureButton || kind == Edit;
}

DialogControl JoinedSentence(std::span<const DialogControl> controls, std::size_t first) {
  DialogControl joined = controls[first];
  joined.text = joined.sentence;
  int right = joined.x + joined.width;
  int bottom = joined.y + joined.height;
  for (std::size_t i = first + 1; i < controls.size() && controls[i].continuesSentence; ++i) {
    joined.x = std::min(joined.x, controls[i].x);
    joined.y = std::min(joined.y, controls[i].y);
    right = std::max(right, controls[i].x + controls[i].width);
    bottom = std::max(bottom, controls[i].y + controls[i].height);
  }
  joined.width = right - joined.x;
  joined.height = bottom - joined.y;
  return joined;
}

}  // namespace dravik
