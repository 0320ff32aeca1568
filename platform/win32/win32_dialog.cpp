/*
 * Runs a modal dialog from a template in memory and passes its events to the procedure given to
 * the constructor. Run returns only when the dialog has closed; meanwhile Windows calls the static
 * Procedure, which finds the object through the window's DWLP_USER slot. OnInit registers the
 * window as modal, places it and fills in its icons before the procedure gets InitDialog, and
 * WM_DESTROY undoes the registration. Bitmaps and icons made for the controls belong to the object
 * and last as long as it does.
 */
#include "platform/win32/win32_dialog.h"

#include "platform/win32/dialog_template_builder.h"
#include "platform/win32/gdi_pictures.h"
#include "platform/win32/message_boxes.h"
#include "platform/win32/win32_text.h"

namespace dravik {

namespace {

// "MAINICON" names the icon; its 32-pixel picture is the one dialogs show.
constexpr std::string_view kIconPicture = "MAINICON32";

}  // namespace

Win32Dialog::Win32Dialog(const DialogTemplate& dialogTemplate, DialogProcedure procedure,
                         const DrawnResources& pictures, ModalWindows& modals, HWND anchor)
    : template_(dialogTemplate),
      procedure_(std::move(procedure)),
      pictures_(pictures),
      modals_(modals),
      anchor_(anchor) {}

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
  const DialogTemplateBuffer built(template_);
  // The object travels as the last argument and comes back as lParam of WM_INITDIALOG. The result
  // is the value given to EndDialog, or -1 when the dialog could not be created.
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
  // Some messages, WM_SETFONT for one, arrive before WM_INITDIALOG, while the slot is still empty.
  if (dialog == nullptr) {
    return FALSE;
  }
  switch (message) {
    case WM_COMMAND:
      // Clicks pass, and so do commands that come from no control (lParam 0). Other notifications
      // are dropped, such as EN_CHANGE, whose high word is 0x300.
      if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
        return dialog->procedure_(*dialog, DialogMessage::Command, LOWORD(wParam)) ? TRUE : FALSE;
      }
      return FALSE;
    case WM_DESTROY:
      // Takes off the entry OnInit pushed. With window_ null, a later EndDialog does nothing.
      dialog->modals_.Pop();
      dialog->window_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR Win32Dialog::OnInit(HWND window) {
  window_ = window;
  // Registered before the procedure runs, so that a message box it shows during InitDialog is
  // already owned by this dialog.
  modals_.Push(window);
  MoveToItsPlace();
  PutInPictures();
  procedure_(*this, DialogMessage::InitDialog, 0);
  // TRUE: the dialog manager gives the focus to the first control that takes it.
  return TRUE;
}

// Windows counts the position from the owner's client area; the owner may be another dialog,
// and the template counts from the main window's.
void Win32Dialog::MoveToItsPlace() {
  if (anchor_ == nullptr) {
    return;
  }
  // Dialog units depend on the dialog's font, so they become pixels first and screen coordinates
  // second: a corner of (10, 20) pixels with the anchor's client area at (100, 50) gives (110,
  // 70).
  RECT corner{template_.x, template_.y, 0, 0};
  ::MapDialogRect(window_, &corner);
  POINT at{corner.left, corner.top};
  ::ClientToScreen(anchor_, &at);
  ::SetWindowPos(window_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog's children stand in the template's order: the icons, which share IDC_STATIC,
// are found by their place in it. The picture button's picture is the procedure's to set.
void Win32Dialog::PutInPictures() {
  HWND child = ::GetWindow(window_, GW_CHILD);
  for (const DialogControl& control : template_.controls) {
    if (child == nullptr) {
      break;
    }
    if (control.kind == ControlKind::Icon) {
      if (const Bitmap* picture = pictures_.Find(kIconPicture)) {
        HICON icon = MakeIconFrom(*picture);
        madeIcons_.push_back(icon);
        ::SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
      }
    }
    // Moves on for every kind of control, not just icons; otherwise the windows and the template
    // would fall out of step.
    child = ::GetWindow(child, GW_HWNDNEXT);
  }
}

// ::EndDialog only marks the dialog as ended: it closes once the running message handler has
// returned, so code after this call still runs.
void Win32Dialog::EndDialog(int result) {
  if (window_ != nullptr) {
    ::EndDialog(window_, result);
  }
}

void Win32Dialog::SetItemText(int itemId, std::string_view text) {
  ::SetDlgItemTextW(window_, itemId, WideFromProgramText(text).c_str());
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
  HBITMAP bitmap = MakeDibSection(picture);
  if (bitmap == nullptr) {
    return;
  }
  // Kept until the destructor, even when a later call gives the same item another picture.
  madeObjects_.push_back(bitmap);
  HWND item = ::GetDlgItem(window_, itemId);
  // Buttons and static controls take a bitmap through different messages; the style bit chooses
  // between them.
  const bool button = (::GetWindowLongW(item, GWL_STYLE) & BS_BITMAP) != 0;
  ::SendMessageW(item, button ? BM_SETIMAGE : STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(bitmap));
}

void Win32Dialog::EnableItem(int itemId, bool enabled) {
  ::EnableWindow(::GetDlgItem(window_, itemId), enabled ? TRUE : FALSE);
}

void Win32Dialog::ResizeItem(int itemId, int width, int height) {
  ::SetWindowPos(::GetDlgItem(window_, itemId), nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Asks for the innermost window instead of using window_, so that a box already open on the dialog
// becomes the owner of the new one.
void Win32Dialog::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  ShowMessageBox(modals_.Innermost(), text, caption, icon);
}

}  // namespace dravik
