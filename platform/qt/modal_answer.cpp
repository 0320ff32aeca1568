#include "platform/qt/modal_answer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include "platform/qt/qt_dialog.h"
#include "ports/command_ids.h"

namespace dravik {
namespace {

// Yes in a question, else OK; every template of the program has its OK button, and its
// procedure decides what OK does.
QAbstractButton* YesButton(QWidget& modal) {
  if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
    if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
      return yes;
    }
    return box->button(QMessageBox::Ok);
  }
  if (auto* dialog = dynamic_cast<QtDialog*>(&modal)) {
    return qobject_cast<QAbstractButton*>(dialog->Item(IDOK));
  }
  return nullptr;
}

}  // namespace

void AnswerModal(QWidget& modal, ModalAnswer answer) {
  if (answer == ModalAnswer::Yes) {
    if (QAbstractButton* yes = YesButton(modal)) {
      yes->click();
    }
    return;
  }
  // What Escape does: No in a question, OK in a box that has only OK, Cancel in a dialog.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&modal, &escape);
}

QAbstractButton* MoveDialogFocus(QWidget& modal, bool forward) {
  auto* dialog = dynamic_cast<QtDialog*>(&modal);
  QWidget* focus = dialog ? dialog->focusWidget() : nullptr;
  if (focus == nullptr) {
    return nullptr;
  }
  QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                forward ? Qt::NoModifier : Qt::ShiftModifier);
  QCoreApplication::sendEvent(focus, &tab);
  return qobject_cast<QAbstractButton*>(dialog->focusWidget());
}

}  // namespace dravik
