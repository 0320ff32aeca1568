#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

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

// The units of the classic 8-point dialog font, which the templates were laid out in.
inline constexpr DialogUnits kTemplateUnits{6, 13};
// A size given in pixels of that font, for a picture: the size that takes the same room in
// the units of `units`, its shape kept (the smaller of the two factors, so that it never
// reaches further than its room on either side).
QSize ScaledFromTemplateUnits(DialogUnits units, QSize pixels);
// The size a picture of `pixels` is shown at in the room ScaledFromTemplateUnits gives it: the
// largest whole multiple of its own size that fits, so that its pixels stay sharp square
// blocks, or, where even its own size would reach past the room, the room itself.
QSize PictureSizeInRoom(DialogUnits units, QSize pixels);

}  // namespace dravik
