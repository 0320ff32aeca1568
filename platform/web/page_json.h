#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "resources/dialog_templates.h"
#include "shell/text/languages.h"

namespace dravik {

class WebTexts;

// The menu bar and a dialog as JSON for the page, which builds them as HTML, their texts in
// the language shown (UTF-8).

// A JSON string of the text: quotes, backslashes and control bytes escaped, the rest as is.
std::string JsonText(std::string_view text);
// The pop-ups from left to right, each with its items (text, command, checkable); the one
// that the page adds its own items to (zoom, language) is marked "options".
std::string MenuBarJson(const WebTexts& shown);
// The language shown, for the page: its tag and direction, the page's own texts in it (the
// page hands their English over: "context\x04english" each), and the Language menu's items,
// "System default" first and then the shipped languages, with the one chosen.
std::string LanguageJson(const WebTexts& shown, std::string_view chosen,
                         const std::vector<std::string>& pageTexts);

// The pixels of dialog units: the classic dialog font's base units, 6 across and 13 down.
inline constexpr int kDialogBaseX = 6;
inline constexpr int kDialogBaseY = 13;
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
// The dialog's title and size, and its controls in Tab order, in CSS pixels.
std::string DialogJson(const DialogTemplate& dialog, const WebTexts& shown);
// The How to Play picture's labels in the language shown, for the page to write over the
// picture drawn without them: each a title and a line, their room and colours.
std::string KeyLabelsJson(const WebTexts& shown);

}  // namespace dravik
