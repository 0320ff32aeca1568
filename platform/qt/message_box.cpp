/*
 * Shows modal message boxes and waits for the answer. The three public functions turn their texts
 * into the shown language and pass them to RunBox, which builds the box, names its buttons and
 * runs it until it is closed.
 */
#include "platform/qt/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "ports/marked_text.h"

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
  // Reached only by a value that is none of the four above; the box then has no icon.
  return QMessageBox::NoIcon;
}

// In English the buttons keep Qt's own texts.
void NameButtons(QMessageBox& box, const ShownTexts& shown) {
  if (shown.IsEnglish()) {
    return;
  }
  const std::pair<QMessageBox::StandardButton, std::string_view> names[] = {
      {QMessageBox::Yes, TEXT_IN_CONTEXT("message box", "&Yes")},
      {QMessageBox::No, TEXT_IN_CONTEXT("message box", "&No")},
      {QMessageBox::Ok, TEXT_IN_CONTEXT("message box", "OK")},
  };
  for (const auto& [which, english] : names) {
    // The box returns null for a button it was not given, so one table serves both kinds: a
    // question matches Yes and No, a notice only OK.
    if (QAbstractButton* button = box.button(which)) {
      button->setText(shown.Show("message box", english));
    }
  }
}

int RunBox(QWidget* owner, const ShownTexts& shown, const QString& text, const QString& caption,
           MessageIcon icon, QMessageBox::StandardButtons buttons) {
  QMessageBox box(BoxIcon(icon), caption, text, buttons, owner);
  // The texts are shown as they stand, never read as markup.
  box.setTextFormat(Qt::PlainText);
  // The constructor has already added the buttons, which NameButtons needs in order to find them.
  NameButtons(box, shown);
  return box.exec();
}

}  // namespace

bool AskYesNoBox(QWidget* owner, const ShownTexts& shown, std::string_view text,
                 std::string_view caption) {
  // Only a Yes gives true; Escape counts as No, so dismissing the question declines it.
  return RunBox(owner, shown, shown(text), shown(caption), MessageIcon::Question,
                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void ShowMessageBox(QWidget* owner, const ShownTexts& shown, std::string_view text,
                    std::string_view caption, MessageIcon icon) {
  RunBox(owner, shown, shown(text), shown(caption), icon, QMessageBox::Ok);
}

void ShowNamingBox(QWidget* owner, const ShownTexts& shown, std::string_view utf8,
                   std::string_view caption, MessageIcon icon) {
  // The text goes through ShowReport, unlike the caption, because it carries file names.
  RunBox(owner, shown, shown.ShowReport(utf8), shown(caption), icon, QMessageBox::Ok);
}

}  // namespace dravik
