// The Windows window, its dialogs and boxes in the player's language, on a wine desktop of
// 1280 x 1024 (display_suite.sh): in the test language and in every shipped one each dialog
// and box grows to its texts, measured with DrawText in the control's own font, and fits the
// screen; in the test language no text a player sees bypasses the catalogue; the language
// comes from the player's preferences and the Language menu, which is kept; right to left the
// window and dialogs are mirrored but not the playfield.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cwctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/memory_recording_store.h"
#include "platform/files/recording_file.h"
#include "platform/files/settings_lock.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_canvas.h"
#include "platform/headless/headless_registry.h"
#include "platform/headless/headless_window.h"
#include "platform/win32/control_text.h"
#include "platform/win32/drawn_resources.h"
#include "platform/win32/files/system_words.h"
#include "platform/win32/files/win32_file_system.h"
#include "platform/win32/message_boxes.h"
#include "platform/win32/win32_dialog.h"
#include "platform/win32/win32_main_window.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/window_language.h"
#include "ports/command_ids.h"
#include "resources/key_labels.h"
#include "resources/menu.h"
#include "shell/dialogs.h"
#include "shell/replay_picker.h"
#include "shell/replay_run.h"
#include "shell/text/language_choice.h"
#include "shell/text/languages.h"
#include "store/settings.h"
#include "tests/shell/named_games.h"
#include "tests/win32/window_fixtures.h"
#include "tools/art/key_art.h"
// After windows.h, which the headers above include as the platform does.
#include <sddl.h>

namespace dravik {
namespace {

constexpr SIZE kScreen{1280, 1024};
constexpr int kLanguageItem = 400;  // the Language menu's "System default"; + 1 for each shipped

// The test language and every shipped language but English.
std::vector<std::string> OtherLanguages() {
  std::vector<std::string> languages{std::string(kPseudoLanguage)};
  for (const LanguageName& language : ShippedLanguages()) {
    if (language.code != kEnglish) {
      languages.emplace_back(language.code);
    }
  }
  return languages;
}

// The text as DrawText lays it out in the control's font: on one line, or wrapped at `width`.
SIZE Measured(HWND control, const std::wstring& text, int width, UINT flags) {
  const RECT area = MeasureText(control, text, width, flags);
  return {area.right - area.left, area.bottom - area.top};
}

bool IsStaticText(HWND control) {
  const LONG type = ::GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
  return ::_wcsicmp(ClassName(control).c_str(), L"Static") == 0 &&
         (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
}

// Where a control shows in its dialog: a static text where its lines stand, aligned as it
// aligns them, any other control as its window.
RECT ShownArea(HWND dialog, HWND control) {
  RECT area = AreaIn(dialog, control);
  if (!IsStaticText(control) || WindowText(control).empty()) {
    return area;
  }
  const LONG style = ::GetWindowLongW(control, GWL_STYLE);
  const UINT flags = DT_WORDBREAK | DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0u);
  const SIZE lines = Measured(control, WindowText(control), area.right - area.left, flags);
  const LONG room = area.right - area.left - lines.cx;
  const LONG type = style & SS_TYPEMASK;
  const LONG left = area.left + (type == SS_CENTER ? room / 2 : type == SS_RIGHT ? room : 0);
  return {left, area.top, left + lines.cx, area.top + lines.cy};
}

// What does not fit in one window of a dialog or box: its text beyond its rectangle (a
// static's wrapped text, a button's line with room for its edges, a group box's title), or
// the window beside another that it partly covers. Empty when everything fits.
std::vector<std::string> Misfits(HWND window) {
  std::vector<std::string> found;
  const std::vector<HWND> children = Children(window);
  for (HWND child : children) {
    const std::wstring text = WindowText(child);
    if (text.empty() || !::IsWindowVisible(child)) {
      continue;
    }
    RECT client{};
    ::GetClientRect(child, &client);
    const LONG style = ::GetWindowLongW(child, GWL_STYLE);
    const std::wstring kind = ClassName(child);
    const std::string name = Utf8FromWide(text);
    if (::_wcsicmp(kind.c_str(), L"Static") == 0) {
      const LONG type = style & SS_TYPEMASK;
      if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT) {
        continue;
      }
      const UINT flags = DT_WORDBREAK | DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0u);
      const SIZE need = Measured(child, text, client.right, flags);
      if (need.cx > client.right || need.cy > client.bottom) {
        found.push_back("\"" + name + "\" needs " + std::to_string(need.cx) + "x" +
                        std::to_string(need.cy) + " in " + std::to_string(client.right) + "x" +
                        std::to_string(client.bottom));
      }
    } else if (::_wcsicmp(kind.c_str(), L"Button") == 0) {
      const SIZE need = Measured(child, text, 0, DT_SINGLELINE);
      // A push button's edges and focus frame, a group box's line before and after its title.
      constexpr int kEdges = 8;
      const bool group = (style & BS_TYPEMASK) == BS_GROUPBOX;
      if (need.cx + kEdges > client.right || (!group && need.cy + 2 > client.bottom)) {
        found.push_back("\"" + name + "\" needs " + std::to_string(need.cx + kEdges) + " of " +
                        std::to_string(client.right));
      }
    }
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    for (std::size_t j = i + 1; j < children.size(); ++j) {
      if (!::IsWindowVisible(children[i]) || !::IsWindowVisible(children[j])) {
        continue;
      }
      const RECT a = ShownArea(window, children[i]);
      const RECT b = ShownArea(window, children[j]);
      RECT common{};
      // A frame round other controls holds them whole.
      if (::IntersectRect(&common, &a, &b) && !::EqualRect(&common, &a) &&
          !::EqualRect(&common, &b)) {
        found.push_back("\"" + Utf8FromWide(WindowText(children[i])) + "\" and \"" +
                        Utf8FromWide(WindowText(children[j])) + "\" overlap");
      }
    }
  }
  RECT frame{};
  ::GetWindowRect(window, &frame);
  if (frame.right - frame.left > kScreen.cx || frame.bottom - frame.top > kScreen.cy) {
    found.push_back("larger than the screen");
  }
  return found;
}

// In the test language every text of the program stands between brackets, each part on
// either side of a tab on its own. What is not the program's own text (a number, a zoom, a
// name, a language's own name) is listed by the caller.
bool IsBracketed(std::wstring_view text) {
  while (!text.empty()) {
    const std::size_t tab = std::min(text.find(L'\t'), text.size());
    std::wstring_view part = text.substr(0, tab);
    while (!part.empty() && part.front() == L' ') {
      part.remove_prefix(1);
    }
    while (!part.empty() && part.back() == L' ') {
      part.remove_suffix(1);
    }
    if (!part.empty() && (part.front() != L'[' || part.back() != L']')) {
      return false;
    }
    text.remove_prefix(std::min(tab + 1, text.size()));
  }
  return true;
}

