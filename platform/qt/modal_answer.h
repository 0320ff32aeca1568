#pragma once

#include <QWidget>

namespace dravik {

enum class ModalAnswer {
  Yes,  // Yes in a question, OK in a box or a dialog
  No,   // No in a question, Cancel in a dialog
};

// Answers the open message box or dialog as the player would: Yes is a click on its Yes or OK
// button, No is the Escape key.
void AnswerModal(QWidget& modal, ModalAnswer answer);

}  // namespace dravik
