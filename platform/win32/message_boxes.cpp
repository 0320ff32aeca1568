#include "platform/win32/message_boxes.h"

#include <cctype>
#include <string>

#include "platform/win32/control_text.h"
#include "platform/win32/win32_text.h"
#include "ports/command_ids.h"
#include "ports/marked_text.h"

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
  return 0;
}

// MessageBoxW names its buttons in the system's language: in another language of the program
// they are named again as the box opens, through a hook on the thread's windows that lasts
// for that one box.
struct ButtonNaming {
  const ShownTexts* shown = nullptr;
  HHOOK hook = nullptr;
};
thread_local ButtonNaming naming;

bool IsBox(HWND window) {
  return ClassName(window) == L"#32770";
}

LRESULT CALLBACK NameButtons(int code, WPARAM wParam, LPARAM lParam) {
  const HHOOK hook = naming.hook;
  if (code == HCBT_ACTIVATE && naming.shown != nullptr) {
    auto* box = reinterpret_cast<HWND>(wParam);
    if (IsBox(box)) {
      const std::pair<int, std::string_view> names[] = {
          {IDYES, TEXT_IN_CONTEXT("message box", "&Yes")},
          {IDNO, TEXT_IN_CONTEXT("message box", "&No")},
          {IDOK, TEXT_IN_CONTEXT("message box", "OK")},
      };
      for (const auto& [id, english] : names) {
        if (HWND button = ::GetDlgItem(box, id)) {
          ::SetWindowTextW(button, naming.shown->Show("message box", english).c_str());
        }
      }
      naming.shown = nullptr;
    }
  }
  return ::CallNextHookEx(hook, code, wParam, lParam);
}

int RunBox(HWND owner, std::string_view text, std::string_view caption, UINT style,
           const ShownTexts& shown) {
  if (shown.IsRightToLeft()) {
    style |= MB_RTLREADING | MB_RIGHT;
  }
  const ButtonNaming outer = naming;
  if (!shown.IsEnglish()) {
    naming = {&shown, ::SetWindowsHookExW(WH_CBT, &NameButtons, nullptr, ::GetCurrentThreadId())};
  }
  const int answer =
      ::MessageBoxW(owner, shown(text).c_str(), shown(caption).c_str(), style | MB_APPLMODAL);
  if (naming.hook != outer.hook) {
    ::UnhookWindowsHookEx(naming.hook);
  }
  naming = outer;
  return answer;
}

}  // namespace

bool AskYesNoBox(HWND owner, std::string_view text, std::string_view caption,
                 const ShownTexts& shown) {
  return RunBox(owner, text, caption, MB_YESNO | MB_ICONQUESTION, shown) == IDYES;
}

void ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, MessageIcon icon,
                    const ShownTexts& shown) {
  RunBox(owner, text, caption, MB_OK | IconStyle(icon), shown);
}

void ShowSentenceBox(std::string_view message, MessageIcon icon, const ShownTexts& shown) {
  std::string text = std::string(message) + ".";
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  // The boxes take the program's texts.
  ShowMessageBox(nullptr, ProgramTextFromWide(WideFromUtf8(text)), "DRAVIK", icon, shown);
}

}  // namespace dravik
