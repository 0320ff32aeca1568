#include "platform/win32/win32_main_window.h"

#include <algorithm>
#include <string>

#include "platform/win32/gdi_pictures.h"
#include "platform/win32/message_boxes.h"
#include "platform/win32/win32_dialog.h"
#include "platform/win32/win32_text.h"
#include "ports/command_ids.h"
#include "resources/dialog_templates.h"
#include "resources/menu.h"
#include "shell/commands.h"
#include "shell/keyboard.h"
#include "shell/main_window.h"
#include "shell/text/languages.h"

namespace dravik {

namespace {

constexpr const wchar_t* kClassName = L"DRAVIK";
// There is no sizing border or maximize box, so the user cannot drag the client area to a size
// between two whole zooms. WS_CLIPCHILDREN keeps painting of the canvas off the panes, which are
// child windows.
constexpr DWORD kWindowedStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFullScreenStyle = WS_POPUP | WS_CLIPCHILDREN;

// The window's own commands, clear of the program's (100s and 200s).
constexpr int kZoomIn = 300;
constexpr int kZoomOut = 301;
constexpr int kFullScreen = 302;
constexpr int kZoomFirst = 310;  // + zoom, 1 and up
constexpr int kMostZoomItems = 64;
constexpr int kLanguageFirst = 400;  // the system's language, then + 1 for each shipped one

// The popup that the Zoom and Language submenus are added to, after a separator.
constexpr std::string_view kZoomMenuHome = "&Options";
constexpr std::string_view kZoomContext = "Zoom menu";
constexpr std::string_view kLanguageContext = "Language menu";
constexpr std::string_view kSystemDefault = TEXT_IN_CONTEXT("Language menu", "System default");

constexpr RECT kScorePane{6, 326, 6 + 308, 326 + 22};
constexpr RECT kStatusPane{6, 355, 6 + 308, 355 + 23};
constexpr int kPaneFontHeight = 13;  // pixels at 96 DPI
constexpr int kStandardDpi = 96;
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;  // a key message's repeat bit
constexpr int kCursorHotSpot = 16;

// Other keys are dropped as key events; what they type still arrives through WM_CHAR.
bool IsGameKey(WPARAM key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_ESCAPE:
    case VK_F1:
    case VK_F2:
    case VK_F4:
      return true;
    default:
      return false;
  }
}

// Gives the place in panes_, which has room for exactly these two results.
std::size_t PaneIndex(Pane pane) {
  return pane == Pane::Status ? 0 : 1;
}

// The frame and menu bar a window of this style adds round its client area, at the DPI of the
// monitor the window is on (the system's before there is a window).
SIZE AroundClientArea(HWND window, DWORD style) {
  const UINT dpi = window != nullptr ? ::GetDpiForWindow(window) : ::GetDpiForSystem();
  // The client area is given as empty, so what the rectangle grows to is the frame alone; TRUE
  // counts the menu bar in.
  RECT frame{0, 0, 0, 0};
  ::AdjustWindowRectExForDpi(&frame, style, TRUE, 0, dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

RECT WorkAreaOf(HWND window) {
  HMONITOR monitor = window != nullptr ? ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                                       : ::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  // Windows refuses to fill the structure unless its size is set first.
  info.cbSize = sizeof info;
  ::GetMonitorInfoW(monitor, &info);
  return info.rcWork;
}

RECT MonitorAreaOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcMonitor;
}

// Null when the resource has no such icon, which sends Create to the drawn pictures. The icon is
// not loaded as shared, so the destructor has to destroy it.
HICON LoadProgramIcon(HINSTANCE instance, int sizeMetric) {
  const int size = ::GetSystemMetrics(sizeMetric);
  return static_cast<HICON>(::LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, 0));
}

DWORD LayoutStyle(const ShownTexts& shown) {
  return shown.IsRightToLeft() ? DWORD{WS_EX_LAYOUTRTL} : DWORD{0};
}

// Zooms 1 to 9 get their digit as the menu's access key, as in "&3x"; 12 becomes plain "12x",
// because its first digit already belongs to 1x.
std::wstring ZoomItemText(int zoom) {
  return (zoom <= 9 ? L"&" : L"") + std::to_wstring(zoom) + L"x";
}

}  // namespace

