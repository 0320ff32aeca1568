#pragma once

#include <QWidget>

#include "platform/qt/client_area.h"

namespace dravik {

// The main window's centre: the client area, and in full screen the black around it. In a
// window the stage is exactly the client area's size; in full screen it takes whatever room
// the screen gives and shows the client area centred, at the largest whole zoom that fits.
class Stage : public QWidget {
 public:
  explicit Stage(QWidget* parent = nullptr);

  ClientArea& client() { return *client_; }
  // In a window: the stage is exactly the client area, shown at this zoom.
  void FitClientArea(int zoom);
  // In full screen: the stage takes any size and centres the client area in it.
  void FillScreen();
  bool fillsScreen() const { return fillsScreen_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void CentreClientArea();

  ClientArea* client_;
  bool fillsScreen_ = false;
};

}  // namespace dravik
