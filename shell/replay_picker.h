#pragma once

#include <array>
#include <string>

#include "ports/dialog_port.h"
#include "shell/app.h"

namespace dravik {

// The "Watch a Game" dialog: one button for each row of the table and one for the last game
// played; a button without a recording behind it is grayed, and so is one whose recording,
// played again, does not end as it claims (it says so).
inline constexpr int kFirstReplayChoiceItem = 1101;
inline constexpr int kReplayChoiceCount = kHighScoreCount + 1;
inline constexpr int kLastGameChoice = kHighScoreCount;  // the index of the "last game" button

struct ReplayChoice {
  std::string text;      // 8-bit, the player's name in its closest form
  std::string fileName;  // empty: nothing to watch
  // The same text in UTF-8 with the name as the player typed it, for a name that the 8-bit
  // text holds only in its closest form; empty for every other.
  std::string textWithName = {};
};
using ReplayChoices = std::array<ReplayChoice, kReplayChoiceCount>;

ReplayChoices ListReplayChoices(App& app);
// Sets chosen to the index of the button pressed; Close, Escape and the close box leave it.
bool ReplaysDlgProc(const ReplayChoices& choices, int& chosen, DialogPort& dialog,
                    DialogMessage message, int commandId);

// The command: the dialog inside the modal bracket, then the replay of the game chosen.
void ChooseReplay(App& app);

}  // namespace dravik
