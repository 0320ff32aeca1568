/*
 * Adjusts the desktop style in two places, one layout hint and the drawing of menu-bar titles, and
 * passes other requests on unchanged.
 */
#include "platform/qt/menu_bar_style.h"

#include <QStyleOptionMenuItem>
#include <QWidget>

namespace dravik {

int MenuBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  if (hint == SH_DrawMenuBarSeparator) {
    return 1;
  }
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  // Null for an option of another type, which then gets the plain drawing.
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (element == CE_MenuBarItem && item && widget && widget->hasFocus() &&
      (item->state & State_Selected)) {
    // The option is const and the caller's, so the extra flag goes on a copy.
    QStyleOptionMenuItem chosen = *item;
    chosen.state |= State_Sunken;
    QProxyStyle::drawControl(element, &chosen, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace dravik
