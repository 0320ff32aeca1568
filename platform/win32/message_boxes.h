#pragma once

#include <string_view>

#include "platform/win32/shown_texts.h"
#include "platform/win32/windows_api.h"
#include "ports/message_icon.h"

namespace dravik {

// Boxes with the program's texts, shown in the language of `shown`, owned by `owner` and modal
// to it. The thread's other windows go on receiving their timer ticks and posted messages while
// one is open. A language written from right to left reads so, from the box's right edge.
bool AskYesNoBox(HWND owner, std::string_view text, std::string_view caption,
                 const ShownTexts& shown = ShownTexts::English());
void ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, MessageIcon icon,
                    const ShownTexts& shown = ShownTexts::English());
// A text in UTF-8 that names files (why a recording cannot be watched), each name with every
// letter whatever the code page; the caption is one of the program's texts.
void ShowNamingBox(HWND owner, std::string_view utf8, std::string_view caption, MessageIcon icon,
                   const ShownTexts& shown);
// A message of the files or the registry (UTF-8, beginning in lower case, such as why a save
// failed) as a sentence in a box of its own, captioned DRAVIK: by the time of the save the
// window is gone.
void ShowSentenceBox(std::string_view message, MessageIcon icon, const ShownTexts& shown);

}  // namespace dravik
