#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/call_log.h"
#include "ports/command_ids.h"
#include "ports/dialog_port.h"

namespace dravik {

// How a headless dialog is answered: the commands its buttons send after it has opened, in
// order, until one of them ends it, and the texts its items hold (the typed name, say).
struct DialogScript {
  std::vector<int> commands{IDOK};
  std::map<int, std::string> itemTexts;
};

// An open dialog with no screen: it keeps what its procedure set and answers from its script.
class HeadlessDialog : public DialogPort {
 public:
  // A dialog that takesAnyScript holds names as UTF-8, as the Qt window's do; else only
  // 8-bit texts, as the Windows one's.
  HeadlessDialog(std::string templateName, DialogScript script, CallLog& log,
                 bool takesAnyScript = false)
      : templateName_(std::move(templateName)),
        script_(std::move(script)),
        log_(&log),
        takesAnyScript_(takesAnyScript) {}

  void EndDialog(int result) override;
  void SetItemText(int itemId, std::string_view text) override;
  void SetItemUnsigned(int itemId, std::uint32_t value) override;
  std::string GetItemText(int itemId, int maxCount) override;
  void SetItemBitmap(int itemId, const Bitmap& picture) override;
  void ResizeItem(int itemId, int width, int height) override;
  void EnableItem(int itemId, bool enabled) override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  bool SetItemUnicodeText(int itemId, std::string_view utf8) override;
  std::optional<std::string> GetItemUnicodeText(int itemId) override;
  bool SetItemTextWithName(int itemId, std::string_view utf8) override;

  // Runs the procedure as the platform's modal loop would: InitDialog, then whileOpen (the
  // main window's ticks and posted commands), then the scripted commands until it ends.
  void Run(const DialogProcedure& procedure, const std::function<void()>& whileOpen);

  const std::string& templateName() const { return templateName_; }
  const std::optional<int>& result() const { return result_; }
  // What the procedure put into the items; unsigned numbers are shown as their digits.
  std::string ItemText(int itemId) const;
  std::optional<std::pair<int, int>> ItemBitmapSize(int itemId) const;
  std::optional<std::pair<int, int>> ItemSize(int itemId) const;
  int messagesShown() const { return messagesShown_; }
  bool ItemEnabled(int itemId) const { return !disabledItems_.contains(itemId); }

 private:
  void Log(const std::string& line);

  std::string templateName_;
  DialogScript script_;
  CallLog* log_;
  bool takesAnyScript_;
  std::optional<int> result_;
  std::map<int, std::string> shownTexts_;
  std::map<int, std::pair<int, int>> bitmapSizes_;
  std::map<int, std::pair<int, int>> itemSizes_;
  int messagesShown_ = 0;
  std::set<int> disabledItems_;
};

// How a message icon reads in a call log.
const char* IconName(MessageIcon icon);
// A text in double quotes, as the call logs show it.
std::string Quoted(std::string_view text);

}  // namespace dravik