// The texts of a dialog or box that the test language must have bracketed: its caption and
// its children's, but not those `exempt` says are names or numbers.
std::vector<std::string> Unbracketed(HWND window,
                                     const std::function<bool(HWND)>& exempt = nullptr) {
  std::vector<std::string> found;
  if (!IsBracketed(WindowText(window))) {
    found.push_back("caption \"" + Utf8FromWide(WindowText(window)) + "\"");
  }
  for (HWND child : Children(window)) {
    if ((exempt && exempt(child)) || !::IsWindowVisible(child)) {
      continue;
    }
    if (const std::wstring text = WindowText(child); !IsBracketed(text)) {
      found.push_back("\"" + Utf8FromWide(text) + "\"");
    }
  }
  return found;
}

// The program's dialogs with the procedures and records it runs them with: a full table of
// names and the Watch a Game list made from it.
struct ProgramDialogs {
  ProgramDialogs() {
    const char* names[] = {"Ann", "Bo", "Cyd", "Dee", "Eve"};
    for (int row = 0; row < kHighScoreCount; ++row) {
      HighScoreEntry& kept = app.highScores.table[static_cast<std::size_t>(row)];
      std::snprintf(kept.name.data(), kept.name.size(), "%s", names[row]);
      kept.score = 900 - 100 * row;
      kept.level = 1 + row % 3;
    }
    choices = ListReplayChoices(app);
  }

  // Opens each dialog and runs `look` on it.
  void ForEach(const ShownTexts& shown, const std::function<void(std::string_view, HWND)>& look) {
    const std::pair<std::string_view, DialogProcedure> dialogs[] = {
        {"ABOUT", [](DialogPort& port, DialogMessage message,
                     int id) { return AboutDlgProc(port, message, id); }},
        {"HELP", [](DialogPort& port, DialogMessage message,
                    int id) { return HelpDlgProc(Pictures(), port, message, id); }},
        {"HIGHSCORES",
         [this](DialogPort& port, DialogMessage message, int id) {
           return HighScoresDlgProc(app.highScores, port, message, id);
         }},
        {"ENTERNAME", [this](DialogPort& port, DialogMessage message,
                             int id) { return EnterNameDlgProc(entry, port, message, id); }},
        {"REPLAYS", [this](DialogPort& port, DialogMessage message,
                           int id) { return ReplaysDlgProc(choices, chosen, port, message, id); }},
    };
    for (const auto& [name, procedure] : dialogs) {
      ScriptedDialog dialog(name, procedure, shown);
      dialog.Run([&, name = name](HWND open) {
        look(name, open);
        ScriptedDialog::Close(open);
      });
    }
  }

  // The names and numbers the table shows as they stand.
  static bool IsNameOrNumber(HWND child) {
    const int id = ::GetDlgCtrlID(child);
    const std::wstring text = WindowText(child);
    const bool digits =
        !text.empty() && text.find_first_not_of(L"0123456789.") == std::wstring::npos;
    return digits || (id > 100 && id < 600 && id % 100 == 1) || text == L"'DRAVIK'";
  }

  DrawnResources& pictures = Pictures();
  CallLog log;
  HeadlessAudio audio{log};
  HeadlessRegistry registry{log};
  MemoryRecordingStore recordings;
  HeadlessWindow window{log};
  HeadlessCanvas canvas{log};
  App app{Ports{window, canvas, pictures, audio, registry, recordings}};
  ReplayChoices choices;
  int chosen = -1;
  HighScoreEntry entry{};
};

TEST(Dialogs, InEveryLanguageEachGrowsToItsTextsAndFitsTheScreenAndInEnglishKeepsItsSize) {
  ProgramDialogs program;
  std::vector<std::string> languages = OtherLanguages();
  languages.emplace_back(kEnglish);
  for (const std::string& language : languages) {
    const ShownTexts shown{Texts(language)};
    program.ForEach(shown, [&](std::string_view name, HWND open) {
      SCOPED_TRACE(language + ": " + std::string(name));
      if (language != kEnglish) {
        for (const std::string& misfit : Misfits(open)) {
          ADD_FAILURE() << misfit;
        }
      } else {
        const DialogTemplate& shape = *FindDialogTemplate(name);
        RECT size{0, 0, shape.width, shape.height};
        ::MapDialogRect(open, &size);
        RECT client{};
        ::GetClientRect(open, &client);
        EXPECT_TRUE(::EqualRect(&size, &client)) << "the template's size";
      }
    });
  }
}

