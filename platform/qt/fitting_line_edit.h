#pragma once

#include <QLineEdit>
#include <QValidator>

namespace dravik {

// A one-line edit box that never scrolls: it takes no more text than fits inside its border,
// at most maxLength() places of UTF-16, and at most MaxCharacters() characters as a player
// sees them (a letter with its marks is one, see CountVisibleCharacters), in any script. Alt
// with a key types nothing: it is the system's, as in the main window.
class FittingLineEdit : public QLineEdit {
 public:
  explicit FittingLineEdit(QWidget* parent = nullptr);
  // The width that the text may take up, in pixels.
  int InnerWidth() const;
  bool Fits(const QString& text) const;
  void SetMaxCharacters(int count) { maxCharacters_ = count; }
  int MaxCharacters() const { return maxCharacters_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class Validator : public QValidator {
   public:
    explicit Validator(FittingLineEdit& edit) : QValidator(&edit), edit_(edit) {}
    State validate(QString& input, int& position) const override;

   private:
    FittingLineEdit& edit_;
  };

  int maxCharacters_ = 32767;
};

}  // namespace dravik
