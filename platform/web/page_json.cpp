/*
 * Turns the menu, dialog templates, key picture labels and language choice into JSON strings for
 * the page. Each builder appends to one string by hand: a text to be translated first goes through
 * the given WebTexts, then through JsonText for quoting, and a new text field needs the same two
 * steps. Places and sizes of dialogs pass from dialog units to pixels through Scaled. Nothing is
 * kept between calls, so a change of language shows only in JSON built anew.
 */
#include "platform/web/page_json.h"

#include <algorithm>
#include <span>

#include "platform/web/web_texts.h"
#include "ports/marked_text.h"
#include "resources/key_labels.h"
#include "resources/menu.h"
#include "tools/art/key_art.h"

namespace dravik {
namespace {

// The names go into the JSON without passing through JsonText, so they must stay free of quotes,
// backslashes and control bytes.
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
  // Reached only by a value that no case names; such a control is sent as plain text.
  return "text";
}

// Rounded to the nearest pixel, as the window's dialogs round.
int Scaled(int units, int base, int per) {
  // Half the divisor is added first because integer division drops the fraction: 7 units across
  // give (42 + 2) / 4 = 11 pixels, where 42 / 4 would give 10.
  return (units * base + per / 2) / per;
}

}  // namespace

std::string JsonText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // A plain char may be signed; a UTF-8 byte from 0x80 up would then be negative and be taken
    // for a control byte below.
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

// The pop-up the page adds the zoom and the Language menu to.
constexpr std::string_view kOptionsPopup = "&Options";