// A character drawn alone as a control draws it, in the control's font and its dialog's
// direction, into a picture of its own.
class DrawnCharacters {
 public:
  DrawnCharacters() {
    BITMAPINFO format{};
    format.bmiHeader = {
        sizeof(BITMAPINFOHEADER), kSize.cx, -kSize.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc_ = ::CreateCompatibleDC(nullptr);
    bitmap_ = ::CreateDIBSection(dc_, &format, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = ::SelectObject(dc_, bitmap_);
  }
  ~DrawnCharacters() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  DrawnCharacters(const DrawnCharacters&) = delete;
  DrawnCharacters& operator=(const DrawnCharacters&) = delete;

  std::vector<DWORD> Draw(HWND control, std::wstring_view character) {
    const bool mirrored =
        (::GetWindowLongW(::GetParent(control), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    ::SetLayout(dc_, mirrored ? LAYOUT_RTL : 0);
    RECT all{0, 0, kSize.cx, kSize.cy};
    ::FillRect(dc_, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    HGDIOBJ font =
        ::SelectObject(dc_, reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    ::DrawTextW(dc_, character.data(), static_cast<int>(character.size()), &all,
                DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    ::SelectObject(dc_, font);
    ::GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits_);
    return {pixels, pixels + kSize.cx * kSize.cy};
  }

 private:
  static constexpr SIZE kSize{48, 32};
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

// The characters of a text that a font draws, one by one: a character beyond the basic plane
// whole, but not spaces and the marks of direction and joining, which draw nothing.
std::vector<std::wstring> DrawnCharactersOf(const std::wstring& text) {
  std::vector<std::wstring> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    const bool pair = c >= 0xd800 && c <= 0xdbff && i + 1 < text.size();
    const bool invisible = ::iswspace(c) || (c >= 0x200b && c <= 0x200f) ||
                           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
    std::wstring character = text.substr(i, pair ? 2 : 1);
    i += pair ? 1 : 0;
    if (!invisible && std::find(found.begin(), found.end(), character) == found.end()) {
      found.push_back(std::move(character));
    }
  }
  return found;
}

// A letter no font of the system reaches is drawn as the font's placeholder, a box the same
// for every such letter; a character of the private use area stands for them. The letters of
// a window's children drawn as the placeholder, each named with its text; `beyondLatin`
// counts the letters of other scripts looked at.
std::vector<std::string> PlaceholdersIn(DrawnCharacters& drawn, HWND window, int& beyondLatin) {
  std::vector<std::string> found;
  for (HWND child : Children(window)) {
    const std::wstring text = WindowText(child);
    if (text.empty() || !::IsWindowVisible(child)) {
      continue;
    }
    const std::vector<DWORD> placeholder = drawn.Draw(child, L"\ue000");
    if (placeholder == drawn.Draw(child, L" ")) {
      found.push_back("the placeholder draws nothing in the font of \"" + Utf8FromWide(text) +
                      "\"");
      continue;
    }
    for (const std::wstring& character : DrawnCharactersOf(text)) {
      beyondLatin += character[0] > 0x24f ? 1 : 0;
      if (drawn.Draw(child, character) == placeholder) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character[0]));
        found.push_back(std::string(code) + " of \"" + Utf8FromWide(text) + "\"");
      }
    }
  }
  return found;
}

// The languages of the scripts the dialog font has no letters of on its own, on Windows as
// under wine: Windows reaches them through font linking, and so does the tests' prefix.
constexpr const char* kLinkedScriptLanguages[] = {"ar", "he", "hi", "ja", "zh_CN", "ko"};

TEST(Dialogs, InEveryShippedScriptEachLetterIsDrawnAndNotTheFontsPlaceholder) {
  ProgramDialogs program;
  DrawnCharacters drawn;
  for (const char* language : kLinkedScriptLanguages) {
    int beyondLatin = 0;
    program.ForEach(ShownTexts(Texts(language)), [&](std::string_view name, HWND open) {
      for (const std::string& placeholder : PlaceholdersIn(drawn, open, beyondLatin)) {
        ADD_FAILURE() << language << ": " << name << ": " << placeholder;
      }
    });
    EXPECT_GT(beyondLatin, 20) << language << ": the dialogs show the language's own letters";
  }
}

// Finds the box this thread has open, runs `look` on it and answers it with `answer`.
class ScriptedBox {
 public:
  static void Run(const std::function<void()>& open, std::function<void(HWND)> look) {
    look_ = std::move(look);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &ScriptedBox::Look);
    open();
    ::KillTimer(nullptr, timer);
  }

 private:
  static BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    if (ClassName(window) == L"#32770" && ::IsWindowVisible(window)) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &ScriptedBox::FindBox,
                        reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) {
      return;
    }
    ::KillTimer(nullptr, timer);
    if (look_) {
      look_(box);
      look_ = nullptr;
    }
    for (const int answer : {IDNO, IDOK}) {
      ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    }
  }
  static inline std::function<void(HWND)> look_;
};

// The boxes of the program, with its texts.
struct Box {
  std::string_view text;
  std::string_view caption;
  bool question;
};
constexpr Box kBoxes[] = {
    {"New game?", "New game?", true},
    {"Do you really want to quit this game?", "Do you really want to quit this game?", true},
    {"Do you really want to leave?", "Do you really want to leave?", true},
    {"Are you sure you want to\nclear the High Scores", "Are you sure?", true},
    {"This shows the objects in the game \nand what they are", "The Key", false},
    {"No Timers Available", "DRAVIK Info", false},
    {"No Window", "Oh Oh...", false},
};

void OpenBox(const Box& box, const ShownTexts& shown) {
  if (box.question) {
    AskYesNoBox(nullptr, box.text, box.caption, shown);
  } else {
    ShowMessageBox(nullptr, box.text, box.caption, MessageIcon::Information, shown);
  }
}

TEST(MessageBoxes, InEveryLanguageTheirTextsAndButtonsFitAndInTheTestLanguageAreTheCatalogues) {
  for (const std::string& language : OtherLanguages()) {
    const ShownTexts shown{Texts(language)};
    for (const Box& box : kBoxes) {
      SCOPED_TRACE(language + ": " + std::string(box.text));
      bool seen = false;
      ScriptedBox::Run([&] { OpenBox(box, shown); },
                       [&](HWND open) {
                         seen = true;
                         for (const std::string& misfit : Misfits(open)) {
                           ADD_FAILURE() << misfit;
                         }
                         if (language == kPseudoLanguage) {
                           for (const std::string& text : Unbracketed(open)) {
                             ADD_FAILURE() << "not from the catalogue: " << text;
                           }
                         }
                       });
      EXPECT_TRUE(seen);
    }
  }
}

TEST(MessageBoxes, InEveryShippedScriptEachLetterIsDrawnAndNotTheFontsPlaceholder) {
  DrawnCharacters drawn;
  for (const char* language : kLinkedScriptLanguages) {
    const ShownTexts shown{Texts(language)};
    int beyondLatin = 0;
    for (const Box& box : kBoxes) {
      ScriptedBox::Run(
          [&] { OpenBox(box, shown); },
          [&](HWND open) {
            for (const std::string& placeholder : PlaceholdersIn(drawn, open, beyondLatin)) {
              ADD_FAILURE() << language << ": " << box.text << ": " << placeholder;
            }
          });
    }
    EXPECT_GT(beyondLatin, 10) << language << ": the boxes show the language's own letters";
  }
}

// The words of a box (MessageBoxW's text control).
std::wstring BoxText(HWND box) {
  return WindowText(::GetDlgItem(box, 0xFFFF));
}

