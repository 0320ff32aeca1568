#include "platform/win32/dialog_template_builder.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace dravik {

namespace {

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;
constexpr int kStandardDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr std::wstring_view kAlphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr DWORD kDialogStyle =
    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

// A dialog in a language written from right to left is mirrored, and it and each of its
// controls read their texts from the right: a text that starts with a number or a Latin name
// ("1.  Ada ...") is still a paragraph of the language, not one of English.
DWORD RightToLeftStyle(const ShownTexts& shown) {
  return shown.IsRightToLeft() ? DWORD{WS_EX_RTLREADING} : DWORD{0};
}

// Passing through int16_t keeps a negative coordinate's two's complement bits: -5 becomes 0xfffb.
WORD Short(int value) {
  return static_cast<WORD>(static_cast<std::int16_t>(value));
}

// The rest of a joined sentence stays in the dialog, hidden and without a text, so that the
// dialog's children keep the template's order.
DialogControl PartOfJoinedSentence(DialogControl part) {
  part.text = {};
  return part;
}

}  // namespace

SIZE StandardBaseUnits(const DialogFont& font) {
  HDC screen = ::GetDC(nullptr);
  HFONT made = ::CreateFontW(-::MulDiv(font.points, kStandardDpi, kPointsPerInch), 0, 0, 0,
                             FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, font.face);
  HGDIOBJ old = ::SelectObject(screen, made);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(screen, &metrics);
  SIZE letters{};
  ::GetTextExtentPoint32W(screen, kAlphabet.data(), static_cast<int>(kAlphabet.size()), &letters);
  ::SelectObject(screen, old);
  ::DeleteObject(made);
  ::ReleaseDC(nullptr, screen);
  const int halves = static_cast<int>(kAlphabet.size() / 2);
  return {(letters.cx / halves + 1) / 2, metrics.tmHeight};
}

ControlClass ClassOfControl(ControlKind kind) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  switch (kind) {
    case ControlKind::PushButton:
      return {kButtonAtom, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::DefaultPushButton:
      return {kButtonAtom, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0};
    case ControlKind::PictureButton:
      return {kButtonAtom, kChild | WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, 0};
    case ControlKind::GroupBox:
      return {kButtonAtom, kChild | BS_GROUPBOX, 0};
    case ControlKind::Text:
      return {kStaticAtom, kChild | SS_LEFT, 0};
    case ControlKind::CentredText:
      return {kStaticAtom, kChild | SS_CENTER, 0};
    case ControlKind::RightText:
      return {kStaticAtom, kChild | SS_RIGHT, 0};
    case ControlKind::Icon:
      return {kStaticAtom, kChild | SS_ICON | SS_CENTERIMAGE, 0};
    case ControlKind::SunkenFrame:
      return {kStaticAtom, kChild | SS_SUNKEN, 0};
    case ControlKind::Edit:
      // Without ES_AUTOHSCROLL it takes no more text than it shows.
      return {kEditAtom, kChild | WS_TABSTOP | WS_BORDER | ES_LEFT, 0};
  }
  return {kStaticAtom, kChild, 0};
}

WORD ControlItemId(int id) {
  return id == kNoControlId ? WORD{0xffff} : static_cast<WORD>(id);
}

DialogTemplateBuffer::DialogTemplateBuffer(const DialogTemplate& dialogTemplate,
                                           const DialogFont& font, const ShownTexts& shown) {
  AddDword(kDialogStyle);
  AddDword(shown.IsRightToLeft() ? DWORD{WS_EX_LAYOUTRTL} | RightToLeftStyle(shown) : DWORD{0});
  words_.push_back(static_cast<WORD>(dialogTemplate.controls.size()));
  for (int value :
       {dialogTemplate.x, dialogTemplate.y, dialogTemplate.width, dialogTemplate.height}) {
    words_.push_back(Short(value));
  }
  words_.push_back(0);  // no menu
  words_.push_back(0);  // the dialog class
  AddText(shown(dialogTemplate.title));
  words_.push_back(font.points);
  for (const wchar_t* c = font.face; *c != L'\0'; ++c) {
    words_.push_back(static_cast<WORD>(*c));
  }
  words_.push_back(0);
  const std::span<const DialogControl> controls = dialogTemplate.controls;
  const bool joinSentences = !shown.IsEnglish();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (joinSentences && controls[i].continuesSentence) {
      AddControl(PartOfJoinedSentence(controls[i]), shown, false);
    } else if (joinSentences && !controls[i].sentence.empty()) {
      AddControl(JoinedSentence(controls, i), shown);
    } else {
      AddControl(controls[i], shown);
    }
  }
}

void DialogTemplateBuffer::AddControl(const DialogControl& control, const ShownTexts& shown,
                                      bool visible) {
  AlignToDword();
  const ControlClass kind = ClassOfControl(control.kind);
  AddDword(visible ? kind.style : kind.style & ~DWORD{WS_VISIBLE});
  AddDword(kind.extendedStyle | RightToLeftStyle(shown));
  for (int value : {control.x, control.y, control.width, control.height}) {
    words_.push_back(Short(value));
  }
  words_.push_back(ControlItemId(control.id));
  words_.push_back(0xffff);
  words_.push_back(kind.atom);
  // A picture's text names its resource: the control starts without a text of its own.
  const bool picture =
      control.kind == ControlKind::Icon || control.kind == ControlKind::PictureButton;
  AddText(picture ? std::wstring() : shown(control.text));
  words_.push_back(0);  // no creation data
}

void DialogTemplateBuffer::AddText(std::wstring_view text) {
  for (wchar_t c : text) {
    words_.push_back(static_cast<WORD>(c));
  }
  words_.push_back(0);
}

void DialogTemplateBuffer::AlignToDword() {
  if (words_.size() % 2 != 0) {
    words_.push_back(0);
  }
}

void DialogTemplateBuffer::AddDword(DWORD value) {
  // Low word first, as a DWORD lies in memory on Windows.
  words_.push_back(LOWORD(value));
  words_.push_back(HIWORD(value));
}

}  // namespace dravik
