#pragma once

#include <string_view>

#include "platform/win32/windows_api.h"
#include "ports/message_icon.h"

namespace dravik {

// Boxes with the program's 8-bit texts, owned by `owner` and modal to it. The thread's other
// windows go on receiving their timer ticks and posted messages while one is open.
bool AskYesNoBox(HWND owner, std::string_view text, std::string_view caption);
void ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, MessageIcon icon);

}  // namespace dravik