// A save that is denied, or that fails on a full disk: its box says the system's reason in
// the player's language, and in English as the system says it.
TEST(MessageBoxes, AFailedSaveSaysTheSystemsReasonInTheLanguage) {
  // The settings' first key is there, but everyone may only read it: the save is refused.
  const std::wstring scratch =
      L"Software\\dravik-tests-denied-" + std::to_wstring(::GetCurrentProcessId());
  HKEY root = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, scratch.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &root, nullptr),
            ERROR_SUCCESS);
  HKEY software = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(root, L"Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &software,
                              nullptr),
            ERROR_SUCCESS);
  PSECURITY_DESCRIPTOR readOnly = nullptr;
  ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)", SDDL_REVISION_1,
                                                                   &readOnly, nullptr));
  ASSERT_EQ(::RegSetKeySecurity(software, DACL_SECURITY_INFORMATION, readOnly), ERROR_SUCCESS);
  ::LocalFree(readOnly);
  ::RegCloseKey(software);
  std::vector<std::string> told;
  {
    Win32Registry registry(root, [&told](const std::string& message) {
      told.push_back(message);
    });
    SaveZoom(2, registry);
  }
  ::RegCloseKey(root);
  ::RegDeleteTreeW(HKEY_CURRENT_USER, scratch.c_str());
  ASSERT_EQ(told.size(), 1u);
  const std::string& denied = told[0];
  ASSERT_EQ(denied, "the scores and settings of this run could not be saved: the registry\\Software: " +
                        SystemMessage(ERROR_ACCESS_DENIED));
  // As the registry says a full disk.
  const std::string full =
      "the scores and settings of this run could not be saved: "
      "HKEY_CURRENT_USER\\Software\\Tamberlyn\\DRAVIK2: " +
      SystemMessage(ERROR_DISK_FULL);
  struct Case {
    const std::string& message;
    const char* language;
    std::wstring shown;
  };
  const Case cases[] = {
      {denied, "en",
       WideFromUtf8("The scores and settings of this run could not be saved: the "
                    "registry\\Software: " +
                    SystemMessage(ERROR_ACCESS_DENIED) + ".")},
      {full, "en",
       WideFromUtf8("The scores and settings of this run could not be saved: "
                    "HKEY_CURRENT_USER\\Software\\Tamberlyn\\DRAVIK2: " +
                    SystemMessage(ERROR_DISK_FULL) + ".")},
      {denied, "de",
       L"Die Punkte und Einstellungen dieser Sitzung konnten nicht gespeichert werden: the "
       L"registry\\Software: Keine Berechtigung."},
      {full, "de",
       L"Die Punkte und Einstellungen dieser Sitzung konnten nicht gespeichert werden: "
       L"HKEY_CURRENT_USER\\Software\\Tamberlyn\\DRAVIK2: Kein Speicherplatz mehr auf dem "
       L"Ger\u00e4t."},
      {denied, "ja",
       L"\u4eca\u56de\u306e\u30b9\u30b3\u30a2\u3068\u8a2d\u5b9a\u3092\u4fdd\u5b58\u3067\u304d\u307e\u305b\u3093\u3067\u3057\u305f\uff1a"
       L"the registry\\Software: \u8a31\u53ef\u304c\u3042\u308a\u307e\u305b\u3093\u3002"},
      {full, "ja",
       L"\u4eca\u56de\u306e\u30b9\u30b3\u30a2\u3068\u8a2d\u5b9a\u3092\u4fdd\u5b58\u3067\u304d\u307e\u305b\u3093\u3067\u3057\u305f\uff1a"
       L"HKEY_CURRENT_USER\\Software\\Tamberlyn\\DRAVIK2: "
       L"\u30c7\u30d0\u30a4\u30b9\u306b\u7a7a\u304d\u9818\u57df\u304c\u3042\u308a\u307e\u305b\u3093\u3002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + ": " + c.message);
    const ShownTexts shown{Texts(c.language)};
    std::wstring seen;
    ScriptedBox::Run([&] { ShowSentenceBox(c.message, MessageIcon::Warning, shown); },
                     [&](HWND open) { seen = BoxText(open); });
    EXPECT_EQ(Utf8FromWide(seen), Utf8FromWide(c.shown));
  }
}

// The words a box shows, as it shows them.
std::string SeenInSentenceBox(const std::string& message, const char* language) {
  const ShownTexts shown{Texts(language)};
  std::wstring seen;
  ScriptedBox::Run([&] { ShowSentenceBox(message, MessageIcon::Information, shown); },
                   [&](HWND open) { seen = BoxText(open); });
  return Utf8FromWide(seen);
}

// A failed save names a file in the user's folder, whose letters are kept in its box within the
// code page or not, in English as in another language.
TEST(MessageBoxes, AFailedSaveShowsAFilesNameInAnyScriptExactly) {
  const std::string unsaved = "the scores and settings of this run could not be saved: ";
  const std::string place =
      "C:\\Users\\\u0141ukasz\\AppData\\Local\\\u674e\\dravik\\replays\\game.dvr";
  const std::string message = unsaved + place + ": " + SystemMessage(ERROR_ACCESS_DENIED);
  EXPECT_EQ(SeenInSentenceBox(message, "en"),
            "The scores and settings of this run could not be saved: " + place + ": " +
                SystemMessage(ERROR_ACCESS_DENIED) + ".");
  EXPECT_EQ(SeenInSentenceBox(message, "de"),
            "Die Punkte und Einstellungen dieser Sitzung konnten nicht gespeichert werden: " +
                place + ": Keine Berechtigung.");
  // Within the code page the box reads as it always read.
  const std::string western = unsaved + "the registry\\Software\\Caf\u00e9: " +
                              SystemMessage(ERROR_ACCESS_DENIED);
  EXPECT_EQ(SeenInSentenceBox(western, "en"), "The" + western.substr(3) + ".");
}

// Another copy that holds the settings' lock far longer than a save takes: the box that says
// so is in the player's language, its button too, and in English as the lock says it.
TEST(MessageBoxes, AnotherCopyHoldingTheLockIsSaidInTheLanguage) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("dravik-lock-box-" + std::to_string(::GetCurrentProcessId()));
  const std::filesystem::path settings = folder / L"\u0141ukasz" / "replays";
  Win32FileSystem files;
  const auto stopped = files.LockBeside(settings);
  ASSERT_TRUE(stopped);
  ASSERT_TRUE(stopped->TryBeginChange());
  std::vector<std::string> said;
  SettingsLock lock(files, settings, [&said](const std::string& message) {
    said.push_back(message);
  });
  lock.Begin();
  lock.End();
  stopped->EndChange();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  ASSERT_EQ(said.size(), 1u);
  const std::string held = Utf8FromWide(settings.wstring()) + ".lock";
  const std::pair<const char*, std::string> cases[] = {
      {"en", "Another copy of the game has been saving for more than 3 seconds (it holds " + held +
                 "; it may be stopped); this copy goes on without waiting for it."},
      {"de", "Eine andere Kopie des Spiels speichert seit mehr als 3 Sekunden (sie h\xc3\xa4lt " +
                 held + "; vielleicht wurde sie angehalten); diese Kopie macht weiter, ohne auf "
                 "sie zu warten."},
      {"ja", "\u30b2\u30fc\u30e0\u306e\u5225\u306e\u30b3\u30d4\u30fc\u304c 3 \u79d2\u4ee5\u4e0a\u4fdd\u5b58\u3092\u7d9a\u3051\u3066\u3044\u307e\u3059\uff08" + held +
                 " \u3092\u4fdd\u6301\u3057\u3066\u3044\u307e\u3059\u3002\u505c\u6b62\u3057\u3066\u3044\u308b\u306e\u304b\u3082\u3057\u308c\u307e\u305b\u3093\uff09\u3002\u3053\u306e\u30b3\u30d4\u30fc\u306f\u5f85\u305f\u305a\u306b\u7d9a\u884c\u3057\u307e\u3059\u3002"},
  };
  for (const auto& [language, shown] : cases) {
    SCOPED_TRACE(language);
    const ShownTexts texts{Texts(language)};
    std::wstring seen;
    std::wstring button;
    ScriptedBox::Run([&] { ShowSentenceBox(said[0], MessageIcon::Information, texts); },
                     [&](HWND open) {
                       seen = BoxText(open);
                       button = WindowText(::GetDlgItem(open, IDOK));
                     });
    EXPECT_EQ(Utf8FromWide(seen), shown);
    EXPECT_EQ(button, texts.Show("message box", TEXT_IN_CONTEXT("message box", "OK")));
  }
}

