#pragma once

#include <QFont>
#include <QRect>

#include "resources/dialog_templates.h"

namespace dravik {

// The pixel sizes behind dialog units: the dialog font's average character width (four units
// across) and its height (eight units down).
struct DialogUnits {
  int baseX = 0;
  int baseY = 0;
};

DialogUnits DialogUnitsFor(const QFont& font);
// The average character width from the width of "A".."Z" and "a".."z" together, rounded.
int AverageCharWidth(int alphabetWidth);
// x * baseX / 4 and y * baseY / 8, rounded to the nearest pixel.
QPoint ToPixels(DialogUnits units, int x, int y);
QRect ToPixels(DialogUnits units, const DialogControl& control);

}  // namespace dravik
