#pragma once

#include <QImage>

#include "platform/qt/shown_texts.h"

namespace dravik {

// The How to Play picture with its labels in another language than English: the picture
// drawn without them, and their translations written over it in the platform's font, as
// large as fits the room the art's letters have (a line of the art's height, to the picture's
// right edge).
QImage KeyPictureWithLabels(const ShownTexts& shown);

// The font a label's text is written in: the platform's, at the largest pixel size from the
// art's line height down that leaves the text within width.
QFont KeyLabelFont(const QString& text, int width);

}  // namespace dravik