TEST(Dialogs, InTheTestLanguageNoTextButNamesAndNumbersBypassesTheCatalogue) {
  ProgramDialogs program;
  const ShownTexts shown{Texts(kPseudoLanguage)};
  program.ForEach(shown, [&](std::string_view name, HWND open) {
    for (const std::string& text : Unbracketed(open, &ProgramDialogs::IsNameOrNumber)) {
      ADD_FAILURE() << name << ": not from the catalogue: " << text;
    }
  });
}

// The program's window in a language, started as on a first start, its language chosen as
// dravik.exe chooses it.
class LanguageWindow {
 public:
  explicit LanguageWindow(std::string system, HeadlessRegistry* kept = nullptr,
                          std::optional<std::string> ofTheRun = std::nullopt)
      : registry_(kept != nullptr ? *kept : own_), language_(window, registry_, std::move(system)) {
    window.SetApp(app_);
    if (ofTheRun) {
      language_.UseLanguageOfTheRun(*ofTheRun);
    }
    language_.Load();
    created = window.Create(std::nullopt);
  }
  ~LanguageWindow() {
    if (window.handle() != nullptr) {
      ::DestroyWindow(window.handle());
    }
    language_.Save();
  }

  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(window.handle(), message, wParam, lParam);
  }
  std::wstring MenuBarText(UINT position) {
    wchar_t text[128] = {};
    ::GetMenuStringW(::GetMenu(window.handle()), position, text, 128, MF_BYPOSITION);
    return text;
  }

  App& app() { return app_; }

  Win32MainWindow window{Pictures()};
  bool created = false;

 private:
  CallLog log_;
  HeadlessAudio audio_{log_};
  HeadlessRegistry own_{log_};
  HeadlessRegistry& registry_;
  MemoryRecordingStore recordings_;
  App app_{Ports{window, window.canvas(), Pictures(), audio_, registry_, recordings_}};
  WindowLanguage language_;
};

// A recording that cannot be watched, in a folder whose letters are beyond the code page, is
// named in its box exactly, in English as in another language; a name of the code page too.
TEST(MessageBoxes, ARecordingThatCannotBeWatchedShowsItsFilesNameInAnyScriptExactly) {
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() /
      ("dravik-recording-box-" + std::to_string(::GetCurrentProcessId()));
  struct Case {
    std::filesystem::path folder;
    const char* language;
    const char* says;
  };
  const Case cases[] = {
      {home / L"\u0141ukasz" / L"\u674e", "en", ": not a DRAVIK recording"},
      {home / L"\u0141ukasz" / L"\u674e", "de", ": keine DRAVIK-Aufnahme"},
      {home / L"Caf\u00e9", "en", ": not a DRAVIK recording"},
  };
  Win32FileSystem files;
  for (const Case& c : cases) {
    const std::filesystem::path file = c.folder / L"game.dvr";
    SCOPED_TRACE(std::string(c.language) + ": " + Utf8FromWide(file.wstring()));
    std::filesystem::create_directories(c.folder);
    std::FILE* damaged = _wfopen(file.c_str(), L"wb");
    ASSERT_NE(damaged, nullptr);
    std::fputs("not a game", damaged);
    std::fclose(damaged);
    const auto loaded = LoadRecordingFile(files, file);
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
    LanguageWindow program{c.language};
    ASSERT_TRUE(program.created);
    std::wstring seen;
    ScriptedBox::Run([&] { ShowRecordingProblem(program.app(), std::get<std::string>(loaded)); },
                     [&](HWND open) { seen = BoxText(open); });
    EXPECT_EQ(Utf8FromWide(seen), Utf8FromWide(file.wstring()) + c.says);
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}

// Every item of a menu and of the menus under it, each filled as it is when it opens.
void CollectMenuTexts(HWND window, HMENU menu, std::vector<std::wstring>& texts,
                      std::vector<std::wstring>* languageNames) {
  ::SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    const UINT id = ::GetMenuItemID(menu, i);
    const bool languageName = id > kLanguageItem && id < kLanguageItem + 100;
    (languageName && languageNames ? *languageNames : texts).push_back(text);
    if (HMENU sub = ::GetSubMenu(menu, i)) {
      CollectMenuTexts(window, sub, texts, languageNames);
    }
  }
}

TEST(MainWindow,
     InTheTestLanguageEveryMenuItemAndPaneIsTheCataloguesAndTheLanguagesKeepTheirNames) {
  LanguageWindow program{std::string(kPseudoLanguage)};
  ASSERT_TRUE(program.created);
  std::vector<std::wstring> texts;
  std::vector<std::wstring> languageNames;
  CollectMenuTexts(program.window.handle(), ::GetMenu(program.window.handle()), texts,
                   &languageNames);
  for (const std::wstring& text : texts) {
    const bool zoom = !text.empty() && text.back() == L'x' &&
                      text.find_first_not_of(L"&0123456789x") == std::wstring::npos;
    EXPECT_TRUE(zoom || IsBracketed(text)) << Utf8FromWide(text);
  }
  std::vector<std::wstring> expected;
  for (const LanguageName& language : ShippedLanguages()) {
    expected.push_back(WideFromUtf8(language.ownName));
  }
  EXPECT_EQ(languageNames, expected);
  for (HWND pane : Children(program.window.handle())) {
    EXPECT_TRUE(IsBracketed(WindowText(pane))) << Utf8FromWide(WindowText(pane));
  }
}

TEST(MainWindow, InEveryShippedScriptThePanesLettersAreDrawnAndNotTheFontsPlaceholder) {
  DrawnCharacters drawn;
  for (const char* language : kLinkedScriptLanguages) {
    LanguageWindow program{language};
    ASSERT_TRUE(program.created);
    int beyondLatin = 0;
    for (const std::string& placeholder :
         PlaceholdersIn(drawn, program.window.handle(), beyondLatin)) {
      ADD_FAILURE() << language << ": " << placeholder;
    }
    EXPECT_GT(beyondLatin, 2) << language << ": the panes show the language's own letters";
  }
}

// However long the menu bar's texts, the client area keeps its size: a bar that takes two
// rows makes the window taller.
TEST(MainWindow, InEveryLanguageTheClientAreaKeepsItsSizeAtEveryZoom) {
  for (const std::string& language : OtherLanguages()) {
    LanguageWindow program{language};
    ASSERT_TRUE(program.created);
    for (int zoom : {1, 2}) {
      program.Send(WM_COMMAND, static_cast<WPARAM>(310 + zoom), 0);
      RECT client{};
      ::GetClientRect(program.window.handle(), &client);
      EXPECT_EQ(client.right, Win32Canvas::kWidth * zoom) << language << " at " << zoom;
      EXPECT_EQ(client.bottom, Win32Canvas::kHeight * zoom) << language << " at " << zoom;
    }
  }
}

