#pragma once

#include <string_view>

#include "ports/dialog_port.h"

namespace dravik {

class WebMainWindow;

// A dialog of the templates, built by the page as a modal over it. Its procedure sees the
// same messages as in the window: InitDialog, then a Command for each button, for Enter (the
// focused button, else the default one: 1) and for Escape (2).
class WebDialog : public DialogPort {
 public:
  WebDialog(WebMainWindow& window, int modal) : window_(window), modal_(modal) {}

  int modal() const { return modal_; }
  bool ended() const { return ended_; }

  void EndDialog(int result) override;
  void SetItemText(int itemId, std::string_view text) override;
  void SetItemUnsigned(int itemId, std::uint32_t value) override;
  std::string GetItemText(int itemId, int maxCount) override;
  void SetItemBitmap(int itemId, const Bitmap& picture) override;
  void EnableItem(int itemId, bool enabled) override;
  void ResizeItem(int itemId, int width, int height) override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  bool SetItemUnicodeText(int itemId, std::string_view utf8) override;
  std::optional<std::string> GetItemUnicodeText(int itemId) override;
  bool SetItemTextWithName(int itemId, std::string_view utf8) override;

 private:
  WebMainWindow& window_;
  int modal_;
  bool ended_ = false;
};

// Runs the named dialog to its end; a name without a template shows nothing.
void RunWebDialog(WebMainWindow& window, std::string_view templateName, DialogProcedure procedure);

}  // namespace dravik
