#pragma once

#include <QWidget>
#include <string_view>

#include "ports/message_icon.h"

namespace dravik {

// Modal boxes with the program's 8-bit texts, owned by `owner` (none: a box of its own).
// Timers and posted events go on being delivered while one is open.
bool AskYesNoBox(QWidget* owner, std::string_view text, std::string_view caption);
void ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                    MessageIcon icon);

}  // namespace dravik