TEST(LanguageChoice, TheEnvironmentThenWindowsPreferredUiLanguagesPickTheLanguage) {
  struct Case {
    std::wstring_view variable;
    std::wstring_view uiLanguages;
    std::string_view chosen;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {L"", L"de-DE\0en-US\0\0"sv, "de"},  {L"", L"pt-BR\0\0"sv, "pt_BR"},
      {L"", L"pt\0\0"sv, "pt_BR"},         {L"", L"zh-Hans-CN\0\0"sv, "zh_CN"},
      {L"", L"gsw-CH\0fr-CA\0\0"sv, "fr"}, {L"", L"en-GB\0de-DE\0\0"sv, "en"},
      {L"", L"xx-YY\0\0"sv, "en"},         {L"", L""sv, "en"},
      {L"uk:de", L"fr-FR\0\0"sv, "uk"},    {L"qps", L"fr-FR\0\0"sv, "qps"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        ChooseLanguage(PreferredLanguages(c.variable, c.uiLanguages), ChoosableLanguageCodes()),
        c.chosen)
        << Utf8FromWide(c.variable) << " / " << Utf8FromWide(std::wstring(c.uiLanguages));
  }
}

TEST(LanguageChoice, ThisProcesssLanguageVariableComesFirst) {
  ::SetEnvironmentVariableW(L"LANGUAGE", L"sv:nl");
  const std::vector<std::string> preferred = PreferredLanguagesOfThisUser();
  ::SetEnvironmentVariableW(L"LANGUAGE", nullptr);
  ASSERT_GE(preferred.size(), 3u) << "and Windows' own after it";
  EXPECT_EQ(preferred[0], "sv");
  EXPECT_EQ(preferred[1], "nl");
}

// The first popup of the menu bar, as a language names it.
std::wstring GameMenuIn(std::string_view language) {
  return ShownTexts(Texts(language)).Show(kMenuBarContext, MainMenu().front().text);
}

TEST(LanguageChoice, TheLanguageMenuOverridesTheSystemsAtOnceAndIsKeptForTheNextStart) {
  CallLog log;
  HeadlessRegistry registry{log};
  {
    LanguageWindow program{"de", &registry};
    ASSERT_TRUE(program.created);
    EXPECT_EQ(program.MenuBarText(0), GameMenuIn("de")) << "the system's language";
    const std::vector<LanguageName> shipped = ShippedLanguages();
    const auto french = std::find_if(shipped.begin(), shipped.end(),
                                     [](const LanguageName& l) { return l.code == "fr"; });
    ASSERT_NE(french, shipped.end());
    program.Send(WM_COMMAND, static_cast<WPARAM>(kLanguageItem + 1 + (french - shipped.begin())),
                 0);
    EXPECT_EQ(program.MenuBarText(0), GameMenuIn("fr")) << "at once";
    EXPECT_EQ(::GetMenuState(::GetMenu(program.window.handle()),
                             static_cast<UINT>(kLanguageItem + 1 + (french - shipped.begin())),
                             MF_BYCOMMAND) &
                  MF_CHECKED,
              static_cast<UINT>(MF_CHECKED));
  }
  EXPECT_EQ(LoadLanguage(registry), "fr");
  {
    LanguageWindow program{"de", &registry};
    EXPECT_EQ(program.MenuBarText(0), GameMenuIn("fr")) << "kept over the system's";
    program.Send(WM_COMMAND, kLanguageItem, 0);
    EXPECT_EQ(program.MenuBarText(0), GameMenuIn("de")) << "System default";
  }
  EXPECT_EQ(LoadLanguage(registry), "");
  {
    LanguageWindow program{"en", &registry};
    EXPECT_EQ(program.MenuBarText(0), L"&Game") << "the system's again";
  }
}

TEST(LanguageChoice, ARunInWhichNothingWasChosenStoresNoLanguage) {
  CallLog log;
  HeadlessRegistry registry{log};
  { LanguageWindow program{"de", &registry}; }
  EXPECT_EQ(LoadLanguage(registry), std::nullopt);
}

// dravik --language=LANG: that language for one run, over the stored choice, which stays.
TEST(LanguageChoice, TheLanguageOfTheRunIsShownOverTheChoiceAndNotKept) {
  CallLog log;
  HeadlessRegistry registry{log};
  SaveLanguage("fr", registry);
  {
    LanguageWindow program{"en", &registry, "nl"};
    ASSERT_TRUE(program.created);
    EXPECT_EQ(program.MenuBarText(0), GameMenuIn("nl"));
  }
  EXPECT_EQ(LoadLanguage(registry), "fr");
}

// The top rows of the client area, the playfield, as they stand on the screen.
std::vector<COLORREF> PlayfieldOnScreen(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  ::POINT corners[2] = {{0, 0}, {client.right, client.bottom}};
  ::MapWindowPoints(window, nullptr, corners, 2);
  const int left = std::min(corners[0].x, corners[1].x);
  const int top = std::min(corners[0].y, corners[1].y);
  std::vector<COLORREF> pixels;
  HDC screen = ::GetDC(nullptr);
  for (int y = 0; y < Win32Canvas::kFieldSize; y += 3) {
    for (int x = 0; x < Win32Canvas::kFieldSize; x += 3) {
      pixels.push_back(::GetPixel(screen, left + x, top + y));
    }
  }
  ::ReleaseDC(nullptr, screen);
  return pixels;
}

void LetItPaint() {
  for (int round = 0; round < 10; ++round) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::DispatchMessageW(&message);
    }
    ::Sleep(20);
  }
}

// Where the widest run of columns without text stands in the menu bar as the screen shows
// it, as a share of the bar's width from its left end: the room between the popups at the
// start of the bar and the Help popup at its end.
double WidestGapInMenuBar(HWND window) {
  LetItPaint();
  // The bar's one row stands right above the client area, as wide as it.
  RECT client{};
  ::GetClientRect(window, &client);
  ::POINT corners[2] = {{0, 0}, {client.right, 0}};
  ::MapWindowPoints(window, nullptr, corners, 2);
  const RECT bar{std::min(corners[0].x, corners[1].x), corners[0].y - ::GetSystemMetrics(SM_CYMENU),
                 std::max(corners[0].x, corners[1].x), corners[0].y - 1};
  HDC screen = ::GetDC(nullptr);
  const auto hasText = [&](LONG x) {
    for (LONG y = bar.top; y < bar.bottom; ++y) {
      const COLORREF c = ::GetPixel(screen, x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128) {
        return true;
      }
    }
    return false;
  };
  LONG bestStart = 0;
  LONG bestLength = 0;
  LONG start = bar.left;
  for (LONG x = bar.left; x <= bar.right; ++x) {
    if (x == bar.right || hasText(x)) {
      if (x - start > bestLength) {
        bestStart = start;
        bestLength = x - start;
      }
      start = x + 1;
    }
  }
  ::ReleaseDC(nullptr, screen);
  const LONG width = std::max(LONG{1}, bar.right - bar.left);
  return static_cast<double>(bestStart + bestLength / 2 - bar.left) / width;
}

