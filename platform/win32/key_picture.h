#pragma once

#include "platform/win32/shown_texts.h"
#include "ports/bitmap.h"

namespace dravik {

// The How to Play picture with its labels in another language than English: the picture
// drawn without them, and their translations written over it with GDI in the dialogs' font,
// as large as fits the room the art's letters have (a line of the art's height, to the
// picture's right edge).
Bitmap KeyPictureWithLabels(const ShownTexts& shown);

}  // namespace dravik
