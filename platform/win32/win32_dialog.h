#pragma once

#include <vector>

#include "platform/win32/drawn_resources.h"
#include "platform/win32/modal_windows.h"
#include "platform/win32/windows_api.h"
#include "ports/dialog_port.h"
#include "resources/dialog_templates.h"

namespace dravik {

// A modal dialog made from one of the program's templates (DialogBoxIndirectParamW) and run by
// its dialog procedure: InitDialog first, then a Command for every button pressed, IDOK for
// Enter and IDCANCEL for Escape or the close box, as the dialog manager sends them. Only the
// procedure ends it, through EndDialog.
class Win32Dialog final : public DialogPort {
 public:
  // `anchor` is the main window: the template's position counts from its client area.
  Win32Dialog(const DialogTemplate& dialogTemplate, DialogProcedure procedure,
              const DrawnResources& pictures, ModalWindows& modals, HWND anchor);
  Win32Dialog(const Win32Dialog&) = delete;
  Win32Dialog& operator=(const Win32Dialog&) = delete;
  ~Win32Dialog() override;

  // Runs the dialog owned by `owner` until the procedure ends it; its result.
  INT_PTR Run(HWND owner);

  void EndDialog(int result) override;
  void SetItemText(int itemId, std::string_view text) override;
  void SetItemUnsigned(int itemId, std::uint32_t value) override;
  std::string GetItemText(int itemId, int maxCount) override;
  void SetItemBitmap(int itemId, const Bitmap& picture) override;
  void EnableItem(int itemId, bool enabled) override;
  void ResizeItem(int itemId, int width, int height) override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR OnInit(HWND window);
  void PutInPictures();
  void MoveToItsPlace();

  const DialogTemplate& template_;
  DialogProcedure procedure_;
  const DrawnResources& pictures_;
  ModalWindows& modals_;
  HWND anchor_;
  HWND window_ = nullptr;
  std::vector<HGDIOBJ> madeObjects_;
  std::vector<HICON> madeIcons_;
};

}  // namespace dravik