Win32MainWindow::Win32MainWindow(const DrawnResources& pictures) : pictures_(pictures) {}

Win32MainWindow::~Win32MainWindow() {
  // The window goes before the icons, cursor and font it uses. Its WM_DESTROY still runs the
  // handlers if it is alive, so the App must exist until then; destroying_ is down on this path,
  // so no quit message is posted.
  if (window_ != nullptr) {
    ::DestroyWindow(window_);
  }
  for (HICON icon : {bigIcon_, smallIcon_}) {
    if (icon != nullptr) {
      ::DestroyIcon(icon);
    }
  }
  if (cursor_ != nullptr) {
    ::DestroyCursor(cursor_);
  }
  if (paneFont_ != nullptr) {
    ::DeleteObject(paneFont_);
  }
}

bool Win32MainWindow::Create(std::optional<int> storedZoom) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // The program's icon resource holds every size; without it, the drawn 32 and 16 pixels.
  bigIcon_ = LoadProgramIcon(instance, SM_CXICON);
  smallIcon_ = LoadProgramIcon(instance, SM_CXSMICON);
  if (const Bitmap* icon = pictures_.Find("MAINICON32"); bigIcon_ == nullptr && icon) {
    bigIcon_ = MakeIconFrom(*icon);
  }
  if (const Bitmap* icon = pictures_.Find("MAINICON16"); smallIcon_ == nullptr && icon) {
    smallIcon_ = MakeIconFrom(*icon);
  }
  if (const Bitmap* cursor = pictures_.Find("CURSOR")) {
    cursor_ = MakeIconFrom(*cursor, true, kCursorHotSpot, kCursorHotSpot);
  }
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &Win32MainWindow::Procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = bigIcon_;
  windowClass.hIconSm = smallIcon_;
  windowClass.hCursor = cursor_ != nullptr ? cursor_ : ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  ::RegisterClassExW(&windowClass);

  menu_ = BuildMenuBar();
  ShowLanguageChoice(std::string(languageChoice_));
  const SIZE around = AroundClientArea(nullptr, kWindowedStyle);
  const RECT work = WorkAreaOf(nullptr);
  const int roomWidth = work.right - work.left - around.cx;
  const int roomHeight = work.bottom - work.top - around.cy;
  const int largest =
      LargestWholeZoom(Win32Canvas::kWidth, Win32Canvas::kHeight, roomWidth, roomHeight);
  // A first start: the largest zoom at which the whole window fits the work area.
  zoom_ = storedZoom && *storedZoom >= 1 ? std::min(*storedZoom, largest) : largest;
  if (storedZoom && *storedZoom >= 1) {
    chosenZoom_ = storedZoom;
  }
  const int width = Win32Canvas::kWidth * zoom_ + around.cx;
  const int height = Win32Canvas::kHeight * zoom_ + around.cy;
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + std::max(0, static_cast<int>(work.bottom - work.top - height) / 2);
  canvas_.Place({zoom_, 0, 0});
  alive_ = true;
  window_ = ::CreateWindowExW(LayoutStyle(shown_), kClassName, L"DRAVIK", kWindowedStyle, left, top,
                              width, height, nullptr, menu_, instance, this);
  if (window_ == nullptr) {
    // WM_CREATE failed: the window was destroyed, and its destruction handler has run.
    alive_ = false;
    return false;
  }
  modals_.SetMain(window_);
  KeepClientSize();
  LayOut();
  ::ShowWindow(window_, SW_SHOWNORMAL);
  ::UpdateWindow(window_);
  return true;
}

