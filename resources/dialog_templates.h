#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace dravik {

inline constexpr int kNoControlId = -1;
// The About box's line on how to watch a game and find the options, which a platform without
// a command line says in its own words.
inline constexpr int kAboutUsageId = 1002;

enum class ControlKind {
  PushButton,         // takes part in Tab
  DefaultPushButton,  // the one Enter presses when no other button has the focus
  PictureButton,      // a push button that shows a picture instead of its text
  GroupBox,           // a frame; its text is the caption
  Text,               // left-aligned, wraps at word breaks
  CentredText,
  RightText,
  Icon,         // its text names the icon picture
  SunkenFrame,  // a sunken rectangle around other controls
  Edit,         // one line of text, with a border; takes part in Tab
};

// What a screen reader says of a control beyond its text, which is its name where it has one.
struct ControlAccess {
  std::string_view name = {};         // for a control without a text of its own: a picture, a frame
  std::string_view description = {};  // what it does or shows
  int labels = kNoControlId;          // a text that is the prompt of that control, and so names it
};

// Positions and sizes are dialog units: a quarter of the dialog font's average character
// width across, an eighth of its height down.
struct DialogControl {
  int id = kNoControlId;
  ControlKind kind = ControlKind::Text;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string_view text;
  ControlAccess access = {};
  // A sentence the template breaks over this text and the ones after it that continue it,
  // for its line breaks: the whole sentence, which another language shows as one text
  // wrapping over their rectangles.
  std::string_view sentence = {};
  bool continuesSentence = false;
};

// The dialog's position is relative to the top-left corner of the main window's client area;
// its size is the size of the dialog's own client area.
struct DialogTemplate {
  std::string_view name;
  std::string_view title;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::span<const DialogControl> controls;  // in creation order, which is also the Tab order
};

// The program's dialogs.
std::span<const DialogTemplate> DialogTemplates();
// Found without regard to case, as resource names are; null when there is none.
const DialogTemplate* FindDialogTemplate(std::string_view name);

bool TakesFocus(ControlKind kind);

// A sentence the template breaks over controls[first] and the texts after it that continue
// it, as one text over all their rectangles: in another language its words fall where the
// language puts them.
DialogControl JoinedSentence(std::span<const DialogControl> controls, std::size_t first);

}  // namespace dravik
