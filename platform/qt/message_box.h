#pragma once

#include <QWidget>
#include <string_view>

#include "platform/qt/shown_texts.h"
#include "ports/message_icon.h"

namespace dravik {

// Modal boxes with the program's texts, shown in the language of `shown`, owned by `owner`
// (none: a box of its own). Timers and posted events go on being delivered while one is open.
bool AskYesNoBox(QWidget* owner, const ShownTexts& shown, std::string_view text,
                 std::string_view caption);
void ShowMessageBox(QWidget* owner, const ShownTexts& shown, std::string_view text,
                    std::string_view caption, MessageIcon icon);
// A text in UTF-8 that names files (why a recording cannot be watched), each name with every
// letter; the caption is one of the program's texts.
void ShowNamingBox(QWidget* owner, const ShownTexts& shown, std::string_view utf8,
                   std::string_view caption, MessageIcon icon);

}  // namespace dravik
