#pragma once

#include <string>
#include <string_view>

#include "shell/text/texts.h"

namespace dravik {

// The program's English texts made ready for the page, in the language chosen: the last step
// before a text is handed to the page, always as UTF-8 (the program's own texts are 8-bit,
// Windows-1252). In English every text is only
// re-encoded, so the page shows exactly what it always showed; in another language a text is
// its translation, a text put together from parts (the score, a row of the table) its
// message's translation with the same parts, and anything else (a name, a number) as it
// stands.
class WebTexts {
 public:
  WebTexts() = default;
  explicit WebTexts(Texts texts) : texts_(std::move(texts)) {}

  const Texts& texts() const { return texts_; }
  bool IsEnglish() const { return texts_.IsEnglish(); }

  std::string operator()(std::string_view english) const { return Show({}, english); }
  std::string Show(std::string_view context, std::string_view english) const;
  // A text put together with a player's name in any script, UTF-8 already.
  std::string ShowWithName(std::string_view utf8) const;
  // A text of the files put together with names of files in any script, UTF-8 already: its
  // message's translation, the system's reason in the language where the program has words.
  std::string ShowReport(std::string_view utf8) const;

 private:
  std::string ShowComposed(std::string_view english) const;

  Texts texts_;
};

}  // namespace dravik
