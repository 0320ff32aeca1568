#pragma once

#include <QDialog>
#include <QPoint>
#include <map>
#include <vector>

#include "platform/qt/dialog_units.h"
#include "platform/qt/shown_texts.h"
#include "ports/dialog_port.h"
#include "resources/dialog_templates.h"

namespace dravik {

// A modal dialog made from one of the program's templates and run by its dialog procedure:
// InitDialog first, then a Command for every button pressed, 1 for Enter and 2 for Escape or
// the close box. Only the procedure ends it, through EndDialog.
class QtDialog : public QDialog, public DialogPort {
 public:
  // `origin` is the global position of the main window's client area, which the template's
  // position is counted from. Its texts are shown as `shown` has them, which must outlive it.
  QtDialog(const DialogTemplate& dialogTemplate, DialogProcedure procedure, QWidget* owner,
           QPoint origin, const ShownTexts& shown = ShownTexts::English());

  // Runs the procedure's InitDialog, fits the layout to the texts it shows, and then runs the
  // dialog until it is ended.
  int Run();

  void EndDialog(int result) override;
  void SetItemText(int itemId, std::string_view text) override;
  void SetItemUnsigned(int itemId, std::uint32_t value) override;
  std::string GetItemText(int itemId, int maxCount) override;
  void SetItemBitmap(int itemId, const Bitmap& picture) override;
  // The size is in pixels of the templates' own font: the item keeps the room it takes there
  // in dialog units, under whatever font the dialog has, and a picture on it is shown at the
  // item's new size.
  void ResizeItem(int itemId, int width, int height) override;
  void EnableItem(int itemId, bool enabled) override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  bool SetItemUnicodeText(int itemId, std::string_view utf8) override;
  std::optional<std::string> GetItemUnicodeText(int itemId) override;
  bool SetItemTextWithName(int itemId, std::string_view utf8) override;

  QWidget* Item(int itemId) const;
  DialogUnits units() const { return units_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  // The text of a label, an edit box, a button or a group's title.
  static void SetShownText(QWidget* item, const QString& text);
  static QString ShownText(QWidget* item);
  QWidget* AddControl(const DialogControl& control, QWidget* parent);
  void FitToTexts();
  void SendCommand(int commandId);
  void FocusFirstControl();

  // A control as the template places it, in pixels from the dialog's top-left corner.
  struct Placed {
    QWidget* widget;
    ControlKind kind;
    QRect area;
  };

  DialogProcedure procedure_;
  const ShownTexts& shown_;
  QSize templateSize_;
  std::vector<Placed> placed_;
  DialogUnits units_;
  std::map<int, QWidget*> items_;
  QWidget* firstFocus_ = nullptr;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace dravik
