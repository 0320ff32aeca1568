/*
 * Turns the menu and the dialog templates into JSON text that the page can build HTML from.
 * MenuBarJson and DialogJson append to one string as they loop over the resources, passing each
 * text through JsonText and each dialog measure through the unit conversions. The keys and the
 * kind names are a contract with the page's script, so a change here needs the same change there.
 */
#include "platform/web/page_json.h"

#include "resources/menu.h"

namespace dravik {
namespace {

std::string_view KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
      return "button";
    case ControlKind::DefaultPushButton:
      return "default";
    case ControlKind::PictureButton:
      return "picture";
    case ControlKind::GroupBox:
      return "group";
    case ControlKind::Text:
      return "text";
    case ControlKind::CentredText:
      return "centred";
    case ControlKind::RightText:
      return "right";
    case ControlKind::Icon:
      return "icon";
    case ControlKind::SunkenFrame:
      return "frame";
    case ControlKind::Edit:
      return "edit";
  }
  // Reached only by a value outside the listed kinds, which is then shown as plain text.
  return "text";
}

// Rounded to the nearest pixel, as the window's dialogs round.
int Scaled(int units, int base, int per) {
  // Adding half the divisor rounds halves up: 7 units across give (7 * 6 + 2) / 4 = 11 for an
  // exact 10.5. This holds for units of zero or more, as integer division truncates towards zero.
  return (units * base + per / 2) / per;
}

}  // namespace

std::string JsonText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, a byte such as 0xe9 would be negative and pass for a control byte in
    // the test below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string MenuBarJson() {
  std::string json = "[";
  for (const MenuPopup& popup : MainMenu()) {
    // Longer than the opening bracket means that a pop-up has already been written, so a comma is
    // due.
    if (json.size() > 1) {
      json += ',';
    }
    json += "{\"text\":" + JsonText(popup.text) +
            ",\"right\":" + (popup.rightAligned ? "true" : "false") + ",\"items\":[";
    bool first = true;
    for (const MenuItem& item : popup.items) {
      json += first ? "" : ",";
      first = false;
      json += "{\"text\":" + JsonText(item.text) + ",\"id\":" + std::to_string(item.commandId) +
              ",\"checkable\":" + (item.checkable ? "true" : "false") + "}";
    }
    json += "]}";
  }
  return json + "]";
}

int DialogUnitsToPixelsX(int units) {
  return Scaled(units, kDialogBaseX, 4);
}

int DialogUnitsToPixelsY(int units) {
  // Eight vertical units make one base height, against four across for one base width: 10 units
  // down give (130 + 4) / 8 = 16 pixels.
  return Scaled(units, kDialogBaseY, 8);
}

// Position and size are rounded separately, so edges can shift by a pixel: x 1 and width 1 become
// 2 and 2, a right edge at 4, while 2 units alone give 3.
std::string DialogJson(const DialogTemplate& dialog) {
  std::string json = "{\"title\":" + JsonText(dialog.title) +
                     ",\"x\":" + std::to_string(DialogUnitsToPixelsX(dialog.x)) +
                     ",\"y\":" + std::to_string(DialogUnitsToPixelsY(dialog.y)) +
                     ",\"width\":" + std::to_string(DialogUnitsToPixelsX(dialog.width)) +
                     ",\"height\":" + std::to_string(DialogUnitsToPixelsY(dialog.height)) +
                     ",\"controls\":[";
  bool first = true;
  for (const DialogControl& control : dialog.controls) {
    json += first ? "" : ",";
    first = false;
    json += "{\"id\":" + std::to_string(control.id) + ",\"kind\":\"" +
            std::string(KindName(control.kind)) + "\"" +
            ",\"x\":" + std::to_string(DialogUnitsToPixelsX(control.x)) +
            ",\"y\":" + std::to_string(DialogUnitsToPixelsY(control.y)) +
            ",\"width\":" + std::to_string(DialogUnitsToPixelsX(control.width)) +
            ",\"height\":" + std::to_string(DialogUnitsToPixelsY(control.height)) +
            ",\"text\":" + JsonText(control.text) + ",\"name\":" + JsonText(control.access.name) +
            ",\"description\":" + JsonText(control.access.description) +
            ",\"labels\":" + std::to_string(control.access.labels) + "}";
  }
  return json + "]}";
}

}  // namespace dravik
