/*
 * Joins a fixed table of language names with the catalogues compiled into the program.
 * ShippedLanguages walks the catalogues and looks each code up in the table, and
 * ChoosableLanguageCodes reduces that list to codes and adds the test language. The table is
 * constant, so spans and pointers into it stay valid for the whole run.
 */
#include "shell/text/languages.h"

#include <algorithm>
#include <array>

#include "shell/text/compiled_catalogues.h"

namespace dravik {
namespace {

constexpr std::array kKnown{
    LanguageName{"en", "English"},
    LanguageName{"de", "Deutsch"},
    LanguageName{"fr", "Français"},
    LanguageName{"es", "Español"},
    LanguageName{"pt_BR", "Português (Brasil)"},
    LanguageName{"it", "Italiano"},
    LanguageName{"pl", "Polski"},
    LanguageName{"ru", "Русский"},
    LanguageName{"uk", "Українська"},
    LanguageName{"tr", "Türkçe"},
    LanguageName{"nl", "Nederlands"},
    LanguageName{"sv", "Svenska"},
    LanguageName{"cs", "Čeština"},
    LanguageName{"ja", "日本語"},
    LanguageName{"zh_CN", "简体中文"},
    LanguageName{"ko", "한국어"},
    LanguageName{"hi", "हिन्दी"},
    LanguageName{"id", "Bahasa Indonesia"},
    LanguageName{"vi", "Tiếng Việt"},
    LanguageName{"ar", "العربية", true},
    LanguageName{"he", "עברית", true},
    LanguageName{"qps", "Pseudo"},
};

}  // namespace

std::span<const LanguageName> KnownLanguages() {
  return kKnown;
}

const LanguageName* FindLanguage(std::string_view code) {
  const auto found = std::find_if(kKnown.begin(), kKnown.end(),
                                  [code](const LanguageName& l) { return l.code == code; });
  return found == kKnown.end() ? nullptr : &*found;
}

std::vector<LanguageName> ShippedLanguages() {
  // The dereference relies on the table having a row for kEnglish; removing that row would make
  // this a null dereference.
  std::vector<LanguageName> shipped{*FindLanguage(kEnglish)};
  for (const CompiledCatalogue& catalogue : CompiledCatalogues()) {
    if (catalogue.language == kPseudoLanguage) {
      continue;
    }
    const LanguageName* name = FindLanguage(catalogue.language);
    // A language without a row is still listed, with its code as its name and marked as left to
    // right.
    shipped.push_back(name != nullptr ? *name
                                      : LanguageName{catalogue.language, catalogue.language});
  }
  return shipped;
}

std::vector<std::string_view> ChoosableLanguageCodes() {
  std::vector<std::string_view> codes;
  for (const LanguageName& language : ShippedLanguages()) {
    // The code is a view of text held by the table or the catalogue, not by the temporary vector,
    // so it stays valid after the loop.
    codes.push_back(language.code);
  }
  codes.push_back(kPseudoLanguage);
  return codes;
}

}  // namespace dravik
