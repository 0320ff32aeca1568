#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/text/catalogue.h"

namespace dravik {

// The program's texts in one language: what a platform asks, as the last step before it shows
// one of the program's English texts. In English nothing is looked up and every answer is
// "no translation", so the English texts reach the screen exactly as they stand.
class Texts {
 public:
  Texts() = default;  // English
  // A shipped language or the test language, which shows the program's texts (those of the
  // template) lengthened and accented; any other code gives English.
  explicit Texts(std::string_view language);

  const std::string& language() const { return language_; }
  bool IsEnglish() const { return catalogue_ == nullptr; }
  bool IsRightToLeft() const;

  // The text in this language (UTF-8); null where it stays English: in English, and for a
  // text the catalogue lacks.
  std::optional<std::string> Translate(std::string_view context, std::string_view english) const;
  std::optional<std::string> Translate(std::string_view english) const {
    return Translate({}, english);
  }
  // The form that fits n of a message with a singular and a plural English text; where it
  // stays English, the English form that fits n.
  std::string TranslatePlural(std::string_view context, std::string_view singular,
                              std::string_view plural, std::uint64_t n) const;

 private:
  std::string language_{"en"};
  std::shared_ptr<const Catalogue> catalogue_;
  bool pseudo_ = false;
};

}  // namespace dravik
