#pragma once

#include <QTranslator>
#include <string_view>

namespace dravik {

// Qt's own texts, such as the name box's Undo, Copy and Paste, in the language the program
// speaks, from Qt's translations where the system has them (Debian's qt6-translations-l10n).
// In English, and in a language Qt has no translation for, they stay Qt's English.
class QtOwnTexts {
 public:
  QtOwnTexts() = default;
  ~QtOwnTexts();
  QtOwnTexts(const QtOwnTexts&) = delete;
  QtOwnTexts& operator=(const QtOwnTexts&) = delete;

  void Follow(std::string_view language);

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace dravik
