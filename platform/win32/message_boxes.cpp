/*
 * Shows the program's texts in system message boxes, in the language of the given ShownTexts. The
 * public functions turn their texts into that language and pass them to RunBox, which adds the
 * reading direction and opens the box. For a language other than English it also installs a hook
 * on the thread, and NameButtons relabels the buttons as the box is activated. The two share the
 * thread's naming record, which RunBox saves and puts back so that one box can open while another
 * is up.
 */
#include "platform/win32/message_boxes.h"

#include <string>

#include "platform/win32/control_text.h"
#include "platform/win32/win32_text.h"
#include "ports/command_ids.h"
#include "ports/marked_text.h"
#include "shell/composed_texts.h"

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
  // Reached only by a value outside the cases above: the box then has no icon.
  return 0;
}

// MessageBoxW names its buttons in the system's language: in another language of the program
// they are named again as the box opens, through a hook on the thread's windows that lasts
// for that one box.
struct ButtonNaming {
  // Not null only while a box still waits for its button names.
  const ShownTexts* shown = nullptr;
  HHOOK hook = nullptr;
};
// A hook procedure gets no pointer of the caller's, so it finds its texts here.
thread_local ButtonNaming naming;

// This is the window class of Windows' dialog boxes in general, message boxes among them.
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
        // An id without a button in this box is passed over.
        if (HWND button = ::GetDlgItem(box, id)) {
          ::SetWindowTextW(button, naming.shown->Show("message box", english).c_str());
        }
      }
      // The names are set once: later activations, as when the player comes back to the box, find
      // nothing to do.
      naming.shown = nullptr;
    }
  }
  return ::CallNextHookEx(hook, code, wParam, lParam);
}

int RunBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style,
           const ShownTexts& shown) {
  if (shown.IsRightToLeft()) {
    style |= MB_RTLREADING | MB_RIGHT;
  }
  // MessageBoxW dispatches messages while it waits, so a handler may open a second box on this
  // thread before the first returns.
  const ButtonNaming outer = naming;
  if (!shown.IsEnglish()) {
    naming = {&shown, ::SetWindowsHookExW(WH_CBT, &NameButtons, nullptr, ::GetCurrentThreadId())};
  }
  const int answer =
      ::MessageBoxW(owner, text.c_str(), caption.c_str(), style | MB_APPLMODAL);
  // Equal handles mean that no hook was added here: the language is English, or the hook failed
  // with none outside it, and the buttons kept the system's names.
  if (naming.hook != outer.hook) {
    ::UnhookWindowsHookEx(naming.hook);
  }
  naming = outer;
  return answer;
}

}  // namespace

bool AskYesNoBox(HWND owner, std::string_view text, std::string_view caption,
                 const ShownTexts& shown) {
  // Any answer but Yes counts as no, a box that could not open included.
  return RunBox(owner, shown(text), shown(caption), MB_YESNO | MB_ICONQUESTION, shown) == IDYES;
}

void ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, MessageIcon icon,
                    const ShownTexts& shown) {
  RunBox(owner, shown(text), shown(caption), MB_OK | IconStyle(icon), shown);
}

void ShowNamingBox(HWND owner, std::string_view utf8, std::string_view caption, MessageIcon icon,
                   const ShownTexts& shown) {
  RunBox(owner, shown.ShowReport(utf8), shown(caption), MB_OK | IconStyle(icon), shown);
}

// UTF-8 to the box: a file's name keeps every letter, whatever the code page.
void ShowSentenceBox(std::string_view message, MessageIcon icon, const ShownTexts& shown) {
  RunBox(nullptr, shown.ShowReport(SentenceOf(message)), shown("DRAVIK"), MB_OK | IconStyle(icon),
         shown);
}

}  // namespace dravik
