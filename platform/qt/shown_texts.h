#pragma once

#include <QString>
#include <string_view>

#include "shell/text/texts.h"

namespace dravik {

// The program's English texts made ready to show, in the language chosen: the last step
// before a text reaches a widget. In English every text is read as it stands (8-bit, as
// text_codec.h says), so the window is exactly as it always was; in another language a text
// is shown as its translation, a text put together from parts (the score, a row of the
// table) as its message's translation with the same parts, and anything else (a name, a
// number) as it stands.
class ShownTexts {
 public:
  ShownTexts() = default;
  explicit ShownTexts(Texts texts) : texts_(std::move(texts)) {}

  // The program's English, for what has no language of its own to follow.
  static const ShownTexts& English();

  const Texts& texts() const { return texts_; }
  bool IsEnglish() const { return texts_.IsEnglish(); }

  QString operator()(std::string_view english) const { return Show({}, english); }
  QString Show(std::string_view context, std::string_view english) const;
  // A text put together with a player's name in any script, UTF-8 already.
  QString ShowWithName(std::string_view utf8) const;
  // A text of the files put together with names of files in any script and the system's
  // words, UTF-8 already: its message's translation, the system's reason in the language
  // where the program has words for it.
  QString ShowReport(std::string_view utf8) const;

 private:
  QString ShowComposed(std::string_view english) const;

  Texts texts_;
};

}  // namespace dravik
