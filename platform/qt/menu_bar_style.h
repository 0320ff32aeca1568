#pragma once

#include <QProxyStyle>

namespace dravik {

// The menu bar's look on top of the desktop's style:
// - a separator in the menu bar puts the pop-ups after it at the right end, where the style
//   draws menu-bar separators at all;
// - Alt alone, F10 and Escape out of an open menu leave the menu bar holding the keyboard
//   with a title chosen. The style highlights a title only while its menu is open, so the
//   chosen one is drawn as if it were, and the player sees where the keys go.
class MenuBarStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace dravik