HMENU Win32MainWindow::BuildMenuBar() {
  HMENU bar = ::CreateMenu();
  menuTexts_.clear();
  for (const MenuPopup& popup : MainMenu()) {
    HMENU menu = ::CreatePopupMenu();
    for (const MenuItem& item : popup.items) {
      if (item.commandId == 0) {
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      } else {
        AddMenuItem(menu, MF_STRING, static_cast<UINT_PTR>(item.commandId), popup.itemContext,
                    item.text);
      }
    }
    if (popup.text == kZoomMenuHome) {
      zoomMenu_ = ::CreatePopupMenu();
      languageMenu_ = BuildLanguageMenu();
      ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      AddMenuItem(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(zoomMenu_), kOptionsContext,
                  kZoomMenuText);
      AddMenuItem(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(languageMenu_), kOptionsContext,
                  kLanguageMenuText);
    }
    const UINT flags = MF_POPUP | (popup.rightAligned ? MF_RIGHTJUSTIFY : 0u);
    AddMenuItem(bar, flags, reinterpret_cast<UINT_PTR>(menu), kMenuBarContext, popup.text);
  }
  return bar;
}

// Kept with its English text, to be shown again in another language.
void Win32MainWindow::AddMenuItem(HMENU menu, UINT flags, UINT_PTR item, std::string_view context,
                                  std::string_view english) {
  const auto position = static_cast<UINT>(::GetMenuItemCount(menu));
  ::AppendMenuW(menu, flags, item, shown_.Show(context, english).c_str());
  menuTexts_.push_back({menu, position, context, english});
}

// "System default", then each shipped language in its own name, which stays as it is in
// every language.
HMENU Win32MainWindow::BuildLanguageMenu() {
  HMENU menu = ::CreatePopupMenu();
  AddMenuItem(menu, MF_STRING, kLanguageFirst, kLanguageContext, kSystemDefault);
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  int item = kLanguageFirst;
  for (const LanguageName& language : ShippedLanguages()) {
    ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(++item),
                  WideFromUtf8(language.ownName).c_str());
  }
  return menu;
}

void Win32MainWindow::ShowLanguageChoice(std::string_view chosen) {
  languageChoice_ = chosen;
  if (languageMenu_ == nullptr) {
    return;
  }
  const std::vector<LanguageName> shipped = ShippedLanguages();
  ::CheckMenuItem(languageMenu_, kLanguageFirst,
                  static_cast<UINT>(MF_BYCOMMAND | (chosen.empty() ? MF_CHECKED : MF_UNCHECKED)));
  for (std::size_t i = 0; i < shipped.size(); ++i) {
    ::CheckMenuItem(
        languageMenu_, static_cast<UINT>(kLanguageFirst + 1 + static_cast<int>(i)),
        static_cast<UINT>(MF_BYCOMMAND | (shipped[i].code == chosen ? MF_CHECKED : MF_UNCHECKED)));
  }
}

void Win32MainWindow::SetLanguage(std::string_view language) {
  if (shown_.texts().language() == language ||
      (shown_.IsEnglish() && Texts(language).IsEnglish())) {
    return;
  }
  shown_ = ShownTexts(Texts(language));
  ShowTexts();
}

