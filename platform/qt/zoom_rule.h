#pragma once

#include <QSize>

namespace dravik {

// The client area is shown enlarged by a whole factor, so that every game pixel is a square
// block. These pick the factor from the room a screen offers. `unzoomed` is the client area
// at 1x; `around` is what the window adds to it (the menu bar, the window manager's frame).

// The largest zoom at which the window fits in `available`; 1 where nothing larger does.
int LargestZoomThatFits(QSize unzoomed, QSize around, QSize available);
// The zoom of a first start: the largest at which the whole window, its frame included, fits
// the available area; 1 where that is all that fits.
int FirstStartZoom(QSize unzoomed, QSize around, QSize available);

}  // namespace dravik
