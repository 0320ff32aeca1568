#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace dravik {

// How a screen reader meets an item of the program's menus: named without the key hint after
// its tab ("New", not "New\tN or F2"), with the hint's keys as its key bindings; a checkable
// item is a check box, or a radio button when it is one of a group (the speeds, the zooms).
// The hint stays what it is, no shortcut of Qt's: the keys act through the window's key
// handling. Its action runs from the event loop, so that a dialog it opens keeps no screen
// reader waiting.
class MenuItemAccess : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit MenuItemAccess(QAction* action) : action_(action) {}

  bool isValid() const override;
  QObject* object() const override { return action_; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text which) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

 private:
  QMenu* menu() const;

  QPointer<QAction> action_;
};

// For QAccessible::installFactory: a MenuItemAccess for an item of a menu (not a separator,
// nor the item that opens a submenu); none for anything else, which Qt's own serve.
QAccessibleInterface* MakeMenuItemAccess(const QString& className, QObject* object);

}  // namespace dravik
