/*
 * Builds the 200 x 150 help picture in layers, each over the one before: starry backdrop, border,
 * sprites and last the label texts, so the picture without labels is a finished stage of the
 * labelled one.
 */
#include "tools/art/key_art.h"

#include "resources/key_labels.h"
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
void Label(Bitmap& picture, const KeyLabel& label) {
  const int top = TitleTop(label);
  DrawText(picture, label.x, top, label.title, kKeyTitleColour);
  // Glyphs are 7 pixels high, so a step of 10 leaves 3 blank rows between the lines.
  DrawText(picture, label.x, top + 10, label.line, kKeyLineColour);
}

}  // namespace

Bitmap MakeKeyWithoutLabels() {
  Bitmap picture = MakeBackdrop(kWidth, kHeight, 99, 0.004);
  DrawBorder(picture);
  Compose(picture, 16, 8, MakeShip(0));
  Compose(picture, 14, 55, MakeRock());
  // The two 32-pixel cells overlap from x = 30 to 37, but only their transparent margins meet: the
  // balls are centred at x = 22 and 46.
  Compose(picture, 6, 106, MakeBall(22));
  Compose(picture, 30, 106, MakeBall(10));
  return picture;
}

Bitmap MakeKey() {
  Bitmap picture = MakeKeyWithoutLabels();
  for (const KeyLabel& label : KeyPictureLabels()) {
    Label(picture, label);
  }
  return picture;
}

}  // namespace dravik::art
