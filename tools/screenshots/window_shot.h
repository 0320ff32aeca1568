#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

namespace dravik {

// A picture of a top-level window as a player sees it on a desktop. The pictures are taken
// without a window manager, so a plain title strip with the window's title stands in for
// the desktop's own.
QImage ShotOf(QWidget& window);
// The window with the pop-up menus open over it, each at its place.
QImage ShotWithPopups(QWidget& window, const std::vector<QWidget*>& popups);

}  // namespace dravik