// Everything the window shows of its own, again in the language now chosen.
void Win32MainWindow::ShowTexts() {
  if (window_ == nullptr) {
    return;
  }
  for (const MenuText& text : menuTexts_) {
    std::wstring shown = shown_.Show(text.context, text.english);
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING;
    item.dwTypeData = shown.data();
    ::SetMenuItemInfoW(text.menu, text.position, TRUE, &item);
  }
  for (Pane pane : {Pane::Status, Pane::Score}) {
    if (HWND label = panes_[PaneIndex(pane)]) {
      ::SetWindowTextW(label, shown_(paneTexts_[PaneIndex(pane)]).c_str());
    }
  }
  // Mirrored, or no longer: the window and its panes, with the frame and menu bar drawn anew.
  const LONG_PTR extended = ::GetWindowLongPtrW(window_, GWL_EXSTYLE);
  const LONG_PTR mirrored = (extended & ~LONG_PTR{WS_EX_LAYOUTRTL}) | LayoutStyle(shown_);
  if (mirrored != extended) {
    ::SetWindowLongPtrW(window_, GWL_EXSTYLE, mirrored);
    for (HWND label : panes_) {
      if (label != nullptr) {
        const LONG_PTR own = ::GetWindowLongPtrW(label, GWL_EXSTYLE);
        ::SetWindowLongPtrW(label, GWL_EXSTYLE,
                            (own & ~LONG_PTR{WS_EX_LAYOUTRTL}) | LayoutStyle(shown_));
      }
    }
    ::SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ::DrawMenuBar(window_);
  if (!fullScreen_) {
    ShowZoom(zoom_);  // a menu bar of other texts may take another height
  }
  ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}

// Made anew each time it opens: the screen the window is on decides how many zooms fit.
void Win32MainWindow::FillZoomMenu(HMENU menu) {
  while (::GetMenuItemCount(menu) > 0) {
    ::DeleteMenu(menu, 0, MF_BYPOSITION);
  }
  const int largest = LargestZoom();
  const UINT windowedOnly = fullScreen_ ? MF_GRAYED : 0u;
  ::AppendMenuW(
      menu, MF_STRING | (zoom_ < largest ? windowedOnly : MF_GRAYED), kZoomIn,
      shown_.Show(kZoomContext, TEXT_IN_CONTEXT("Zoom menu", "Zoom &In\tCtrl++")).c_str());
  ::AppendMenuW(
      menu, MF_STRING | (zoom_ > 1 ? windowedOnly : MF_GRAYED), kZoomOut,
      shown_.Show(kZoomContext, TEXT_IN_CONTEXT("Zoom menu", "Zoom &Out\tCtrl+-")).c_str());
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  for (int zoom = 1; zoom <= std::min(largest, kMostZoomItems); ++zoom) {
    ::AppendMenuW(menu, MF_STRING | windowedOnly | (zoom == zoom_ ? MF_CHECKED : 0u),
                  static_cast<UINT_PTR>(kZoomFirst + zoom), ZoomItemText(zoom).c_str());
  }
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(
      menu, MF_STRING | (fullScreen_ ? MF_CHECKED : 0u), kFullScreen,
      shown_.Show(kZoomContext, TEXT_IN_CONTEXT("Zoom menu", "&Full Screen\tF11")).c_str());
}

LRESULT CALLBACK Win32MainWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  // The object arrives as the last argument of CreateWindowExW. window_ is set here because
  // WM_CREATE needs it before that call returns.
  if (message == WM_NCCREATE) {
    auto* created = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<Win32MainWindow*>(created->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages sent ahead of WM_NCCREATE find no object yet.
  if (self == nullptr || self->app_ == nullptr) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

LRESULT Win32MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      canvas_.SetWindow(window_);
      timer_.SetWindow(window_);
      const bool created = HandleCreate(*app_);
      TellTicksMatter();
      return created ? 0 : -1;
    }
    case WM_DESTROY:
      if (alive_) {
        HandleDestroy(*app_);
        if (destroyed_) {
          destroyed_();
        }
      }
      timer_.Stop();
      timer_.SetWindow(nullptr);
      ::KillTimer(window_, kGamepadTimerId);
      canvas_.SetWindow(nullptr);
      // Only a window that was shown ends the message loop; a failed creation returns from
      // Create instead, with a box still to show.
      if (destroying_) {
        ::PostQuitMessage(0);
      }
      alive_ = false;
      window_ = nullptr;
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;  // the game never holds up a logout or a shutdown
    case WM_ENDSESSION:
      // The session may end the process as soon as this returns, with no WM_DESTROY: the game
      // ends now as Exit and Yes end it, its results saved.
      if (wParam != FALSE) {
        DestroyMainWindow();
      }
      return 0;
    case WM_TIMER:
      if (wParam == kTimerId && alive_ && timer_.OnTimer()) {
        HandleTimer(*app_);
        TellTicksMatter();
      } else if (wParam == kGamepadTimerId && alive_ && gamepads_) {
        gamepads_->Poll(inMenu_);
        TellTicksMatter();
      }
      return 0;
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
      inMenu_ = message == WM_ENTERMENULOOP;
      return 0;
    case WM_PAINT:
      if (alive_) {
        HandlePaint(*app_);
      }
      // A request the handlers did not answer is shown as it stands, so it is not asked again.
      if (window_ != nullptr && ::GetUpdateRect(window_, nullptr, FALSE)) {
        PAINTSTRUCT paint{};
        HDC target = ::BeginPaint(window_, &paint);
        canvas_.PaintAsItStands(target);
        ::EndPaint(window_, &paint);
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;  // every pixel is painted
    case WM_CTLCOLORSTATIC: {
      HDC target = reinterpret_cast<HDC>(wParam);
      ::SetBkColor(target, ::GetSysColor(COLOR_BTNFACE));
      ::SetTextColor(target, ::GetSysColor(COLOR_BTNTEXT));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_COMMAND:
      if (lParam == 0) {
        OnCommand(LOWORD(wParam));
        TellTicksMatter();
      }
      return 0;
    case WM_INITMENUPOPUP:
      if (reinterpret_cast<HMENU>(wParam) == zoomMenu_) {
        FillZoomMenu(zoomMenu_);
      }
      return 0;
    case WM_CLOSE:
      // The window closes only through the program's own question.
      if (alive_) {
        HandleClose(*app_);
        TellTicksMatter();
      }
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      const bool pressed = message == WM_KEYDOWN;
      if (alive_ && !OnWindowKey(wParam, pressed) && IsGameKey(wParam)) {
        HandleKey(*app_, static_cast<int>(wParam), pressed);
        TellTicksMatter();
      }
      return 0;
    }
    case WM_SYSKEYDOWN:
      // Alt+Enter toggles full screen as F11 does; a held Enter does not toggle it again.
      if (wParam == VK_RETURN) {
        if ((lParam & kKeyWasDown) == 0) {
          ToggleFullScreen();
        }
        return 0;
      }
      return ::DefWindowProcW(window_, message, wParam, lParam);
    case WM_SYSCHAR:
      // The character of Alt+Enter names no menu: no beep for it.
      return wParam == L'\r' ? 0 : ::DefWindowProcW(window_, message, wParam, lParam);
    case WM_CHAR:
      if (alive_) {
        OnKeyboardChar(wParam);
        TellTicksMatter();
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        LoseFocus();
      } else {
        active_ = true;
      }
      return 0;
    case WM_ACTIVATEAPP:
      if (wParam == FALSE) {
        LoseFocus();
      }
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) {
        LoseFocus();
      } else {
        LayOut();
      }
      return 0;
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      if (!fullScreen_) {
        ShowZoom(zoom_);
      } else {
        ::SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                       suggested->right - suggested->left, suggested->bottom - suggested->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    }
    default:
      return ::DefWindowProcW(window_, message, wParam, lParam);
  }
}

