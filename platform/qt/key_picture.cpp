/*
 * Paints translated labels onto a copy of the label-free key art. For each entry of
 * KeyPictureLabels, KeyPictureWithLabels writes a title and the line below it through WriteLine,
 * which takes its font from KeyLabelFont so that the text fits the room left on the right.
 */
#include "platform/qt/key_picture.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include "platform/qt/bitmap_image.h"
#include "resources/key_labels.h"
#include "tools/art/key_art.h"

namespace dravik {
namespace {

// The art's letters stand 10 pixels apart; the text keeps clear of the picture's border.
constexpr int kLineHeight = 10;
constexpr int kLargestPixelSize = 9;
constexpr int kSmallestPixelSize = 6;
constexpr int kRightMargin = 3;

QColor ColourOf(Pixel pixel) {
  return QColor::fromRgb(static_cast<QRgb>(pixel));
}

void WriteLine(QPainter& painter, const QRect& room, const QString& text, Pixel colour) {
  painter.setFont(KeyLabelFont(text, room.width()));
  painter.setPen(ColourOf(colour));
  // Accents above capitals may stand above the line's room, as they stand above the letters.
  painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                   text);
}

}  // namespace

QFont KeyLabelFont(const QString& text, int width) {
  QFont font = QGuiApplication::font();
  // Tries 9, 8, 7, then 6 pixels and stops at the first that fits. Text too wide even at 6 keeps
  // that size and runs past its room, since WriteLine draws unclipped.
  for (int size = kLargestPixelSize; size >= kSmallestPixelSize; --size) {
    font.setPixelSize(size);
    if (QFontMetrics(font).horizontalAdvance(text) <= width) {
      break;
    }
  }
  return font;
}

QImage KeyPictureWithLabels(const ShownTexts& shown) {
  Bitmap plain = art::MakeKeyWithoutLabels();
  // The copy owns its pixels, so the returned picture outlives `plain`.
  QImage picture = ImageView(plain).copy();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const KeyLabel& label : KeyPictureLabels()) {
    const int top = TitleTop(label);
    const int width = picture.width() - label.x - kRightMargin;
    WriteLine(painter, QRect(label.x, top - 1, width, kLineHeight),
              shown.Show(kKeyLabelContext, label.title), art::kKeyTitleColour);
    WriteLine(painter, QRect(label.x, top + kLineHeight - 1, width, kLineHeight),
              shown.Show(kKeyLabelContext, label.line), art::kKeyLineColour);
  }
  return picture;
}

}  // namespace dravik