std::string MenuBarJson(const WebTexts& shown) {
  std::string json = "[";
  for (const MenuPopup& popup : MainMenu()) {
    // More than the opening bracket means that a pop-up is already written, so a comma is due.
    if (json.size() > 1) {
      json += ',';
    }
    // The pop-up for the page's own items is recognised by its English text, before translation,
    // so the mark is the same in every language.
    json += "{\"text\":" + JsonText(shown.Show(kMenuBarContext, popup.text)) +
            ",\"right\":" + (popup.rightAligned ? "true" : "false") +
            ",\"options\":" + (popup.text == kOptionsPopup ? "true" : "false") + ",\"items\":[";
    bool first = true;
    for (const MenuItem& item : popup.items) {
      json += first ? "" : ",";
      first = false;
      json += "{\"text\":" + JsonText(shown.Show(popup.itemContext, item.text)) +
              ",\"id\":" + std::to_string(item.commandId) +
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
  return Scaled(units, kDialogBaseY, 8);
}

namespace {

// The control is named by its place in the template, the same in every language.
std::string ControlJson(const DialogControl& control, std::size_t index, const WebTexts& shown) {
  // An icon's text skips the translation that the other kinds get. Place and size are rounded
  // separately: x 3 and width 3 give 5 and 5 pixels, though 6 units together give 9.
  return "{\"index\":" + std::to_string(index) + ",\"id\":" + std::to_string(control.id) +
         ",\"kind\":\"" + std::string(KindName(control.kind)) + "\"" +
         ",\"x\":" + std::to_string(DialogUnitsToPixelsX(control.x)) +
         ",\"y\":" + std::to_string(DialogUnitsToPixelsY(control.y)) +
         ",\"width\":" + std::to_string(DialogUnitsToPixelsX(control.width)) +
         ",\"height\":" + std::to_string(DialogUnitsToPixelsY(control.height)) + ",\"text\":" +
         JsonText(control.kind == ControlKind::Icon ? control.text : shown(control.text)) +
         ",\"name\":" + JsonText(shown(control.access.name)) +
         ",\"description\":" + JsonText(shown(control.access.description)) +
         ",\"labels\":" + std::to_string(control.access.labels) + "}";
}

}  // namespace

std::string DialogJson(const DialogTemplate& dialog, const WebTexts& shown) {
  std::string json = "{\"title\":" + JsonText(shown(dialog.title)) +
                     ",\"x\":" + std::to_string(DialogUnitsToPixelsX(dialog.x)) +
                     ",\"y\":" + std::to_string(DialogUnitsToPixelsY(dialog.y)) +
                     ",\"width\":" + std::to_string(DialogUnitsToPixelsX(dialog.width)) +
                     ",\"height\":" + std::to_string(DialogUnitsToPixelsY(dialog.height)) +
                     ",\"controls\":[";
  // A sentence may be spread over several controls in English. Word order differs elsewhere, so in
  // other languages the control that holds the sentence gets it joined, and those that continue it
  // are left out.
  const bool joinSentences = !shown.IsEnglish();
  const std::span<const DialogControl> controls = dialog.controls;
  bool first = true;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (joinSentences && controls[i].continuesSentence) {
      continue;
    }
    json += first ? "" : ",";
    first = false;
    // The index passed on is the place in the template even after a skip: with the second of three
    // controls left out, 0 and 2 are sent.
    json += ControlJson(
        joinSentences && !controls[i].sentence.empty() ? JoinedSentence(controls, i) : controls[i],
        i, shown);
  }
  return json + "]}";
}

std::string KeyLabelsJson(const WebTexts& shown) {
  // Red lies above green and green above blue, so 0xff8040 gives 255,128,64; bits above the red
  // are masked off.
  const auto colour = [](Pixel pixel) {
    return std::to_string(pixel >> 16 & 0xff) + "," + std::to_string(pixel >> 8 & 0xff) + "," +
           std::to_string(pixel & 0xff);
  };
  std::string json = "{\"title\":\"rgb(" + colour(art::kKeyTitleColour) + ")\",\"line\":\"rgb(" +
                     colour(art::kKeyLineColour) + ")\",\"labels\":[";
  bool first = true;
  for (const KeyLabel& label : KeyPictureLabels()) {
    json += first ? "" : ",";
    first = false;
    json += "{\"x\":" + std::to_string(label.x) +
            ",\"top\":" + std::to_string(TitleTop(label)) +
            ",\"title\":" + JsonText(shown.Show(kKeyLabelContext, label.title)) +
            ",\"line\":" + JsonText(shown.Show(kKeyLabelContext, label.line)) + "}";
  }
  return json + "]}";
}

std::string LanguageJson(const WebTexts& shown, std::string_view chosen,
                         const std::vector<std::string>& pageTexts) {
  std::string tag = shown.texts().language();
  // An HTML language tag takes hyphens, so pt_BR becomes pt-BR. The change is made in a copy.
  std::replace(tag.begin(), tag.end(), '_', '-');
  std::string json = "{\"tag\":" + JsonText(tag) + ",\"dir\":\"" +
                     (shown.texts().IsRightToLeft() ? "rtl" : "ltr") +
                     "\",\"english\":" + (shown.IsEnglish() ? "true" : "false") +
                     ",\"menu\":" + JsonText(shown.Show(kOptionsContext, kLanguageMenuText)) +
                     ",\"choices\":[";
  constexpr std::string_view kSystemDefault = TEXT_IN_CONTEXT("Language menu", "System default");
  // This entry is written unconditionally, so each language after it can start with a comma.
  json += "{\"code\":\"\",\"name\":" + JsonText(shown.Show("Language menu", kSystemDefault)) + "}";
  for (const LanguageName& language : ShippedLanguages()) {
    json +=
        ",{\"code\":" + JsonText(language.code) + ",\"name\":" + JsonText(language.ownName) + "}";
  }
  json += "],\"chosen\":" + JsonText(chosen) + ",\"texts\":[";
  bool first = true;
  for (const std::string& key : pageTexts) {
    const std::size_t split = key.find('\x04');
    // In English the list stays empty, as the keys already hold the English texts. A key without
    // the separator has no context to look up and is passed over.
    if (split == std::string::npos || shown.IsEnglish()) {
      continue;
    }
    const std::string_view whole(key);
    // The whole key is sent beside its translation, so the page can match it to the text it handed
    // over. A text without a translation is left out, and first changes only when a pair is
    // written, so skipped keys leave no stray comma.
    if (const auto translated =
            shown.texts().Translate(whole.substr(0, split), whole.substr(split + 1))) {
      json += first ? "[" : ",[";
      first = false;
      json += JsonText(key) + "," + JsonText(*translated) + "]";
    }
  }
  return json + "]}";
}

}  // namespace dravik