void Win32MainWindow::OnCommand(int commandId) {
  if (!alive_) {
    return;
  }
  if (commandId == kZoomIn || commandId == kZoomOut) {
    if (!fullScreen_) {
      SetZoom(zoom_ + (commandId == kZoomIn ? 1 : -1));
    }
  } else if (commandId == kFullScreen) {
    ToggleFullScreen();
  } else if (commandId > kZoomFirst && commandId <= kZoomFirst + kMostZoomItems) {
    if (!fullScreen_) {
      SetZoom(commandId - kZoomFirst);
    }
  } else if (const std::vector<LanguageName> shipped = ShippedLanguages();
             commandId >= kLanguageFirst &&
             commandId <= kLanguageFirst + static_cast<int>(shipped.size())) {
    if (languageChosen_) {
      const std::size_t index = static_cast<std::size_t>(commandId - kLanguageFirst);
      languageChosen_(index == 0 ? std::string_view() : shipped[index - 1].code);
    }
  } else {
    HandleCommand(*app_, commandId);
  }
}

// The window's own keys, which the game never sees: the zoom keys, F11 for full screen and
// Escape to leave it. Their releases are the window's too.
bool Win32MainWindow::OnWindowKey(WPARAM key, bool pressed) {
  // The high bit is set while the key is down, as of the message being handled.
  const bool control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if (control) {
    const bool in = key == VK_OEM_PLUS || key == VK_ADD;
    const bool out = key == VK_OEM_MINUS || key == VK_SUBTRACT;
    if (in || out) {
      // In full screen the zoom keys are still swallowed, but change nothing.
      if (pressed && !fullScreen_) {
        SetZoom(zoom_ + (in ? 1 : -1));
      }
      return true;
    }
    return false;
  }
  if (key == VK_F11) {
    if (pressed) {
      ToggleFullScreen();
    }
    return true;
  }
  // One press of Escape spans several messages. The first leaves full screen and raises the flag;
  // repeats while it is held are swallowed by the flag, and the release lowers it. The next press
  // then goes to the game.
  if (key == VK_ESCAPE && (fullScreen_ || escapeLeftFullScreen_)) {
    if (pressed && fullScreen_) {
      ToggleFullScreen();
      escapeLeftFullScreen_ = true;
    } else if (!pressed) {
      escapeLeftFullScreen_ = false;
    }
    return true;
  }
  return false;
}

