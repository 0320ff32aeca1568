#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/web/web_texts.h"

namespace dravik {

// The program's notices on the page, below the game's window: each said once, and kept as its
// message and values, so that after a change of language it is said again in the new one, in
// its place.
class PageNotices {
 public:
  // The notices are said in the language shown when they are said.
  explicit PageNotices(const WebTexts& shown) : shown_(shown) {}

  // message: a marked English text (or one the catalogue does not hold, said as it is); its
  // %s and %d are the values, in their order.
  void Say(std::string_view message, std::vector<std::string> values = {});
  // A text that is no message of the catalogue (the settings file's own reports): said as it
  // is in every language.
  void SayAsItIs(std::string_view text);
  // The language shown has changed.
  void SayAgain() const;

 private:
  struct Notice {
    std::string message;
    std::vector<std::string> values;
    bool marked = true;
    bool operator==(const Notice&) const = default;
  };
  void Keep(Notice notice);
  void Show(const Notice& notice) const;

  const WebTexts& shown_;
  std::vector<Notice> said_;
};

}  // namespace dravik
