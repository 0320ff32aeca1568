/*
 * Presents one menu action to assistive technology through Qt's accessibility interfaces. The
 * factory function at the end picks the actions that qualify; the object it makes then reads the
 * action and its menu afresh at each call and keeps no copy of their state. The action may be
 * destroyed first: the QPointer then turns null, menu() finds no owner, and callers get empty or
 * invalid answers.
 */
#include "platform/qt/menu_item_access.h"

#include <QActionGroup>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>

namespace dravik {
namespace {

// "&New\tN or F2": the name before the tab, without its access mark.
QString ItemName(const QString& text) {
  QString name = text.section(QLatin1Char('\t'), 0, 0);
  // In "A && B" this drops the second mark, which a space follows, and leaves "A & B"; a pair at
  // the very end survives for the replacement below.
  name.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
  return name.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// The keys the hint after the tab names: "N or F2" is N and F2.
QStringList HintKeys(const QString& text) {
  // Without a tab the section is empty, and skipping empty parts then gives an empty list.
  const QString hint = text.section(QLatin1Char('\t'), 1).trimmed();
  QStringList keys;
  for (const QString& key : hint.split(QStringLiteral(" or "), Qt::SkipEmptyParts)) {
    keys.append(key.trimmed());
  }
  return keys;
}

bool IsCheckItem(const QAction& action) {
  return action.isCheckable();
}

}  // namespace

QMenu* MenuItemAccess::menu() const {
  if (!action_) {
    return nullptr;
  }
  // An action can be attached to several objects; the first menu among them counts as its owner.
  for (QObject* owner : action_->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(owner)) {
      return menu;
    }
  }
  return nullptr;
}

bool MenuItemAccess::isValid() const {
  return menu() != nullptr;
}

QWindow* MenuItemAccess::window() const {
  const QMenu* owner = menu();
  return owner ? owner->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccess::parent() const {
  return QAccessible::queryAccessibleInterface(menu());
}

QString MenuItemAccess::text(QAccessible::Text which) const {
  if (!action_) {
    return {};
  }
  switch (which) {
    case QAccessible::Name:
      return ItemName(action_->text());
    case QAccessible::Accelerator:
      // Only the first key: "N" for "N or F2", and an empty string when there is no hint.
      return HintKeys(action_->text()).value(0);
    case QAccessible::Description:
      return action_->toolTip() == ItemName(action_->text()) ? QString() : action_->toolTip();
    default:
      return {};
  }
}

QRect MenuItemAccess::rect() const {
  const QMenu* owner = menu();
  if (!owner || !action_) {
    return {};
  }
  const QRect area = owner->actionGeometry(action_);
  // actionGeometry() counts from the menu's corner, while accessibility wants screen coordinates.
  return QRect(owner->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::Role MenuItemAccess::role() const {
  if (!action_ || !IsCheckItem(*action_)) {
    return QAccessible::MenuItem;
  }
  return action_->actionGroup() ? QAccessible::RadioButton : QAccessible::CheckBox;
}

QAccessible::State MenuItemAccess::state() const {
  QAccessible::State state;
  const QMenu* owner = menu();
  if (!action_ || !owner) {
    state.invalid = true;
    return state;
  }
  state.focusable = true;
  state.selectable = true;
  state.disabled = !action_->isEnabled();
  state.invisible = !action_->isVisible() || !owner->isVisible();
  // The menu marks its current item as the active action, and that mark stands for both focus and
  // selection here.
  state.focused = owner->activeAction() == action_;
  state.selected = state.focused;
  state.checkable = action_->isCheckable();
  state.checked = action_->isChecked();
  return state;
}

void* MenuItemAccess::interface_cast(QAccessible::InterfaceType type) {
  // The caller gets a bare void*, so the cast must come first: it moves the pointer to the action
  // interface's part of the object.
  return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                              : nullptr;
}

QStringList MenuItemAccess::actionNames() const {
  if (!action_) {
    return {};
  }
  return {IsCheckItem(*action_) ? toggleAction() : pressAction()};
}

void MenuItemAccess::doAction(const QString& actionName) {
  // A check item answers only to the toggle name, another item only to the press name. The queued
  // call has the action as its context, so it is dropped if the action is destroyed before it
  // runs.
  if (!action_ || !action_->isEnabled() || !actionNames().contains(actionName)) {
    return;
  }
  // Later, from the event loop: the item may open a dialog, whose loop would otherwise keep
  // the screen reader's call waiting.
  QMetaObject::invokeMethod(action_, &QAction::trigger, Qt::QueuedConnection);
}

// The hint's keys; an item without a hint is reached by its access letter, as Qt says it.
QStringList MenuItemAccess::keyBindingsForAction(const QString&) const {
  if (!action_) {
    return {};
  }
  const QStringList keys = HintKeys(action_->text());
  if (!keys.isEmpty()) {
    return keys;
  }
  // "&New" gives Alt+N; a text without an access mark gives an empty sequence.
  const QKeySequence mnemonic = QKeySequence::mnemonic(action_->text());
  return mnemonic.isEmpty() ? QStringList() : QStringList{mnemonic.toString()};
}

QAccessibleInterface* MakeMenuItemAccess(const QString& className, QObject* object) {
  auto* action = qobject_cast<QAction*>(object);
  if (className != QLatin1String("QAction") || !action || action->isSeparator() ||
      action->menu() != nullptr) {
    return nullptr;
  }
  auto* access = new MenuItemAccess(action);
  // An action that sits in no menu is declined here. An object that is returned passes to Qt's
  // accessibility cache, which deletes it.
  if (!access->isValid()) {
    delete access;
    return nullptr;
  }
  return access;
}

}  // namespace dravik
