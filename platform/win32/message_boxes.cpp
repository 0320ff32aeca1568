/*
 * Widens the program's texts and shows them with MessageBoxW, which runs its own message loop and
 * returns only when the box has closed.
 */
#include "platform/win32/message_boxes.h"

#include "platform/win32/win32_text.h"

namespace dravik {

namespace {

UINT IconStyle(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Question:
      return MB_ICONQUESTION;
    case MessageIcon::Information:
      return MB_ICONINFORMATION;
    case MessageIcon::Warning:
      return MB_ICONWARNING;
    case MessageIcon::Error:
      return MB_ICONERROR;
  }
  // A value outside the enumeration gives a box without an icon.
  return 0;
}

}  // namespace

// Only Yes gives true; a box that could not be shown returns 0 and so counts as No.
bool AskYesNoBox(HWND owner, std::string_view text, std::string_view caption) {
  return ::MessageBoxW(owner, WideFromProgramText(text).c_str(),
                       WideFromProgramText(caption).c_str(),
                       MB_YESNO | MB_ICONQUESTION | MB_APPLMODAL) == IDYES;
}

void ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, MessageIcon icon) {
  ::MessageBoxW(owner, WideFromProgramText(text).c_str(), WideFromProgramText(caption).c_str(),
                MB_OK | IconStyle(icon) | MB_APPLMODAL);
}

}  // namespace dravik
