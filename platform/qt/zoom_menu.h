#pragma once

#include <QActionGroup>
#include <QMenu>

namespace dravik {

class QtMainWindow;

// The Zoom submenu of the Options menu: zoom in and out, every whole zoom that fits the
// screen as a radio group with the window's chosen, and full screen. Its items are made anew each
// time it opens, since the screen the window is on decides how many there are.
class ZoomMenu : public QMenu {
 public:
  ZoomMenu(QtMainWindow& window, QWidget* parent);
  void Refresh();

 private:
  QtMainWindow& window_;
  QActionGroup* zooms_;  // one of them at a time; its items are remade with the menu's
};

}  // namespace dravik