// The character typed, in the program's 8-bit code page; one it has not is no key of the game.
void Win32MainWindow::OnKeyboardChar(WPARAM character) {
  const wchar_t typed = static_cast<wchar_t>(character);
  const std::string text = ProgramTextFromWide(std::wstring_view(&typed, 1));
  if (!text.empty() && WideFromProgramText(text) == std::wstring_view(&typed, 1)) {
    HandleChar(*app_, static_cast<signed char>(text.front()));
  }
}

void Win32MainWindow::LoseFocus() {
  // Minimizing also deactivates the window; the loss is told once, as one focus change.
  if (!active_) {
    return;
  }
  // Lowered before the handler runs, so a further deactivation caused by the handler returns at
  // the test above.
  active_ = false;
  if (alive_) {
    HandleFocusLoss(*app_);
    TellTicksMatter();
  }
}

// Measures with the windowed style even in full screen, on the monitor the window is on now.
int Win32MainWindow::LargestZoom() const {
  const SIZE around = AroundClientArea(window_, kWindowedStyle);
  const RECT work = WorkAreaOf(window_);
  return LargestWholeZoom(Win32Canvas::kWidth, Win32Canvas::kHeight,
                          work.right - work.left - around.cx, work.bottom - work.top - around.cy);
}

// Records a choice by the user, which ShowZoom alone does not. With room for 3, a request for 4
// gives 3 and one for 0 gives 1; std::clamp requires LargestZoom to be at least 1.
void Win32MainWindow::SetZoom(int zoom) {
  const int fitting = std::clamp(zoom, 1, LargestZoom());
  chosenZoom_ = fitting;
  ShowZoom(fitting);
}

// The window keeps its centre where it was, as far as the screen allows.
void Win32MainWindow::ShowZoom(int zoom) {
  zoom_ = zoom;
  if (fullScreen_ || window_ == nullptr) {
    return;
  }
  RECT frame{};
  ::GetWindowRect(window_, &frame);
  const SIZE around = AroundClientArea(window_, kWindowedStyle);
  const int width = Win32Canvas::kWidth * zoom + around.cx;
  const int height = Win32Canvas::kHeight * zoom + around.cy;
  const RECT work = WorkAreaOf(window_);
  int left = (frame.left + frame.right) / 2 - width / 2;
  int top = (frame.top + frame.bottom) / 2 - height / 2;
  left =
      std::max(static_cast<int>(work.left), std::min(left, static_cast<int>(work.right) - width));
  top = std::max(static_cast<int>(work.top), std::min(top, static_cast<int>(work.bottom) - height));
  ::SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  KeepClientSize();
  LayOut();
}

