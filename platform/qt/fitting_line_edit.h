#pragma once

#include <QLineEdit>
#include <QValidator>

namespace dravik {

// A one-line edit box that never scrolls: it takes no more text than fits inside its border,
// at most maxLength() characters, and only characters of the program's 8-bit code page (any
// other character typed or pasted becomes '?'). Alt with a key types nothing: it is the
// system's, as in the main window.
class FittingLineEdit : public QLineEdit {
 public:
  explicit FittingLineEdit(QWidget* parent = nullptr);
  // The width that the text may take up, in pixels.
  int InnerWidth() const;
  bool Fits(const QString& text) const;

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
};

}  // namespace dravik
