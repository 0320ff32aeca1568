#pragma once

#include <string>
#include <string_view>

#include "resources/dialog_templates.h"

namespace dravik {

// The menu bar and a dialog as JSON for the page, which builds them as HTML. Texts stay in
// the program's code page; the page decodes the whole JSON text before it reads it.

// A JSON string of the text: quotes, backslashes and control bytes escaped, the rest as is.
std::string JsonText(std::string_view text);
// The pop-ups from left to right, each with its items (text, command, checkable).
std::string MenuBarJson();

// The pixels of dialog units: the classic dialog font's base units, 6 across and 13 down.
inline constexpr int kDialogBaseX = 6;
inline constexpr int kDialogBaseY = 13;
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
// The dialog's title and size, and its controls in Tab order, in CSS pixels.
std::string DialogJson(const DialogTemplate& dialog);

}  // namespace dravik
