#pragma once

#include <string>

#include "ports/dialog_port.h"
#include "ports/resource_port.h"
#include "store/high_score_entry.h"

namespace dravik {

// The four dialog procedures. Each takes the records it works on first; the caller binds
// them into a DialogProcedure with a lambda. True when the message was handled.

bool AboutDlgProc(DialogPort& dialog, DialogMessage message, int commandId);
// Shows the picture key "KEY" on its button 1001; pressing it explains the picture.
bool HelpDlgProc(ResourcePort& resources, DialogPort& dialog, DialogMessage message, int commandId);
bool HighScoresDlgProc(const HighScores& scores, DialogPort& dialog, DialogMessage message,
                       int commandId);
// Closed in any way, it takes the typed name (at most 19 characters a player sees) into
// newEntry, in its closest 8-bit form, and the name as typed into exactName where that form
// is not the name itself (entry_names.h).
bool EnterNameDlgProc(HighScoreEntry& newEntry, std::string& exactName, DialogPort& dialog,
                      DialogMessage message, int commandId);
// The same where only the 8-bit form is kept.
bool EnterNameDlgProc(HighScoreEntry& newEntry, DialogPort& dialog, DialogMessage message,
                      int commandId);

// Dialog item identifiers.
inline constexpr int kKeyPictureItem = 1001;
inline constexpr int kNameEditItem = 1001;
inline constexpr int kNameFieldLimit = 20;  // the NUL included
inline int HighScoreItem(int row, int column) {
  return 100 * row + column;
}

}  // namespace dravik
