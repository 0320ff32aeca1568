#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/win32/dialog_template_builder.h"
#include "platform/win32/drawn_resources.h"
#include "platform/win32/modal_windows.h"
#include "platform/win32/shown_texts.h"
#include "platform/win32/windows_api.h"
#include "ports/dialog_port.h"
#include "resources/dialog_templates.h"

namespace dravik {

// A modal dialog made from one of the program's templates (DialogBoxIndirectParamW) and run by
// its dialog procedure: InitDialog first, then a Command for every button pressed, IDCANCEL
// for Escape or the close box, and for Enter the button that has the focus, else IDOK. Only
// the procedure ends it, through EndDialog. Its edit box takes what a name in the table can
// hold: 19 characters, each of the program's code page.
//
// Its texts are shown in the language of `shown`. In English the dialog keeps its template's
// size; in another language, once the procedure has set its texts, the whole layout grows by
// the one factor across and the one down that give the neediest text its room, so that every
// control keeps its place among the others, its alignment and its share of the spacing, and
// the dialog grows around them. Icons and pictures keep their sizes.
class Win32Dialog final : public DialogPort {
 public:
  // `anchor` is the main window: the template's position counts from its client area.
  Win32Dialog(const DialogTemplate& dialogTemplate, DialogProcedure procedure,
              const DrawnResources& pictures, ModalWindows& modals, HWND anchor,
              const DialogFont& font = {}, const ShownTexts& shown = ShownTexts::English());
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
  // The size is in pixels of the program's dialog font at 96 DPI: the item keeps it in
  // dialog units, and a picture on it is drawn at the item's new size.
  void ResizeItem(int itemId, int width, int height) override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  bool SetItemUnicodeText(int itemId, std::string_view utf8) override;
  std::optional<std::string> GetItemUnicodeText(int itemId) override;
  bool SetItemTextWithName(int itemId, std::string_view utf8) override;

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR OnInit(HWND window);
  void PutInPictures();
  void MoveToItsPlace();
  void FitToTexts();
  void LimitEditBoxes();
  std::optional<int> FocusedButton() const;
  void KeepStorableText(HWND edit);
  void ShowPicture(HWND item, const Bitmap& picture, int width, int height);

  const DialogTemplate& template_;
  DialogProcedure procedure_;
  const DrawnResources& pictures_;
  ModalWindows& modals_;
  HWND anchor_;
  DialogFont font_;
  ShownTexts shown_;
  HWND window_ = nullptr;
  // The pictures given to items, kept to be drawn again at an item's new size.
  std::map<int, Bitmap> itemPictures_;
  std::vector<HGDIOBJ> madeObjects_;
  std::vector<HICON> madeIcons_;
};

}  // namespace dravik
