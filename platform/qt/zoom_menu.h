#pragma once

#include <QMenu>

namespace dravik {

class QtMainWindow;

// The Zoom submenu of the Options menu: zoom in and out, every whole zoom that fits the
// screen with a check mark on the window's, and full screen. Its items are made anew each
// time it opens, since the screen the window is on decides how many there are.
class ZoomMenu : public QMenu {
 public:
  ZoomMenu(QtMainWindow& window, QWidget* parent);
  void Refresh();

 private:
  QtMainWindow& window_;
};

}  // namespace dravik
