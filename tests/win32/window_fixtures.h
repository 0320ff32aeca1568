// What the Windows suites that open the program's windows and dialogs share: the pictures,
// the program's window on stand-ins, a dialog run by a script, controllers held as a test
// says, and the children of a window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/memory_recording_store.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_registry.h"
#include "platform/win32/dialog_template_builder.h"
#include "platform/win32/drawn_resources.h"
#include "platform/win32/modal_windows.h"
#include "platform/win32/shown_texts.h"
#include "platform/win32/win32_dialog.h"
#include "platform/win32/win32_main_window.h"
#include "platform/win32/windows_api.h"
#include "ports/gamepad_port.h"
#include "resources/dialog_templates.h"

namespace dravik {

// Drawn once for the suite: it takes a while.
inline DrawnResources& Pictures() {
  static DrawnResources pictures;
  return pictures;
}

// The program's window on stand-ins for the sound, the settings and the recordings; each test
// makes it (Create) at the zoom it wants. It goes while the program it hands its messages to
// is still there.
class ProgramWindowTest : public ::testing::Test {
 protected:
  ProgramWindowTest() { window.SetApp(app); }
  void TearDown() override {
    if (window.handle() != nullptr) {
      ::DestroyWindow(window.handle());
    }
  }

  DrawnResources pictures;
  Win32MainWindow window{pictures};
  CallLog log;
  HeadlessAudio audio{log};
  HeadlessRegistry registry{log};
  MemoryRecordingStore recordings;
  App app{Ports{window, window.canvas(), pictures, audio, registry, recordings}};
};

// Runs a dialog and, once it is open, `script` on it (the dialog's own message loop carries
// out what the script posts). Should the script not end it, Escape does after a few seconds.
class ScriptedDialog {
 public:
  ScriptedDialog(std::string_view templateName, DialogProcedure procedure,
                 const ShownTexts& shown = ShownTexts::English(), const DialogFont& font = {})
      : dialog_(*FindDialogTemplate(templateName), std::move(procedure), Pictures(), modals_,
                nullptr, font, shown) {}

  ModalWindows& modals() { return modals_; }

  void Run(std::function<void(HWND)> script) {
    script_ = std::move(script);
    running_ = this;
    const UINT_PTR start = ::SetTimer(nullptr, 0, 50, &ScriptedDialog::Start);
    const UINT_PTR giveUp = ::SetTimer(nullptr, 0, 5000, &ScriptedDialog::GiveUp);
    dialog_.Run(nullptr);
    ::KillTimer(nullptr, start);
    ::KillTimer(nullptr, giveUp);
    running_ = nullptr;
  }

  // Ends the dialog as Close or OK does, whichever it has.
  static void Close(HWND open) {
    ::PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
    ::PostMessageW(open, WM_COMMAND, IDOK, 0);
  }

 private:
  static void CALLBACK Start(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    if (running_ != nullptr && running_->script_) {
      running_->script_(running_->modals_.Innermost());
      running_->script_ = nullptr;
    }
  }
  static void CALLBACK GiveUp(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    if (running_ != nullptr) {
      ::PostMessageW(running_->modals_.Innermost(), WM_COMMAND, IDCANCEL, 0);
    }
  }

  static inline ScriptedDialog* running_ = nullptr;
  ModalWindows modals_;
  Win32Dialog dialog_;
  std::function<void(HWND)> script_;
};

// Controllers that hold whatever the test says.
struct HeldPads : GamepadPort {
  GamepadState Read() override { return state; }
  GamepadState state;
};

// A window's children, in the order Windows keeps them (a dialog's: its template's).
inline std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> found;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    found.push_back(child);
  }
  return found;
}

// Where a child stands in its parent's client area.
inline RECT AreaIn(HWND parent, HWND child) {
  RECT area{};
  ::GetWindowRect(child, &area);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<::POINT*>(&area), 2);
  return area;
}

}  // namespace dravik
