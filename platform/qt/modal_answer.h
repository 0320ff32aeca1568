#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace dravik {

enum class ModalAnswer {
  Yes,  // Yes in a question, OK in a box or a dialog
  No,   // No in a question, Cancel in a dialog
};

// Answers the open message box or dialog as the player would: Yes is a click on its Yes or OK
// button, No is the Escape key.
void AnswerModal(QWidget& modal, ModalAnswer answer);

// Moves the keyboard focus of one of the program's dialogs to its next control (or its
// previous one), as Tab and Shift+Tab do; the button it lands on, if it is one. Nothing
// happens in a message box, whose buttons stay Yes and No.
QAbstractButton* MoveDialogFocus(QWidget& modal, bool forward);

}  // namespace dravik
