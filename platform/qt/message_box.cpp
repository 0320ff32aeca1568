/*
 * Shows the program's 8-bit texts in Qt message boxes; both public functions go through one helper
 * that decodes the texts, picks the icon and blocks until the box is closed.
 */
#include "platform/qt/message_box.h"

#include <QMessageBox>

#include "platform/qt/text_codec.h"

namespace dravik {
namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
  }
  // Reached only by a value outside the enumeration.
  return QMessageBox::NoIcon;
}

// The result is the StandardButton value of the button that closed the box.
int RunBox(QWidget* owner, std::string_view text, std::string_view caption, MessageIcon icon,
           QMessageBox::StandardButtons buttons) {
  QMessageBox box(BoxIcon(icon), DecodeText(caption), DecodeText(text), buttons, owner);
  // The texts are shown as they stand, never read as markup.
  box.setTextFormat(Qt::PlainText);
  return box.exec();
}

}  // namespace

// Escape and the close box count as No, the box's only rejecting button.
bool AskYesNoBox(QWidget* owner, std::string_view text, std::string_view caption) {
  return RunBox(owner, text, caption, MessageIcon::Question, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                    MessageIcon icon) {
  RunBox(owner, text, caption, icon, QMessageBox::Ok);
}

}  // namespace dravik
