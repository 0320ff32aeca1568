#include "shell/dialogs.h"

#include <algorithm>

#include "ports/command_ids.h"
#include "ports/marked_text.h"
#include "store/entry_names.h"
#include "store/high_scores.h"

namespace dravik {

namespace {

bool IsClosing(DialogMessage message, int commandId) {
  return message == DialogMessage::Command && (commandId == IDOK || commandId == IDCANCEL);
}

constexpr int kKeyWidth = 200;
constexpr int kKeyHeight = 150;

}  // namespace

bool AboutDlgProc(DialogPort& dialog, DialogMessage message, int commandId) {
  if (message == DialogMessage::InitDialog) {
    return true;
  }
  if (IsClosing(message, commandId)) {
    dialog.EndDialog(commandId);
    return true;
  }
  return false;
}

bool HelpDlgProc(ResourcePort& resources, DialogPort& dialog, DialogMessage message,
                 int commandId) {
  if (message == DialogMessage::InitDialog) {
    // Without the picture the button stays blank; it is sized for it all the same.
    if (auto key = resources.LoadBitmap("KEY")) {
      dialog.SetItemBitmap(kKeyPictureItem, *key);
    }
    dialog.ResizeItem(kKeyPictureItem, kKeyWidth, kKeyHeight);
    return true;
  }
  if (IsClosing(message, commandId)) {
    dialog.EndDialog(commandId);
    return true;
  }
  if (message == DialogMessage::Command && commandId == kKeyPictureItem) {
    // TRANSLATORS: the text of the box that opens when the picture in How to Play is pressed: the
    // picture shows the game's things (ship, rock, sweepers) with what each is. The line break is
    // where the box breaks the line.
    dialog.ShowMessage(SHOWN_TEXT("This shows the objects in the game \nand what they are"),
                       // TRANSLATORS: the title of that box: the key, or legend, of the picture, as
                       // on a map; not a key of the keyboard nor of a door.
                       SHOWN_TEXT("The Key"), MessageIcon::Information);
    // Not handled, as it always was: the dialog stays open either way.
    return false;
  }
  return false;
}

bool HighScoresDlgProc(const HighScores& scores, DialogPort& dialog, DialogMessage message,
                       int commandId) {
  if (message == DialogMessage::InitDialog) {
    for (int row = 1; row <= kHighScoreCount; ++row) {
      const HighScoreEntry& entry = scores.table[static_cast<std::size_t>(row - 1)];
      const std::size_t at = static_cast<std::size_t>(row - 1);
      if (!dialog.SetItemUnicodeText(HighScoreItem(row, 1),
                                     ShownName(entry, scores.exactNames[at]))) {
        dialog.SetItemText(HighScoreItem(row, 1), NameText(entry));
      }
      // Shown unsigned: a negative value from the store reads as a large number.
      dialog.SetItemUnsigned(HighScoreItem(row, 2), static_cast<std::uint32_t>(entry.score));
      dialog.SetItemUnsigned(HighScoreItem(row, 3), static_cast<std::uint32_t>(entry.level));
    }
    return true;
  }
  if (IsClosing(message, commandId)) {
    dialog.EndDialog(commandId);
    return true;
  }
  return false;
}

bool EnterNameDlgProc(HighScoreEntry& newEntry, std::string& exactName, DialogPort& dialog,
                      DialogMessage message, int commandId) {
  if (message == DialogMessage::InitDialog) {
    return true;  // the focus goes to the edit box, the first item with a tab stop
  }
  if (!IsClosing(message, commandId)) {
    return false;
  }
  // Escape takes the typed name as OK does. Only the name and its NUL are written: the bytes
  // behind them keep what earlier names left there.
  if (const auto typed = dialog.GetItemUnicodeText(kNameEditItem)) {
    exactName = SetEntryName(newEntry, *typed);
  } else {
    const std::string typed8 = dialog.GetItemText(kNameEditItem, kNameFieldLimit);
    const std::size_t length = std::min(typed8.size(), newEntry.name.size() - 1);
    std::copy_n(typed8.begin(), length, newEntry.name.begin());
    newEntry.name[length] = '\0';
    exactName.clear();
  }
  dialog.EndDialog(commandId);
  return true;
}

bool EnterNameDlgProc(HighScoreEntry& newEntry, DialogPort& dialog, DialogMessage message,
                      int commandId) {
  std::string exactName;
  return EnterNameDlgProc(newEntry, exactName, dialog, message, commandId);
}

}  // namespace dravik
