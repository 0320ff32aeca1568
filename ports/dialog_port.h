#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ports/bitmap.h"
#include "ports/message_icon.h"

namespace dravik {

// An open modal dialog, as its procedure sees it. Texts are 8-bit (Windows-1252) strings.
class DialogPort {
 public:
  virtual ~DialogPort() = default;
  virtual void EndDialog(int result) = 0;
  virtual void SetItemText(int itemId, std::string_view text) = 0;
  // Shows the value as an unsigned decimal number.
  virtual void SetItemUnsigned(int itemId, std::uint32_t value) = 0;
  // At most maxCount - 1 characters: room for the terminating NUL is counted, as the
  // platform does.
  virtual std::string GetItemText(int itemId, int maxCount) = 0;
  virtual void SetItemBitmap(int itemId, const Bitmap& picture) = 0;
  // A grayed item cannot be pressed and is passed over by Tab.
  virtual void EnableItem(int itemId, bool enabled) = 0;
  // New size in pixels; the item keeps its position and its place among its siblings.
  virtual void ResizeItem(int itemId, int width, int height) = 0;
  // A box owned by the dialog, with an OK button.
  virtual void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;

  // A player's name in any script, in UTF-8, shown as it stands. A platform whose boxes hold
  // only 8-bit text keeps these defaults: the name is set as false says, and read as none,
  // and then goes through the 8-bit texts above.
  virtual bool SetItemUnicodeText(int /*itemId*/, std::string_view /*utf8*/) { return false; }
  virtual std::optional<std::string> GetItemUnicodeText(int /*itemId*/) { return std::nullopt; }
  // A text of the program put together with such a name (a row of Watch a Game), all of it
  // UTF-8: shown in the player's language as SetItemText shows the text's 8-bit form, the name
  // as it stands. False, by default, where the text must go through SetItemText.
  virtual bool SetItemTextWithName(int /*itemId*/, std::string_view /*utf8*/) { return false; }
};

enum class DialogMessage { InitDialog, Command };

// A dialog procedure: true when it handled the message. commandId is the command's
// identifier for DialogMessage::Command and 0 otherwise.
using DialogProcedure =
    std::function<bool(DialogPort& dialog, DialogMessage message, int commandId)>;

}  // namespace dravik
