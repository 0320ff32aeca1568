/*
 * Reads a window's text and class name, and measures text in a control's font without drawing it.
 */
#include "platform/win32/control_text.h"

namespace dravik {

std::wstring WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  // One more than the length, for the closing null; the resize then cuts to what was really
  // copied, as the reported length can be too large.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

std::wstring ClassName(HWND window) {
  // Windows' own class names are short; 256 is a class name's longest.
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return name;
}

RECT MeasureText(HWND control, std::wstring_view text, int width, UINT flags) {
  RECT area{0, 0, width, 0};
  HDC dc = ::GetDC(control);
  HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0)));
  ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &area, flags | DT_CALCRECT);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return area;
}

}  // namespace dravik
