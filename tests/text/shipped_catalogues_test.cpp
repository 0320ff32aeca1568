/*
 * Checks the languages compiled into the program against the English texts it uses: menus, dialog
 * templates and messages composed from parts. A Texts object is made for a language code and asked
 * for translations, and the answers are tested for what the program relies on, such as distinct
 * access letters and placeholders that can be filled. Most loops run over the shipped languages
 * and the test language together, so a new catalogue is covered without a change here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "resources/dialog_templates.h"
#include "resources/menu.h"
#include "shell/composed_texts.h"
#include "shell/text/compiled_catalogues.h"
#include "shell/text/languages.h"
#include "shell/text/message_values.h"
#include "shell/text/pseudo_language.h"
#include "shell/text/texts.h"
#include "shell/text/utf8.h"

namespace dravik {
namespace {

// The test language is added by hand because it stands apart from the shipped ones.
std::vector<std::string> EveryLanguage() {
  std::vector<std::string> codes;
  for (const LanguageName& language : ShippedLanguages()) {
    codes.emplace_back(language.code);
  }
  codes.emplace_back(kPseudoLanguage);
  return codes;
}

TEST(ShippedCatalogues, EachReadsWholeAndHasItsOwnName) {
  // Without this, an empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(CompiledCatalogues().empty());
  for (const CompiledCatalogue& compiled : CompiledCatalogues()) {
    EXPECT_TRUE(Catalogue::Read(compiled.data)) << compiled.language;
    const LanguageName* name = FindLanguage(compiled.language);
    // This has to stop the test, since the row is dereferenced on the next line.
    ASSERT_NE(name, nullptr) << compiled.language << " needs its row in languages.cpp";
    EXPECT_TRUE(IsValidUtf8(name->ownName));
    const Texts texts(compiled.language);
    // An unknown code falls back to English, so getting the same code back shows that the
    // catalogue was really found.
    EXPECT_EQ(texts.language(), compiled.language);
    EXPECT_FALSE(texts.IsEnglish());
    EXPECT_TRUE(texts.Translate("Stopped")) << compiled.language;
  }
}

// Texts wants an exact code: "de_DE" is not shortened to "de" here and ends up as English. A
// plural still gets an answer, picked from the two English texts, so 2 gives "%d rocks".
TEST(Texts, EnglishAndUnknownLanguagesLookNothingUp) {
  for (const char* code : {"en", "", "xx", "de_DE"}) {
    const Texts texts(code);
    EXPECT_TRUE(texts.IsEnglish()) << code;
    EXPECT_EQ(texts.language(), "en");
    EXPECT_FALSE(texts.Translate("Stopped"));
    EXPECT_EQ(texts.TranslatePlural("", "%d rock", "%d rocks", 2), "%d rocks");
  }
  // Arabic is tested for its direction only if it is shipped; otherwise the code falls back to
  // English and the second half holds.
  EXPECT_TRUE(Texts("ar").IsRightToLeft() || Texts("ar").IsEnglish());
  EXPECT_FALSE(Texts("de").IsRightToLeft());
}

TEST(Texts, TheTestLanguageChangesOnlyTheProgramsTexts) {
  const Texts pseudo(kPseudoLanguage);
  ASSERT_FALSE(pseudo.IsEnglish());
  EXPECT_EQ(pseudo.Translate("Stopped"), PseudoTranslate("Stopped"));
  // The context only selects the entry and does not appear in the translated text.
  EXPECT_EQ(pseudo.Translate("Game menu", "&Stop\tS"), PseudoTranslate("&Stop\tS"));
  EXPECT_FALSE(pseudo.Translate("Ada"));       // a player's name, say
  EXPECT_FALSE(pseudo.Translate("&Stop\tS"));  // without its context
}

// A sentence the templates break over several texts is the same words as the texts.
TEST(DialogTemplates, EachBrokenSentenceIsItsTexts) {
  for (const DialogTemplate& dialog : DialogTemplates()) {
    const auto& controls = dialog.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (controls[i].sentence.empty()) {
        // A control without a sentence may continue an earlier one, so it cannot be the first of
        // its dialog.
        EXPECT_TRUE(!controls[i].continuesSentence || i > 0) << dialog.name;
        continue;
      }
      std::string joined(controls[i].text);
      // The parts are joined by one blank up to the first control that does not continue the
      // sentence. The texts "a b" and "c d" must therefore add up to the sentence "a b c d".
      for (std::size_t j = i + 1; j < controls.size() && controls[j].continuesSentence; ++j) {
        joined += " " + std::string(controls[j].text);
      }
      EXPECT_EQ(joined, controls[i].sentence) << dialog.name;
    }
  }
}

// The key that chooses a menu item is the letter after its '&': one in every text, and in
// each menu (and in the menu bar) no two alike, in every language.
char32_t AccessLetter(const std::string& text) {
  const std::size_t at = text.find('&');
  // Zero stands for a text without exactly one usable '&': none, one at the very end, or a second
  // one. The callers test for it before they compare letters.
  if (at == std::string::npos || at + 1 >= text.size() ||
      text.find('&', at + 1) != std::string::npos) {
    return 0;
  }
  char32_t letter = static_cast<unsigned char>(text[at + 1]);
  // Upper and lower case are the same key, so 's' (115) becomes 'S' (83) and the two count as a
  // clash.
  if (letter >= 'a' && letter <= 'z') {
    letter -= 'a' - 'A';
  }
  // A letter beyond ASCII: its first two bytes are enough to tell it apart here.
  if (letter >= 0x80 && at + 2 < text.size()) {
    // For the Cyrillic letter U+0414, stored as the bytes D0 94, this gives 0xD094.
    letter = letter << 8 | static_cast<unsigned char>(text[at + 2]);
  }
  return letter;
}

TEST(ShippedCatalogues, AccessLettersAreUniqueInEachMenu) {
  for (const std::string& code : EveryLanguage()) {
    const Texts texts(code);
    // A text without a translation is shown in English, so its letter has to differ from the
    // translated ones around it.
    const auto shown = [&](std::string_view context, std::string_view english) {
      return texts.Translate(context, english).value_or(std::string(english));
    };
    // One set serves the whole menu bar, while each popup below gets a new one. The same letter
    // may thus appear in two different menus but not twice in one.
    std::set<char32_t> bar;
    for (const MenuPopup& popup : MainMenu()) {
      const std::string title = shown(kMenuBarContext, popup.text);
      EXPECT_NE(AccessLetter(title), 0u) << code << ": " << title;
      EXPECT_TRUE(bar.insert(AccessLetter(title)).second) << code << ": " << title;
      std::set<char32_t> letters;
      std::vector<std::string_view> items;
      for (const MenuItem& item : popup.items) {
        if (item.commandId != 0) {
          items.push_back(item.text);
        }
      }
      // The window's own submenus at the end of Options.
      if (popup.itemContext == kOptionsContext) {
        // These two are not among the popup's own items, yet they share its letters, so they join
        // the list before it is checked.
        items.insert(items.end(), {kZoomMenuText, kLanguageMenuText});
      }
      for (const std::string_view english : items) {
        const std::string text = shown(popup.itemContext, english);
        EXPECT_NE(AccessLetter(text), 0u) << code << ": " << text;
        EXPECT_TRUE(letters.insert(AccessLetter(text)).second) << code << ": " << text;
        // The shortcut after the tab names the same keys in every language.
        if (english.find('\t') != std::string_view::npos && code != kPseudoLanguage) {
          // Only the part after the tab is searched, so a letter in the item's name cannot stand
          // in for a missing key.
          const std::string shortcut = text.substr(text.find('\t') + 1);
          for (const char* key : {"N", "F2", "P", "S", "F4", "1", "2", "3", "?", "F1"}) {
            // Keys are found as parts of the shortcut. "F1" therefore asks for both "1" and "F1",
            // and a translation that keeps "F1" meets both.
            const bool named =
                english.substr(english.find('\t') + 1).find(key) != std::string_view::npos;
            if (named) {
              EXPECT_NE(shortcut.find(key), std::string::npos) << code << ": " << text;
            }
          }
        }
      }
    }
  }
}

TEST(ShippedCatalogues, ComposedTextsKeepTheirParts) {
  for (const std::string& code : EveryLanguage()) {
    const Texts texts(code);
    // English has no catalogue to ask, so Translate would return nothing and the assertion below
    // would fail.
    if (texts.IsEnglish()) {
      continue;
    }
    for (const ComposedText& composed : ComposedTextMessages()) {
      const auto translated = texts.Translate(composed.message);
      ASSERT_TRUE(translated) << code << ": " << composed.message;
      const std::vector<std::string> parts{"7", "Ada", "9", "Slow"};
      std::vector<std::string> forms{*translated};
      // Every form a number can take in the language, for a message that has forms.
      for (std::uint64_t n = 0; !composed.plural.empty() && n < 200; ++n) {
        forms.push_back(texts.TranslatePlural({}, composed.message, composed.plural, n));
      }
      for (const std::string& form : forms) {
        // A '%' left over means that a placeholder is misspelt or asks for a value beyond the four
        // given.
        const std::string filled = FillMessage(form, parts);
        EXPECT_EQ(filled.find('%'), std::string::npos) << code << ": " << filled;
      }
    }
  }
}

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

// What keeps a recording from being watched, in the words of the language and with the form
// its number takes; the file's name stays as it is.
TEST(ShippedCatalogues, ARecordingsProblemIsSaidWithTheFormItsNumberTakes) {
  struct Case {
    const char* language;
    const char* english;
    std::optional<std::string> shown;
  };
  // The numbers choose the forms: in Polish 1, 3 and 25 take three different ones, and in Russian
  // 21 goes with the singular while 50 does not. The name "a: b.drr" contains the separator itself
  // and must still be taken as one name. In French a no-break space comes before the colon.
  const Case cases[] = {
      {"de", "game.drr: checksum mismatch: the file was changed or damaged",
       "game.drr: Prüfsumme stimmt nicht: Die Datei wurde verändert oder beschädigt"},
      {"de", "a: b.drr: 1 byte after the end", "a: b.drr: 1 Byte nach dem Ende"},
      {"de", "game.drr: 2 bytes after the end", "game.drr: 2 Bytes nach dem Ende"},
      {"pl", "game.drr: 1 byte after the end", "game.drr: 1 bajt za końcem"},
      {"pl", "game.drr: 3 bytes after the end", "game.drr: 3 bajty za końcem"},
      {"pl", "game.drr: 25 bytes after the end", "game.drr: 25 bajtów za końcem"},
      {"ru", "x.drr: truncated: 21 bytes of 90", "x.drr: обрезан: 21 байт из 90"},
      {"ru", "x.drr: truncated: 50 bytes, a recording has at least 84",
       "x.drr: обрезан: 50 байтов, в записи не меньше 84"},
      {"fr", "the link: not a DRAVIK recording", "the link\u00a0: pas un enregistrement DRAVIK"},
      {"ja", "game.drr: cannot be read", "game.drr: 読み込めません"},
      // Words the program does not write stay as they are.
      {"de", "game.drr: something else", std::nullopt},
      {"en", "game.drr: checksum mismatch: the file was changed or damaged", std::nullopt},
  };
  for (const Case& c : cases) {
    // The function passed in returns each part it is given unchanged.
    const auto shown = TranslateComposed(Texts(c.language), c.english,
                                         [](std::string_view part) { return std::string(part); });
    EXPECT_EQ(shown, c.shown) << c.language << ": " << c.english;
  }
}

}  // namespace
}  // namespace dravik
