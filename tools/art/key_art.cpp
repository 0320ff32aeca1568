/*
 * Builds the help picture by painting in layers: a generated backdrop, a one-pixel border, then
 * three rows that each pair composed sprites with a two-line label. Later layers cover earlier
 * ones, so the backdrop has to come first.
 */
#include "tools/art/key_art.h"

#include "tools/art/backdrop_art.h"
#include "tools/art/ball_art.h"
#include "tools/art/colour.h"
#include "tools/art/pixel_font.h"
#include "tools/art/rock_art.h"
#include "tools/art/ship_art.h"
#include "tools/art/sprite_renderer.h"

namespace dravik::art {

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr Pixel kTitle = 0xffffe27au;
constexpr Pixel kText = 0xffc8d0e0u;
constexpr Pixel kBorder = 0xff4a5a80u;

void DrawBorder(Bitmap& picture) {
  for (int x = 0; x < kWidth; ++x) {
    picture.at(x, 0) = kBorder;
    picture.at(x, kHeight - 1) = kBorder;
  }
  for (int y = 0; y < kHeight; ++y) {
    picture.at(0, y) = kBorder;
    picture.at(kWidth - 1, y) = kBorder;
  }
}

// A label of two lines, its first line in the title colour, centred on the sprite's row.
void Label(Bitmap& picture, int x, int rowCentre, std::string_view first, std::string_view second) {
  // Two lines span 17 rows (7 + 3 blank + 7), so starting 8 above centres them: row 24 gives 16 to
  // 32. A single line is 7 high and starts 4 above.
  const int top = rowCentre - (second.empty() ? 4 : 8);
  DrawText(picture, x, top, first, kTitle);
  DrawText(picture, x, top + 10, second, kText);
}

}  // namespace

Bitmap MakeKey() {
  Bitmap picture = MakeBackdrop(kWidth, kHeight, 99, 0.004);
  DrawBorder(picture);
  constexpr int kLabelX = 62;

  // Half the sprite's height below its top is the label's row: 8 + 16 = 24 here, 55 + 18 = 73 for
  // the rock.
  Compose(picture, 16, 8, MakeShip(0));
  Label(picture, kLabelX, 24, "YOU", "STEER WITH ARROWS");

  Compose(picture, 14, 55, MakeRock());
  Label(picture, kLabelX, 73, "ROCK", "DO NOT TOUCH IT");

  Compose(picture, 6, 106, MakeBall(22));
  Compose(picture, 30, 106, MakeBall(10));
  Label(picture, kLabelX, 122, "SWEEPERS", "THEY CLEAR ROCKS");
  return picture;
}

}  // namespace dravik::art
