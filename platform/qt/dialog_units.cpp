/*
 * Measures a font into base sizes and uses them to turn dialog units into pixels and to size
 * pictures. No state is kept: the DialogUnits value is handed to each conversion. Controls go
 * through ToPixels, while PictureSizeInRoom builds on ScaledFromTemplateUnits.
 */
#include "platform/qt/dialog_units.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <QString>

namespace dravik {
namespace {

constexpr int kAlphabetLength = 52;

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  // Widened before multiplying so the product cannot overflow an int. The divisor must be
  // positive: 7 * 6 / 4 gives (42 + 2) / 4 = 11.
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

int AverageCharWidth(int alphabetWidth) {
  // Dividing by 26 gives twice the average, so adding one before halving rounds: 338 gives 13,
  // then 7.
  return (alphabetWidth / (kAlphabetLength / 2) + 1) / 2;
}

DialogUnits DialogUnitsFor(const QFont& font) {
  const QFontMetrics metrics(font);
  const int alphabetWidth = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {AverageCharWidth(alphabetWidth), metrics.height()};
}

QPoint ToPixels(DialogUnits units, int x, int y) {
  return {MulDiv(x, units.baseX, 4), MulDiv(y, units.baseY, 8)};
}

QRect ToPixels(DialogUnits units, const DialogControl& control) {
  // Both corners are converted, so that controls that meet in units meet in pixels.
  const QPoint topLeft = ToPixels(units, control.x, control.y);
  // With baseX 6, x 1 and width 1 span pixels 2 to 3; converting the width alone would give 2.
  const QPoint bottomRight = ToPixels(units, control.x + control.width, control.y + control.height);
  return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}

QSize ScaledFromTemplateUnits(DialogUnits units, QSize pixels) {
  const double across = static_cast<double>(units.baseX) / kTemplateUnits.baseX;
  const double down = static_cast<double>(units.baseY) / kTemplateUnits.baseY;
  const double factor = std::min(across, down);
  return {static_cast<int>(std::lround(pixels.width() * factor)),
          static_cast<int>(std::lround(pixels.height() * factor))};
}

QSize PictureSizeInRoom(DialogUnits units, QSize pixels) {
  const QSize room = ScaledFromTemplateUnits(units, pixels);
  // The empty check also keeps zero out of the divisions below.
  if (pixels.isEmpty() || room.width() < pixels.width() || room.height() < pixels.height()) {
    return room;
  }
  // At least 1 here: a 32 x 32 picture in a 48 x 48 room stays 32 x 32.
  const int factor = std::min(room.width() / pixels.width(), room.height() / pixels.height());
  return pixels * factor;
}

}  // namespace dravik
