#pragma once

#include <string>
#include <string_view>

#include "shell/text/texts.h"

namespace dravik {

// The program's English texts made ready for Windows' wide calls, in the language chosen: the
// last step before a text reaches a window. In English every text is read as it stands, in
// the program's code page, so every window is exactly as it always was; in another language a
// text is shown as its translation, a text put together from parts (the score, a row of the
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
  bool IsRightToLeft() const { return texts_.IsRightToLeft(); }

  std::wstring operator()(std::string_view english) const { return Show({}, english); }
  std::wstring Show(std::string_view context, std::string_view english) const;
  // A text put together with a player's name in any script, UTF-8 already.
  std::wstring ShowWithName(std::string_view utf8) const;
  // A text of the files or the registry put together with names of files in any script and
  // the system's words, UTF-8 already: its message's translation, the system's reason in the
  // language where the program has words for it.
  std::wstring ShowReport(std::string_view utf8) const;

 private:
  Texts texts_;
};

}  // namespace dravik