// The playfield at 1x as the window first shows it: the title picture, which has a left and a
// right.
std::vector<COLORREF> ShownPlayfield(std::string_view language) {
  LanguageWindow program{std::string(language)};
  program.Send(WM_COMMAND, 311, 0);
  LetItPaint();
  return PlayfieldOnScreen(program.window.handle());
}

TEST(RightToLeft, InArabicTheMenuBarReadsFromTheRightAndTheDialogsAreMirroredButNotThePlayfield) {
  {
    LanguageWindow program{"ar"};
    ASSERT_TRUE(program.created);
    HWND window = program.window.handle();
    EXPECT_NE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
    EXPECT_LT(WidestGapInMenuBar(window), 0.5) << "Help stands at the left end";
  }
  {
    LanguageWindow program{"en"};
    EXPECT_GT(WidestGapInMenuBar(program.window.handle()), 0.5) << "Help stands at the right end";
  }
  ProgramDialogs program;
  program.ForEach(ShownTexts(Texts("ar")), [](std::string_view name, HWND open) {
    EXPECT_NE(::GetWindowLongW(open, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0) << name;
  });
  EXPECT_EQ(ShownPlayfield("ar"), ShownPlayfield("en"));
}

// What the screen shows of a window, row by row from its top left corner as the player sees it.
struct ShownPicture {
  LONG width = 0;
  LONG height = 0;
  std::vector<DWORD> pixels;
  DWORD at(LONG x, LONG y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

ShownPicture OnScreen(HWND window) {
  RECT area{};
  ::GetWindowRect(window, &area);
  ShownPicture shown{area.right - area.left, area.bottom - area.top, {}};
  BITMAPINFO format{};
  format.bmiHeader = {
      sizeof(BITMAPINFOHEADER), shown.width, -shown.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP picture = ::CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = ::SelectObject(memory, picture);
  constexpr DWORD kCopySource = 0x00CC0020;
  ::BitBlt(memory, 0, 0, shown.width, shown.height, screen, area.left, area.top, kCopySource);
  ::GdiFlush();
  const auto* from = static_cast<const DWORD*>(bits);
  shown.pixels.assign(from, from + shown.width * shown.height);
  ::SelectObject(memory, old);
  ::DeleteObject(picture);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return shown;
}

// How many pixels of the first `columns` differ between two pictures of one size.
int DifferingPixels(const ShownPicture& a, const ShownPicture& b, LONG columns = LONG_MAX) {
  if (a.width != b.width || a.height != b.height) {
    ADD_FAILURE() << a.width << " x " << a.height << " against " << b.width << " x " << b.height;
    return -1;
  }
  int differing = 0;
  for (LONG y = 0; y < a.height; ++y) {
    for (LONG x = 0; x < std::min(columns, a.width); ++x) {
      differing += a.at(x, y) != b.at(x, y) ? 1 : 0;
    }
  }
  return differing;
}

HWND IconOf(HWND dialog) {
  for (HWND child : Children(dialog)) {
    if (::_wcsicmp(ClassName(child).c_str(), L"Static") == 0 &&
        (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      return child;
    }
  }
  return nullptr;
}

// How to Play's picture and the icon of About and How to Play as the screen shows them.
struct DialogPictures {
  ShownPicture key;
  ShownPicture helpIcon;
  ShownPicture aboutIcon;
};

DialogPictures ShownDialogPictures(std::string_view language) {
  const ShownTexts shown{Texts(language)};
  Pictures().FollowLanguageOf(shown);
  DialogPictures found;
  const auto look = [&shown](std::string_view name, DialogProcedure procedure,
                             const std::function<void(HWND)>& take) {
    ScriptedDialog dialog(name, std::move(procedure), shown);
    dialog.Run([&](HWND open) {
      LetItPaint();
      take(open);
      ScriptedDialog::Close(open);
    });
  };
  look(
      "HELP",
      [](DialogPort& port, DialogMessage message, int id) {
        return HelpDlgProc(Pictures(), port, message, id);
      },
      [&](HWND open) {
        found.key = OnScreen(::GetDlgItem(open, kKeyPictureItem));
        found.helpIcon = OnScreen(IconOf(open));
      });
  look(
      "ABOUT",
      [](DialogPort& port, DialogMessage message, int id) {
        return AboutDlgProc(port, message, id);
      },
      [&](HWND open) { found.aboutIcon = OnScreen(IconOf(open)); });
  Pictures().FollowLanguageOf(ShownTexts::English());
  return found;
}

// A mirrored dialog mirrors what its children draw: its pictures are turned back. The key's
// sprites, left of its labels, stand where English shows them, and the icon's ship faces the
// same way.
TEST(RightToLeft, TheDialogsPicturesAreNotMirrored) {
  const DialogPictures english = ShownDialogPictures(kEnglish);
  ASSERT_GT(english.key.width, 0);
  ASSERT_GT(english.helpIcon.width, 0);
  const Bitmap plain = art::MakeKeyWithoutLabels();
  int labelsStart = plain.width;
  for (const KeyLabel& label : KeyPictureLabels()) {
    labelsStart = std::min(labelsStart, label.x);
  }
  // The sprites' columns, less what a letter may overhang and the button's edge may take.
  const LONG sprites = english.key.width * (labelsStart - 2) / plain.width;
  for (const char* language : {"ar", "he"}) {
    SCOPED_TRACE(language);
    const DialogPictures shown = ShownDialogPictures(language);
    EXPECT_EQ(DifferingPixels(shown.key, english.key, sprites), 0) << "the key's sprites";
    EXPECT_EQ(DifferingPixels(shown.helpIcon, english.helpIcon), 0) << "How to Play's icon";
    EXPECT_EQ(DifferingPixels(shown.aboutIcon, english.aboutIcon), 0) << "About's icon";
  }
}

// The widths of the words a control shows on screen (runs of ink darker than its face), from
// its left: letters less than two spaces apart stand in one word.
std::vector<LONG> InkRuns(HWND control) {
  const ShownPicture shown = OnScreen(control);
  constexpr LONG kEdge = 5;  // the frame and the focus rectangle
  const LONG space = Measured(control, L"a a", 0, DT_SINGLELINE).cx -
                     Measured(control, L"aa", 0, DT_SINGLELINE).cx;
  const LONG kSpace = 2 * space - 1;
  std::vector<LONG> runs;
  LONG start = -1;
  LONG last = -1;
  for (LONG x = kEdge; x < shown.width - kEdge; ++x) {
    bool ink = false;
    for (LONG y = kEdge; y < shown.height - kEdge && !ink; ++y) {
      const DWORD c = shown.at(x, y);
      ink = ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff) < 3 * 128;
    }
    if (!ink) {
      continue;
    }
    if (start < 0 || x - last > kSpace) {
      if (start >= 0) {
        runs.push_back(last + 1 - start);
      }
      start = x;
    }
    last = x;
  }
  if (start >= 0) {
    runs.push_back(last + 1 - start);
  }
  return runs;
}

// Watch a Game's row after a game of a Latin name ("1.  Ada   242   SPEED") reads from the
// right in a language written from the right, as every text of its dialog does: its number
// stands at the right end, its speed at the left, and the name and score, a Latin run, in
// between. Every control of the dialog reads from the right. In English all stays as it was.
TEST(RightToLeft, ARowThatStartsWithANumberAndALatinNameReadsFromTheRight) {
  const ReplayChoices choices = ReplayChoicesAfterAGameOf("Ada");
  std::vector<LONG> english;
  for (const char* language : {"en", "he", "ar"}) {
    SCOPED_TRACE(language);
    const ShownTexts shown{Texts(language)};
    int chosen = -1;
    ScriptedDialog dialog(
        "REPLAYS",
        [&](DialogPort& port, DialogMessage message, int id) {
          return ReplaysDlgProc(choices, chosen, port, message, id);
        },
        shown);
    std::vector<LONG> runs;
    std::wstring row;
    dialog.Run([&](HWND open) {
      EXPECT_EQ((::GetWindowLongW(open, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0,
                shown.IsRightToLeft());
      for (HWND child : Children(open)) {
        EXPECT_EQ((::GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0,
                  shown.IsRightToLeft())
            << Utf8FromWide(WindowText(child));
      }
      LetItPaint();
      HWND first = ::GetDlgItem(open, kFirstReplayChoiceItem);
      row = WindowText(first);
      runs = InkRuns(first);
      ScriptedDialog::Close(open);
    });
    if (!shown.IsRightToLeft()) {
      EXPECT_EQ(row, L"1.  Ada   242   Slow");
      english = runs;
      ASSERT_EQ(runs.size(), 4u) << "the number, the name, the score and the speed: "
                                  << ::testing::PrintToString(runs);
      continue;
    }
    // A control that ignores its reading order (wine's buttons) is given the row embedded.
    EXPECT_EQ(row.front(), L'\x202b');
    EXPECT_EQ(row.back(), L'\x202c');
    if (std::string_view(language) == "ar") {
      continue;  // wine draws Arabic from a linked font: on some runs it skips the embedding
    }
    // The speed's thin letters may stand apart.
    ASSERT_GE(runs.size(), 4u) << "the speed, the name, the score and the number: "
                               << ::testing::PrintToString(runs);
    const std::size_t last = runs.size() - 1;
    EXPECT_NEAR(runs[last], english[0], 1) << "the number at the right end";
    EXPECT_EQ(runs[last - 1], english[2]) << "the score, the Latin run's end";
    EXPECT_EQ(runs[last - 2], english[1]) << "the name, its start";
  }
}

TEST(RightToLeft, ChosenAtRunTimeTheWindowTurnsAndTurnsBack) {
  LanguageWindow program{"en"};
  HWND window = program.window.handle();
  const std::vector<LanguageName> shipped = ShippedLanguages();
  const auto hebrew = std::find_if(shipped.begin(), shipped.end(),
                                   [](const LanguageName& l) { return l.code == "he"; });
  ASSERT_NE(hebrew, shipped.end());
  program.Send(WM_COMMAND, static_cast<WPARAM>(kLanguageItem + 1 + (hebrew - shipped.begin())), 0);
  EXPECT_NE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
  program.Send(WM_COMMAND, kLanguageItem + 1, 0);  // English
  EXPECT_EQ(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
  EXPECT_EQ(program.MenuBarText(0), L"&Game");
}

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

// The How to Play picture: in English the art's own, with its own letters; in another
// language its labels written over the picture without them, within the picture's right
// margin, the sprites at their left untouched.
TEST(HowToPlay, ThePictureKeysLabelsAreInThePlayersLanguageAndInEnglishTheArtsOwn) {
  DrawnResources resources;
  const ShownTexts english;
  resources.FollowLanguageOf(english);
  ASSERT_EQ(resources.LoadBitmap("KEY")->pixels, art::MakeKey().pixels);
  const Bitmap plain = art::MakeKeyWithoutLabels();
  int labelsStart = plain.width;
  for (const KeyLabel& label : KeyPictureLabels()) {
    labelsStart = std::min(labelsStart, label.x);
  }
  constexpr int kRightMargin = 3;
  for (const std::string& language : OtherLanguages()) {
    SCOPED_TRACE(language);
    const ShownTexts shown{Texts(language)};
    resources.FollowLanguageOf(shown);
    const Bitmap labelled = *resources.LoadBitmap("KEY");
    ASSERT_EQ(labelled.width, plain.width);
    ASSERT_EQ(labelled.height, plain.height);
    EXPECT_NE(labelled.pixels, plain.pixels) << "the labels are written";
    EXPECT_NE(labelled.pixels, art::MakeKey().pixels) << "in this language";
    for (int y = 0; y < plain.height; ++y) {
      for (int x = 0; x < plain.width; ++x) {
        // A letter may overhang its start by a pixel or two (the J's tail).
        if (x < labelsStart - 2 || x >= plain.width - kRightMargin) {
          ASSERT_EQ(labelled.at(x, y), plain.at(x, y)) << "at " << x << "," << y;
        }
        ASSERT_EQ(labelled.at(x, y) & kBlack, kBlack) << "opaque at " << x << "," << y;
      }
    }
  }
  resources.FollowLanguageOf(english);
}

// Watch a Game's first row after a game of each name, in English and in German: a name of any
// script as typed (its button's text, which is also what a screen reader says of it), and a
// name of the code page exactly as the row always showed it.
TEST(WatchAGame, EachRowShowsItsNameAsTyped) {
  for (const NamedRow& c : FirstRowsOfNamedGames()) {
    SCOPED_TRACE(c.name + " in " + c.language);
    const ReplayChoices choices = ReplayChoicesAfterAGameOf(c.name);
    int chosen = -1;
    std::wstring row;
    ScriptedDialog dialog(
        "REPLAYS",
        [&](DialogPort& port, DialogMessage message, int id) {
          return ReplaysDlgProc(choices, chosen, port, message, id);
        },
        ShownTexts{Texts(c.language)});
    dialog.Run([&](HWND open) {
      row = WindowText(::GetDlgItem(open, kFirstReplayChoiceItem));
      ScriptedDialog::Close(open);
    });
    EXPECT_EQ(Utf8FromWide(row), c.row);
  }
}

}  // namespace
}  // namespace dravik
