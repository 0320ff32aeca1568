#pragma once

#include <string>
#include <string_view>

#include "platform/win32/windows_api.h"

namespace dravik {

// A window's text: a dialog's or box's title, a control's text.
std::wstring WindowText(HWND window);

// The name of a window's class, such as "Static", "Button" or a box's "#32770".
std::wstring ClassName(HWND window);

// The room `text` takes as DrawText lays it out in the control's own font (WM_GETFONT), with
// `flags`: on one line, or, with DT_WORDBREAK, wrapped at `width`.
RECT MeasureText(HWND control, std::wstring_view text, int width, UINT flags);

}  // namespace dravik
