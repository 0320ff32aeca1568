/*
 * Plays a dialog without a window: Run hands the procedure the opening message and then the
 * scripted commands, and the procedure's calls back are logged and their outcome kept by item id,
 * to be looked up afterwards. Text the procedure reads comes from the script, while text it sets
 * is stored apart, so setting an item does not change what reading it gives. The stored state is
 * updated even while the log is not recording.
 */
#include "platform/headless/headless_dialog.h"

namespace dravik {

const char* IconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Question:
      return "Question";
    case MessageIcon::Information:
      return "Information";
    case MessageIcon::Warning:
      return "Warning";
    case MessageIcon::Error:
      return "Error";
  }
  return "?";
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

void HeadlessDialog::Log(const std::string& line) {
  log_->Add(templateName_ + " " + line);
}

void HeadlessDialog::EndDialog(int result) {
  Log("EndDialog " + std::to_string(result));
  // The first result stands; a later call is logged but changes nothing. The procedure itself runs
  // on to its return, and Run looks at the result before the next command.
  if (!result_) {
    result_ = result;
  }
}

void HeadlessDialog::SetItemText(int itemId, std::string_view text) {
  Log("SetItemText " + std::to_string(itemId) + " " + Quoted(text));
  shownTexts_[itemId] = std::string(text);
}

bool HeadlessDialog::SetItemUnicodeText(int itemId, std::string_view utf8) {
  // A refusal leaves no log line and keeps the item's earlier text.
  if (!takesAnyScript_) {
    return false;
  }
  Log("SetItemUnicodeText " + std::to_string(itemId) + " " + Quoted(utf8));
  shownTexts_[itemId] = std::string(utf8);
  return true;
}

bool HeadlessDialog::SetItemTextWithName(int itemId, std::string_view utf8) {
  if (!takesAnyScript_) {
    return false;
  }
  Log("SetItemTextWithName " + std::to_string(itemId) + " " + Quoted(utf8));
  shownTexts_[itemId] = std::string(utf8);
  return true;
}

std::optional<std::string> HeadlessDialog::GetItemUnicodeText(int itemId) {
  if (!takesAnyScript_) {
    return std::nullopt;
  }
  // An item the script does not mention reads as empty text, which differs from the nullopt of a
  // dialog that cannot take such text.
  std::string text;
  if (auto found = script_.itemTexts.find(itemId); found != script_.itemTexts.end()) {
    text = found->second;
  }
  Log("GetItemUnicodeText " + std::to_string(itemId) + " -> " + Quoted(text));
  return text;
}

void HeadlessDialog::SetItemUnsigned(int itemId, std::uint32_t value) {
  Log("SetItemUnsigned " + std::to_string(itemId) + " " + std::to_string(value));
  shownTexts_[itemId] = std::to_string(value);
}

std::string HeadlessDialog::GetItemText(int itemId, int maxCount) {
  std::string text;
  if (auto found = script_.itemTexts.find(itemId); found != script_.itemTexts.end()) {
    text = found->second;
  }
  // Room for the terminating NUL is part of the count, as on the platform.
  const auto room = static_cast<std::size_t>(maxCount > 0 ? maxCount - 1 : 0);
  // With a maxCount of 5, "Dravik" comes back as "Drav"; a count of 1, 0 or less gives empty text.
  if (text.size() > room) {
    text.resize(room);
  }
  Log("GetItemText " + std::to_string(itemId) + " " + std::to_string(maxCount) + " -> " +
      Quoted(text));
  return text;
}

void HeadlessDialog::SetItemBitmap(int itemId, const Bitmap& picture) {
  Log("SetItemBitmap " + std::to_string(itemId) + " " + std::to_string(picture.width) + "x" +
      std::to_string(picture.height));
  // Just the size is kept, so nothing here refers to the picture after the call.
  bitmapSizes_[itemId] = {picture.width, picture.height};
}

void HeadlessDialog::ResizeItem(int itemId, int width, int height) {
  Log("ResizeItem " + std::to_string(itemId) + " " + std::to_string(width) + "x" +
      std::to_string(height));
  itemSizes_[itemId] = {width, height};
}

void HeadlessDialog::EnableItem(int itemId, bool enabled) {
  Log("EnableItem " + std::to_string(itemId) + (enabled ? " on" : " off"));
  // The set holds the disabled items, so one never touched counts as enabled.
  if (enabled) {
    disabledItems_.erase(itemId);
  } else {
    disabledItems_.insert(itemId);
  }
}

void HeadlessDialog::ShowMessage(std::string_view text, std::string_view caption,
                                 MessageIcon icon) {
  Log("ShowMessage " + Quoted(text) + " " + Quoted(caption) + " " + IconName(icon));
  ++messagesShown_;
}

void HeadlessDialog::Run(const DialogProcedure& procedure, const std::function<void()>& whileOpen) {
  Log("InitDialog");
  procedure(*this, DialogMessage::InitDialog, 0);
  // Runs after the opening message, even if that has already ended the dialog.
  if (whileOpen) {
    whileOpen();
  }
  for (int command : script_.commands) {
    // Checked before each command: a result set while opening skips them all, and one set by the
    // second of three commands skips the third. If the script runs out first, the dialog is left
    // without a result.
    if (result_) {
      break;
    }
    Log("Command " + std::to_string(command));
    procedure(*this, DialogMessage::Command, command);
  }
}

std::string HeadlessDialog::ItemText(int itemId) const {
  auto found = shownTexts_.find(itemId);
  // An item never set and one set to empty text look the same here, unlike the size lookups below,
  // which give nullopt for an item never set.
  return found == shownTexts_.end() ? std::string() : found->second;
}

std::optional<std::pair<int, int>> HeadlessDialog::ItemBitmapSize(int itemId) const {
  auto found = bitmapSizes_.find(itemId);
  if (found == bitmapSizes_.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::optional<std::pair<int, int>> HeadlessDialog::ItemSize(int itemId) const {
  auto found = itemSizes_.find(itemId);
  if (found == itemSizes_.end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace dravik
