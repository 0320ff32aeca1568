#pragma once

#include <string_view>

#include "ports/bitmap.h"

namespace dravik::art {

// A tiny font of our own: capitals, digits and a little punctuation, 5 x 7 pixels a glyph,
// 6 pixels from one glyph to the next. Unknown characters are left blank.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGlyphAdvance = 6;

// Draws the text with its top-left corner at (x, y); pixels outside the picture are skipped.
void DrawText(Bitmap& picture, int x, int y, std::string_view text, Pixel colour);
// Width in pixels of the text as DrawText draws it.
int TextWidth(std::string_view text);

}  // namespace dravik::art