// A menu bar too wide for the window takes two rows, or more: the window grows by them, so
// that the client area keeps its size.
void Win32MainWindow::KeepClientSize() {
  RECT client{};
  ::GetClientRect(window_, &client);
  const int missing = Win32Canvas::kHeight * zoom_ - client.bottom;
  if (fullScreen_ || missing == 0) {
    return;
  }
  RECT frame{};
  ::GetWindowRect(window_, &frame);
  ::SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top + missing, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MainWindow::ToggleFullScreen() {
  if (!fullScreen_) {
    // The length must be set before the call. The placement is saved before the style and size
    // change, since afterwards it would describe the full screen.
    windowed_.length = sizeof windowed_;
    ::GetWindowPlacement(window_, &windowed_);
    // Changed before the calls below, because they send WM_SIZE at once and LayOut goes by this
    // flag. WS_VISIBLE is repeated because the whole style is replaced, and SWP_FRAMECHANGED makes
    // the new frame take effect.
    fullScreen_ = true;
    const RECT area = MonitorAreaOf(window_);
    ::SetWindowLongPtrW(window_, GWL_STYLE, kFullScreenStyle | WS_VISIBLE);
    ::SetWindowPos(window_, HWND_TOP, area.left, area.top, area.right - area.left,
                   area.bottom - area.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  } else {
    fullScreen_ = false;
    ::SetWindowLongPtrW(window_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
    ::SetWindowPlacement(window_, &windowed_);
    ::SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    // The saved rectangle may be from another DPI, so the size is worked out again from the zoom.
    ShowZoom(zoom_);
  }
  LayOut();
}

// The client area in the window: at the window's zoom, or in full screen at the largest whole
// zoom that fits, centred on black.
void Win32MainWindow::LayOut() {
  if (window_ == nullptr) {
    return;
  }
  RECT client{};
  ::GetClientRect(window_, &client);
  // A client rectangle starts at 0, 0, so its right and bottom are its width and height.
  if (fullScreen_) {
    const int zoom =
        LargestWholeZoom(Win32Canvas::kWidth, Win32Canvas::kHeight, client.right, client.bottom);
    canvas_.Place(
        PlaceZoomed(Win32Canvas::kWidth, Win32Canvas::kHeight, zoom, client.right, client.bottom));
  } else {
    canvas_.Place({zoom_, 0, 0});
  }
  PlacePanes();
  ::InvalidateRect(window_, nullptr, FALSE);
}

// The panes keep their places in client pixels at 1x, moved and grown with the zoom; their
// text keeps the screen's normal size (as far as a pane at 1x holds it), as the menu bar's does.
void Win32MainWindow::PlacePanes() {
  const ZoomedPlacement at = canvas_.placement();
  if (paneFont_ != nullptr) {
    ::DeleteObject(paneFont_);
  }
  const int normal =
      ::MulDiv(kPaneFontHeight, static_cast<int>(::GetDpiForWindow(window_)), kStandardDpi);
  const int height = std::min(normal, kPaneFontHeight * at.zoom);
  paneFont_ = ::CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                            L"MS Shell Dlg 2");
  for (Pane pane : {Pane::Status, Pane::Score}) {
    HWND label = panes_[PaneIndex(pane)];
    if (label == nullptr) {
      continue;
    }
    const RECT& place = pane == Pane::Score ? kScorePane : kStatusPane;
    ::SetWindowPos(label, nullptr, at.left + place.left * at.zoom, at.top + place.top * at.zoom,
                   (place.right - place.left) * at.zoom, (place.bottom - place.top) * at.zoom,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(paneFont_), TRUE);
  }
}

void Win32MainWindow::CreatePane(Pane pane, std::string_view text) {
  HWND& label = panes_[PaneIndex(pane)];
  if (label != nullptr) {
    ::DestroyWindow(label);
  }
  paneTexts_[PaneIndex(pane)] = text;
  label = ::CreateWindowExW(0, L"STATIC", shown_(text).c_str(),
                            WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 0, 0,
                            0, 0, window_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  PlacePanes();
}

// Read inside boxes and dialogs too: their message loops deliver the window's timers.
void Win32MainWindow::UseGamepads(GamepadPort& pads) {
  // The window's handle is handed to the bridge, so this does nothing until Create has succeeded.
  if (window_ == nullptr || app_ == nullptr) {
    return;
  }
  gamepads_ = std::make_unique<GamepadBridge>(pads, *app_, window_, modals_);
  ::SetTimer(window_, kGamepadTimerId, GamepadBridge::kPollPeriodMs, nullptr);
}

bool Win32MainWindow::StartTimer() {
  return timer_.Start();
}

void Win32MainWindow::StopTimer() {
  timer_.Stop();
}

void Win32MainWindow::Run(const std::function<void(App&)>& work) {
  if (app_ != nullptr) {
    work(*app_);
    TellTicksMatter();
  }
}

void Win32MainWindow::TellTicksMatter() {
  // A handler may have destroyed the window, and WM_DESTROY has stopped the timer by then; it must
  // not be woken again.
  if (!alive_ || app_ == nullptr) {
    return;
  }
  if (TicksChangeNothing(*app_)) {
    timer_.Rest();
  } else {
    timer_.Wake();
  }
}

bool Win32MainWindow::AskYesNo(std::string_view text, std::string_view caption) {
  return AskYesNoBox(modals_.Innermost(), text, caption, shown_);
}

void Win32MainWindow::ShowMessage(std::string_view text, std::string_view caption,
                                  MessageIcon icon) {
  ShowMessageBox(modals_.Innermost(), text, caption, icon, shown_);
}

void Win32MainWindow::ShowMessageNamingFiles(std::string_view utf8, std::string_view caption,
                                             MessageIcon icon) {
  ShowNamingBox(modals_.Innermost(), utf8, caption, icon, shown_);
}

void Win32MainWindow::RunDialog(std::string_view templateName, DialogProcedure procedure) {
  const DialogTemplate* found = FindDialogTemplate(templateName);
  if (found == nullptr) {
    return;
  }
  Win32Dialog dialog(*found, std::move(procedure), pictures_, modals_, window_, {}, shown_);
  dialog.Run(modals_.Innermost());
}

void Win32MainWindow::EnableMenuItem(int commandId, bool enabled) {
  ::EnableMenuItem(menu_, static_cast<UINT>(commandId),
                   static_cast<UINT>(MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)));
}

void Win32MainWindow::CheckMenuItem(int commandId, bool checked) {
  ::CheckMenuItem(menu_, static_cast<UINT>(commandId),
                  static_cast<UINT>(MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED)));
}

void Win32MainWindow::SetPaneText(Pane pane, std::string_view text) {
  paneTexts_[PaneIndex(pane)] = text;
  if (HWND label = panes_[PaneIndex(pane)]) {
    ::SetWindowTextW(label, shown_(text).c_str());
  }
}

// Goes through the message queue and comes back later through OnCommand, unlike SendCommand, which
// runs the handler before it returns.
void Win32MainWindow::PostCommand(int commandId) {
  if (window_ != nullptr) {
    ::PostMessageW(window_, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
  }
}

// Goes straight to the program, so the window's own commands (300 and up) are not acted on here.
void Win32MainWindow::SendCommand(int commandId) {
  if (alive_) {
    HandleCommand(*app_, commandId);
  }
}

void Win32MainWindow::DestroyMainWindow() {
  if (!alive_ || window_ == nullptr) {
    return;
  }
  // Set first: WM_DESTROY is handled inside DestroyWindow and posts the quit message if this is
  // up.
  destroying_ = true;
  ::DestroyWindow(window_);
}

}  // namespace dravik
