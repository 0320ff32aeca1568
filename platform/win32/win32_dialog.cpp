#include "platform/win32/win32_dialog.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/win32/control_text.h"
#include "platform/win32/gdi_pictures.h"
#include "platform/win32/message_boxes.h"
#include "platform/win32/win32_text.h"
#include "store/entry_names.h"

namespace dravik {

namespace {

// "MAINICON" names the icon; its 32-pixel picture is the one dialogs show.
constexpr std::string_view kIconPicture = "MAINICON32";
// The one edit box takes a player's name, in any script: the table keeps 19 characters of it as
// a player sees them (CutName), which the box's own limit, in places of UTF-16, never cuts first.
constexpr int kEditLength = static_cast<int>(kExactNameSize);

bool IsHighSurrogate(wchar_t c) {
  return c >= 0xd800 && c <= 0xdbff;
}

// A mirrored dialog mirrors what its children draw, pictures too: a picture (the program's
// icon, the picture key) is a picture of the game and shows as it is drawn, in its mirrored
// place. Its own window is turned back, as a mirrored program's bitmaps and icons are.
void KeepUnmirrored(HWND picture) {
  const LONG extended = ::GetWindowLongW(picture, GWL_EXSTYLE);
  if ((extended & WS_EX_LAYOUTRTL) != 0) {
    ::SetWindowLongW(picture, GWL_EXSTYLE, extended & ~LONG{WS_EX_LAYOUTRTL});
  }
}

// A text the program puts in a right-to-left dialog (a row such as "1.  Ada   242   ...") is a
// paragraph of that language. Its controls read from the right (WS_EX_RTLREADING), but a
// control that ignores that, as wine's buttons do, would lay a text that starts with a number
// and a Latin word out from the left: the text is also embedded right to left.
std::wstring InReadingOrder(const ShownTexts& shown, std::wstring text) {
  if (!shown.IsRightToLeft() || text.empty()) {
    return text;
  }
  constexpr wchar_t kRightToLeftEmbedding = 0x202b;
  constexpr wchar_t kPopDirectionalFormatting = 0x202c;
  return kRightToLeftEmbedding + std::move(text) + kPopDirectionalFormatting;
}

bool IsPushButton(HWND item) {
  const LONG type = ::GetWindowLongW(item, GWL_STYLE) & BS_TYPEMASK;
  return ::_wcsicmp(ClassName(item).c_str(), L"Button") == 0 &&
         (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

}  // namespace

Win32Dialog::Win32Dialog(const DialogTemplate& dialogTemplate, DialogProcedure procedure,
                         const DrawnResources& pictures, ModalWindows& modals, HWND anchor,
                         const DialogFont& font, const ShownTexts& shown)
    : template_(dialogTemplate),
      procedure_(std::move(procedure)),
      pictures_(pictures),
      modals_(modals),
      anchor_(anchor),
      font_(font),
      shown_(shown) {}

// The controls do not free the pictures set on them, and use them as long as they are shown, so
// the object has to outlive its dialog.
Win32Dialog::~Win32Dialog() {
  for (HGDIOBJ object : madeObjects_) {
    ::DeleteObject(object);
  }
  for (HICON icon : madeIcons_) {
    ::DestroyIcon(icon);
  }
}

INT_PTR Win32Dialog::Run(HWND owner) {
  const DialogTemplateBuffer built(template_, font_, shown_);
  const INT_PTR result =
      ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), built.get(), owner,
                                &Win32Dialog::Procedure, reinterpret_cast<LPARAM>(this));
  return result;
}

INT_PTR CALLBACK Win32Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<Win32Dialog*>(lParam);
    ::SetWindowLongPtrW(window, DWLP_USER, lParam);
    return dialog->OnInit(window);
  }
  auto* dialog = reinterpret_cast<Win32Dialog*>(::GetWindowLongPtrW(window, DWLP_USER));
  if (dialog == nullptr) {
    return FALSE;
  }
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == EN_CHANGE) {
        dialog->KeepStorableText(reinterpret_cast<HWND>(lParam));
        return TRUE;
      }
      if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
        return dialog->procedure_(*dialog, DialogMessage::Command, LOWORD(wParam)) ? TRUE : FALSE;
      }
      return FALSE;
    case DM_GETDEFID:
      // Enter presses the button that has the focus, however the focus came to it (the
      // dialog manager's own first focus, Tab, the arrows); else the default button.
      if (const std::optional<int> focused = dialog->FocusedButton()) {
        ::SetWindowLongPtrW(window, DWLP_MSGRESULT, MAKELONG(*focused, DC_HASDEFID));
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      dialog->modals_.Pop();
      dialog->window_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR Win32Dialog::OnInit(HWND window) {
  window_ = window;
  modals_.Push(window);
  MoveToItsPlace();
  PutInPictures();
  LimitEditBoxes();
  procedure_(*this, DialogMessage::InitDialog, 0);
  if (!shown_.IsEnglish() && window_ != nullptr) {
    FitToTexts();
    MoveToItsPlace();
  }
  // TRUE: the dialog manager gives the focus to the first control that takes it.
  return TRUE;
}

// Windows counts the position from the owner's client area; the owner may be another dialog,
// and the template counts from the main window's.
// Mirrored, the template counts from the client area's right edge, and so does the dialog's.
// A dialog grown to its texts stays on the screen.
void Win32Dialog::MoveToItsPlace() {
  if (anchor_ == nullptr) {
    return;
  }
  RECT corner{template_.x, template_.y, 0, 0};
  ::MapDialogRect(window_, &corner);
  POINT at{corner.left, corner.top};
  ::ClientToScreen(anchor_, &at);
  RECT frame{};
  ::GetWindowRect(window_, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  if ((::GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0) {
    at.x -= width;
  }
  if (!shown_.IsEnglish()) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    at.x = std::max(work.left, std::min(at.x, work.right - width));
    at.y = std::max(work.top, std::min(at.y, work.bottom - height));
  }
  ::SetWindowPos(window_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

struct TextRoom {
  int width = 0;   // needed on one line; 0 for a text that wraps, or none
  int height = 0;  // needed at the control's width, given that of a wrapping text
};

// The room a push button leaves around its text, and a group box before and after its
// title, in dialog units.
constexpr RECT kButtonMargins{0, 0, 4, 2};
constexpr RECT kGroupTitleMargins{0, 0, 6, 0};
// A text one line high in the template stays one line; a taller one wraps at its width.
constexpr int kOneLineUnits = 16;

RECT InUnits(HWND dialog, RECT units) {
  ::MapDialogRect(dialog, &units);
  return units;
}

// What the text of one control needs, measured as the control draws it.
TextRoom RoomForText(HWND dialog, HWND control, int width, bool oneLine) {
  const std::wstring text = WindowText(control);
  if (text.empty()) {
    return {};
  }
  const LONG style = ::GetWindowLongW(control, GWL_STYLE);
  const std::wstring kind = ClassName(control);
  if (::_wcsicmp(kind.c_str(), L"Static") == 0) {
    const LONG type = style & SS_TYPEMASK;
    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT) {
      return {};
    }
    const UINT flags =
        DT_EXPANDTABS | DT_WORDBREAK | ((style & SS_NOPREFIX) != 0 ? UINT{DT_NOPREFIX} : 0u);
    if (oneLine) {
      const RECT line = MeasureText(control, text, 0, flags | DT_SINGLELINE);
      return {line.right, line.bottom};
    }
    // A line the text breaks itself stays one line; so does a word longer than the width (a
    // script written without spaces): either widens the text.
    const bool brokenIntoLines = text.find(L'\n') != std::wstring::npos;
    const RECT lines = MeasureText(control, text, 0, flags & ~UINT{DT_WORDBREAK});
    const int across = brokenIntoLines ? static_cast<int>(lines.right) : width;
    const RECT wrapped = MeasureText(control, text, std::max(width, across), flags);
    const int needed = std::max<int>(brokenIntoLines ? across : 0, wrapped.right);
    return {needed > width ? needed : 0, wrapped.bottom};
  }
  if (::_wcsicmp(kind.c_str(), L"Button") == 0) {
    const LONG type = style & BS_TYPEMASK;
    const RECT line = MeasureText(control, text, 0, DT_SINGLELINE);
    if (type == BS_GROUPBOX) {
      return {line.right + 2 * InUnits(dialog, kGroupTitleMargins).right, 0};
    }
    const RECT margins = InUnits(dialog, kButtonMargins);
    return {line.right + 2 * margins.right, line.bottom + 2 * margins.bottom};
  }
  return {};
}

// The caption's text, beside the close box, wants the width of the dialog too.
int RoomForCaption(HWND dialog) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = ::CreateFontIndirectW(&metrics.lfCaptionFont);
  const std::wstring text = WindowText(dialog);
  RECT area{};
  HDC dc = ::GetDC(dialog);
  HGDIOBJ old = ::SelectObject(dc, font);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  ::SelectObject(dc, old);
  ::ReleaseDC(dialog, dc);
  ::DeleteObject(font);
  return area.right + 3 * metrics.iCaptionWidth;
}

RECT ChildArea(HWND dialog, HWND child) {
  RECT area{};
  ::GetWindowRect(child, &area);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
  return area;
}

// Scaled from the edges, so that controls that touched still touch and none that stood apart
// meet.
RECT Scaled(const RECT& area, double fx, double fy) {
  const auto at = [](LONG value, double factor) {
    return static_cast<LONG>(std::lround(value * factor));
  };
  return {at(area.left, fx), at(area.top, fy), at(area.right, fx), at(area.bottom, fy)};
}

}  // namespace

void Win32Dialog::FitToTexts() {
  struct Child {
    HWND window;
    RECT area;
    bool keepsSize;
    bool oneLine;
  };
  std::vector<Child> children;
  const int oneLine = InUnits(window_, {0, 0, 0, kOneLineUnits}).bottom;
  HWND child = ::GetWindow(window_, GW_CHILD);
  for (const DialogControl& control : template_.controls) {
    if (child == nullptr) {
      break;
    }
    const RECT area = ChildArea(window_, child);
    const bool picture =
        control.kind == ControlKind::Icon || control.kind == ControlKind::PictureButton;
    children.push_back({child, area, picture, area.bottom - area.top < oneLine});
    child = ::GetWindow(child, GW_HWNDNEXT);
  }
  RECT client{};
  ::GetClientRect(window_, &client);
  double fx = std::max(1.0, static_cast<double>(RoomForCaption(window_)) / client.right);
  double fy = 1.0;
  // A wrapping text measured at its widened width may widen it again, once or twice.
  for (int round = 0; round < 3; ++round) {
    const double widthBefore = fx;
    fy = 1.0;
    for (const Child& c : children) {
      const int width = c.area.right - c.area.left;
      const int height = c.area.bottom - c.area.top;
      if (c.keepsSize || width <= 0 || height <= 0) {
        continue;
      }
      const RECT scaled = Scaled(c.area, fx, 1.0);
      const TextRoom room = RoomForText(window_, c.window, scaled.right - scaled.left, c.oneLine);
      fx = std::max(fx, static_cast<double>(room.width) / width);
      fy = std::max(fy, static_cast<double>(room.height) / height);
    }
    if (fx == widthBefore) {
      break;
    }
  }
  if (fx == 1.0 && fy == 1.0) {
    return;
  }
  for (const Child& c : children) {
    RECT area = Scaled(c.area, fx, fy);
    if (c.keepsSize) {
      area.right = area.left + (c.area.right - c.area.left);
      area.bottom = area.top + (c.area.bottom - c.area.top);
    }
    ::SetWindowPos(c.window, nullptr, area.left, area.top, area.right - area.left,
                   area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT frame = Scaled(client, fx, fy);
  ::AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(::GetWindowLongW(window_, GWL_STYLE)),
                             FALSE, static_cast<DWORD>(::GetWindowLongW(window_, GWL_EXSTYLE)),
                             ::GetDpiForWindow(window_));
  ::SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog's children stand in the template's order: the icons, which share IDC_STATIC,
// are found by their place in it. The picture button's picture is the procedure's to set.
void Win32Dialog::PutInPictures() {
  HWND child = ::GetWindow(window_, GW_CHILD);
  for (const DialogControl& control : template_.controls) {
    if (child == nullptr) {
      break;
    }
    if (control.kind == ControlKind::Icon || control.kind == ControlKind::PictureButton) {
      KeepUnmirrored(child);
    }
    if (control.kind == ControlKind::Icon) {
      if (const Bitmap* picture = pictures_.Find(kIconPicture)) {
        HICON icon = MakeIconFrom(*picture);
        madeIcons_.push_back(icon);
        ::SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
      }
    }
    child = ::GetWindow(child, GW_HWNDNEXT);
  }
}

void Win32Dialog::LimitEditBoxes() {
  for (const DialogControl& control : template_.controls) {
    if (control.kind == ControlKind::Edit) {
      ::SendDlgItemMessageW(window_, ControlItemId(control.id), EM_LIMITTEXT, kEditLength, 0);
    }
  }
}

std::optional<int> Win32Dialog::FocusedButton() const {
  HWND focus = ::GetFocus();
  if (focus == nullptr || ::GetParent(focus) != window_ || !IsPushButton(focus) ||
      !::IsWindowEnabled(focus)) {
    return std::nullopt;
  }
  return ::GetDlgCtrlID(focus);
}

// A name longer than the table keeps is cut to what it keeps, however it came in (typed,
// pasted); the caret stays behind what was typed.
void Win32Dialog::KeepStorableText(HWND edit) {
  const std::wstring typed = WindowText(edit);
  DWORD caret = 0;
  ::SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  // A character outside the basic plane is typed in two halves: it is kept once whole.
  if (caret > 0 && caret <= typed.size() && IsHighSurrogate(typed[caret - 1])) {
    return;
  }
  const std::wstring kept = WideFromUtf8(CutName(Utf8FromWide(typed)));
  if (kept == typed) {
    return;
  }
  const auto at = std::min(static_cast<std::size_t>(caret), kept.size());
  ::SetWindowTextW(edit, kept.c_str());
  ::SendMessageW(edit, EM_SETSEL, at, static_cast<LPARAM>(at));
}

// ::EndDialog only marks the dialog as ended: it closes once the running message handler has
// returned, so code after this call still runs.
void Win32Dialog::EndDialog(int result) {
  if (window_ != nullptr) {
    ::EndDialog(window_, result);
  }
}

void Win32Dialog::SetItemText(int itemId, std::string_view text) {
  ::SetDlgItemTextW(window_, itemId, InReadingOrder(shown_, shown_(text)).c_str());
}

bool Win32Dialog::SetItemUnicodeText(int itemId, std::string_view utf8) {
  ::SetDlgItemTextW(window_, itemId, WideFromUtf8(utf8).c_str());
  return true;
}

bool Win32Dialog::SetItemTextWithName(int itemId, std::string_view utf8) {
  ::SetDlgItemTextW(window_, itemId, InReadingOrder(shown_, shown_.ShowWithName(utf8)).c_str());
  return true;
}

std::optional<std::string> Win32Dialog::GetItemUnicodeText(int itemId) {
  return Utf8FromWide(WindowText(::GetDlgItem(window_, itemId)));
}

void Win32Dialog::SetItemUnsigned(int itemId, std::uint32_t value) {
  ::SetDlgItemTextW(window_, itemId, std::to_wstring(value).c_str());
}

std::string Win32Dialog::GetItemText(int itemId, int maxCount) {
  if (maxCount <= 0) {
    return {};
  }
  // The count includes the closing zero: a maxCount of 11 yields at most 10 characters, and the
  // resize below cuts off the unused rest.
  std::wstring text(static_cast<std::size_t>(maxCount), L'\0');
  const UINT got = ::GetDlgItemTextW(window_, itemId, text.data(), maxCount);
  text.resize(got);
  return ProgramTextFromWide(text);
}

void Win32Dialog::SetItemBitmap(int itemId, const Bitmap& picture) {
  itemPictures_.insert_or_assign(itemId, picture);
  ShowPicture(::GetDlgItem(window_, itemId), picture, picture.width, picture.height);
}

void Win32Dialog::ShowPicture(HWND item, const Bitmap& picture, int width, int height) {
  HBITMAP bitmap = MakeDibSection(picture, width, height);
  if (bitmap == nullptr) {
    return;
  }
  madeObjects_.push_back(bitmap);
  const bool button = (::GetWindowLongW(item, GWL_STYLE) & BS_BITMAP) != 0;
  ::SendMessageW(item, button ? BM_SETIMAGE : STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(bitmap));
}

void Win32Dialog::EnableItem(int itemId, bool enabled) {
  ::EnableWindow(::GetDlgItem(window_, itemId), enabled ? TRUE : FALSE);
}

// The picture key is sized in the same measure as the texts around it: where the dialog's
// font, or the screen's DPI, makes a dialog unit larger or smaller, so is the picture.
void Win32Dialog::ResizeItem(int itemId, int width, int height) {
  const SIZE standard = StandardBaseUnits(DialogFont{});
  RECT units{0, 0, 4, 8};
  ::MapDialogRect(window_, &units);
  const int across = standard.cx > 0 ? ::MulDiv(width, units.right, standard.cx) : width;
  const int down = standard.cy > 0 ? ::MulDiv(height, units.bottom, standard.cy) : height;
  HWND item = ::GetDlgItem(window_, itemId);
  ::SetWindowPos(item, nullptr, 0, 0, across, down, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (const auto picture = itemPictures_.find(itemId); picture != itemPictures_.end()) {
    ShowPicture(item, picture->second, across, down);
  }
}

void Win32Dialog::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  ShowMessageBox(modals_.Innermost(), text, caption, icon, shown_);
}

}  // namespace dravik
