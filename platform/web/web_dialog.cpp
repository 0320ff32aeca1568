#include "platform/web/web_dialog.h"

#include <algorithm>
#include <vector>

#include "platform/web/page.h"
#include "platform/web/page_json.h"
#include "platform/web/rgba_pixels.h"
#include "platform/web/web_main_window.h"
#include "ports/marked_text.h"
#include "resources/dialog_templates.h"
#include "shell/text/utf8.h"
#include "tools/art/key_art.h"

namespace dravik {
namespace {

// Where a dialog tells of the command line, which a page has not, the page says its own.
struct PageText {
  std::string_view dialog;
  int itemId;
  std::string_view text;
};
constexpr PageText kPageTexts[] = {
    {"ABOUT", kAboutUsageId,
     // TRANSLATORS: in the page's About, in place of the command-line line: the page keeps the
     // games below the playfield, where each can be watched again, shared as a link and downloaded.
     // The line break is where the box breaks the line.
     SHOWN_TEXT("Your games, below the game, can be\nwatched again, shared and downloaded.")},
};

void SayInPageWords(const DialogTemplate& dialog, int modal, const WebTexts& shown) {
  for (const PageText& own : kPageTexts) {
    if (own.dialog == dialog.name) {
      page::SetItemText(modal, own.itemId, shown(own.text));
    }
  }
}

}  // namespace

void WebDialog::EndDialog(int /*result*/) {
  // Only sets the flag: RunWebDialog closes the modal once the procedure has returned.
  ended_ = true;
}

void WebDialog::SetItemText(int itemId, std::string_view text) {
  page::SetItemText(modal_, itemId, window_.shown()(text));
}

void WebDialog::SetItemUnsigned(int itemId, std::uint32_t value) {
  SetItemText(itemId, std::to_string(value));
}

// With maxCount 5, "abcdefg" comes back as "abcd"; 0 or less gives an empty text.
std::string WebDialog::GetItemText(int itemId, int maxCount) {
  std::string text = page::GetItemText(modal_, itemId);
  // Room for the terminating NUL counts, so maxCount - 1 characters at most.
  text.resize(std::min(text.size(), static_cast<std::size_t>(std::max(maxCount - 1, 0))));
  return text;
}

bool WebDialog::SetItemUnicodeText(int itemId, std::string_view utf8) {
  page::SetItemUnicodeText(modal_, itemId, utf8);
  return true;
}

bool WebDialog::SetItemTextWithName(int itemId, std::string_view utf8) {
  page::SetItemUnicodeText(modal_, itemId, window_.shown().ShowWithName(utf8));
  return true;
}

std::optional<std::string> WebDialog::GetItemUnicodeText(int itemId) {
  std::string text = page::GetItemUnicodeText(modal_, itemId);
  // The page hands over what the box holds; only well-formed UTF-8 is a name.
  if (!IsValidUtf8(text)) {
    return std::nullopt;
  }
  return text;
}

void WebDialog::SetItemBitmap(int itemId, const Bitmap& picture) {
  std::vector<std::uint8_t> rgba;
  ToRgba(picture, picture.width, picture.height, rgba);
  page::SetItemPicture(modal_, itemId, rgba.data(), picture.width, picture.height);
  // The How to Play picture without its labels: the page writes them in the player's language.
  if (!window_.shown().IsEnglish() && picture.pixels == art::MakeKeyWithoutLabels().pixels) {
    page::LabelItemPicture(modal_, itemId, KeyLabelsJson(window_.shown()));
  }
}

void WebDialog::EnableItem(int itemId, bool enabled) {
  page::EnableItem(modal_, itemId, enabled);
}

void WebDialog::ResizeItem(int itemId, int width, int height) {
  page::ResizeItem(modal_, itemId, width, height);
}

void WebDialog::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  window_.ShowMessage(text, caption, icon);
}

void RunWebDialog(WebMainWindow& window, std::string_view templateName, DialogProcedure procedure) {
  const DialogTemplate* found = FindDialogTemplate(templateName);
  if (!found) {
    return;
  }
  WebDialog dialog(window, page::OpenDialog(DialogJson(*found, window.shown())));
  SayInPageWords(*found, dialog.modal(), window.shown());
  window.SetModalAnswerHandler([&dialog, &procedure](int from, int commandId) {
    if (from == dialog.modal() && !dialog.ended()) {
      procedure(dialog, DialogMessage::Command, commandId);
    }
  });
  procedure(dialog, DialogMessage::InitDialog, 0);
  page::FocusDialog(dialog.modal());
  window.RunUntil([&dialog] { return dialog.ended(); });
  page::CloseModal(dialog.modal());
}

}  // namespace dravik
