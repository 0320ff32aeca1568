/*
 * Picks one compiled catalogue by its language code when a Texts is made, and answers later
 * lookups from it. The catalogue, the language code and the pseudo flag change together, so a null
 * catalogue stands for English in each lookup. A text that is found goes through PseudoTranslate
 * in the test language.
 */
#include "shell/text/texts.h"

#include "shell/text/compiled_catalogues.h"
#include "shell/text/languages.h"
#include "shell/text/pseudo_language.h"

namespace dravik {

Texts::Texts(std::string_view language) {
  for (const CompiledCatalogue& compiled : CompiledCatalogues()) {
    if (compiled.language != language) {
      continue;
    }
    // The build checked every catalogue; one that still does not read leaves English.
    if (auto read = Catalogue::Read(compiled.data)) {
      // Set only once the read succeeded; after a failed one the defaults ("en", null, false)
      // still agree with each other.
      catalogue_ = std::make_shared<const Catalogue>(std::move(*read));
      language_ = language;
      pseudo_ = language == kPseudoLanguage;
    }
    return;
  }
}

bool Texts::IsRightToLeft() const {
  const LanguageName* name = FindLanguage(language_);
  return name != nullptr && name->rightToLeft;
}

std::optional<std::string> Texts::Translate(std::string_view context,
                                            std::string_view english) const {
  if (catalogue_ == nullptr) {
    return std::nullopt;
  }
  if (const std::string* found = catalogue_->Find(context, english)) {
    return pseudo_ ? PseudoTranslate(*found) : *found;
  }
  return std::nullopt;
}

std::string Texts::TranslatePlural(std::string_view context, std::string_view singular,
                                   std::string_view plural, std::uint64_t n) const {
  const std::string_view english = n == 1 ? singular : plural;
  if (catalogue_ != nullptr) {
    // The key is the singular even when n is not 1; n itself goes along to choose the form.
    if (const std::string* found = catalogue_->FindPlural(context, singular, n)) {
      return pseudo_ ? PseudoTranslate(*found) : *found;
    }
  }
  return std::string(english);
}

}  // namespace dravik
