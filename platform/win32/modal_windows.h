#pragma once

#include <vector>

#include "platform/win32/windows_api.h"

namespace dravik {

// The program's modal windows, innermost last. A message box is owned by the innermost one:
// owned by the main window while a dialog is open, closing the box would enable the main
// window again under the dialog.
class ModalWindows {
 public:
  explicit ModalWindows(HWND main = nullptr) : main_(main) {}
  void SetMain(HWND main) { main_ = main; }
  void Push(HWND dialog) { open_.push_back(dialog); }
  void Pop() {
    if (!open_.empty()) {
      open_.pop_back();
    }
  }
  // Whether the window is the program's dialog open innermost (not a box on it).
  bool IsOpenDialog(HWND window) const { return !open_.empty() && open_.back() == window; }
  // The dialog open innermost, else the main window; a box already open on it (a question
  // asked during a tick) goes between, as Windows tracks it.
  HWND Innermost() const {
    HWND owner = open_.empty() ? main_ : open_.back();
    if (owner == nullptr) {
      return nullptr;
    }
    HWND popup = ::GetLastActivePopup(owner);
    return popup != nullptr && ::IsWindowVisible(popup) ? popup : owner;
  }

 private:
  HWND main_;
  std::vector<HWND> open_;
};

}  // namespace dravik
