#pragma once

#include <span>
#include <string_view>

#include "ports/marked_text.h"

namespace dravik {

// One entry of a pop-up menu. A commandId of 0 marks a separator. In the text, '&' marks the
// access letter and a tab separates the shortcut text shown at the right; the shortcut text
// is only a hint, the keys themselves act through the keyboard handlers.
struct MenuItem {
  std::string_view text;
  int commandId = 0;
  bool checkable = false;
};

// A pop-up's own text is translated in the context "menu bar".
inline constexpr std::string_view kMenuBarContext = "menu bar";

struct MenuPopup {
  std::string_view text;
  std::span<const MenuItem> items;
  std::string_view itemContext;  // the context its items' texts are translated in
  bool rightAligned = false;     // the Help pop-up sits at the right end of the menu bar
};

// The submenus a window adds at the end of the Options pop-up, translated in its context.
inline constexpr std::string_view kOptionsContext = "Options menu";
inline constexpr std::string_view kZoomMenuText = TEXT_IN_CONTEXT("Options menu", "&Zoom");
inline constexpr std::string_view kLanguageMenuText = TEXT_IN_CONTEXT("Options menu", "&Language");

// The main window's menu bar, pop-ups from left to right.
std::span<const MenuPopup> MainMenu();

}  // namespace dravik
