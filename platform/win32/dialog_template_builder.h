#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/shown_texts.h"
#include "platform/win32/windows_api.h"
#include "resources/dialog_templates.h"

namespace dravik {

// The font a dialog is made with; its size sets the dialog units, as Windows computes them.
struct DialogFont {
  WORD points = 8;
  const wchar_t* face = L"MS Shell Dlg";
};

// The pixels of one dialog unit across (times 4) and down (times 8) in a dialog of this font
// at the standard 96 DPI, as the dialog manager measures them: the average width of the
// letters and the height of the font.
SIZE StandardBaseUnits(const DialogFont& font);

// One of the program's dialog templates as the in-memory DLGTEMPLATE that
// DialogBoxIndirectParamW runs: a modal frame with a caption and a close box, the dialog
// font, and one item per control, each DWORD-aligned. The position counts from the owner's
// client area, as the template's does. Pictures (icons, the picture button) are put in when
// the dialog opens. The title and the texts are shown in the language of `shown`, where a
// sentence the template breaks over several texts is one text over their place; in a
// language written from right to left the dialog is laid out mirrored, from its right edge.
class DialogTemplateBuffer {
 public:
  explicit DialogTemplateBuffer(const DialogTemplate& dialogTemplate, const DialogFont& font = {},
                                const ShownTexts& shown = ShownTexts::English());

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }
  const std::vector<WORD>& words() const { return words_; }

 private:
  void AddControl(const DialogControl& control, const ShownTexts& shown, bool visible = true);
  void AddText(std::wstring_view text);
  void AlignToDword();
  void AddDword(DWORD value);

  std::vector<WORD> words_;
};

// The window class atom and styles a control of that kind is made with.
struct ControlClass {
  WORD atom = 0;  // 0x80 button, 0x81 edit, 0x82 static
  DWORD style = 0;
  DWORD extendedStyle = 0;
};
ControlClass ClassOfControl(ControlKind kind);

// An identifier of -1 (no control) is IDC_STATIC's 0xffff.
WORD ControlItemId(int id);

}  // namespace dravik
