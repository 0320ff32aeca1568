// art_sheet FILE: one PNG that shows every sprite drawn over the backdrop, four times
// enlarged (nearest pixel), with its mask beside the rock and the balls; the icons and the
// cursor over a checkerboard. For looking at the art, not used by the game.

#include <cstdio>
#include <string>

#include "render/raster.h"
#include "tools/art/backdrop_art.h"
#include "tools/art/ball_art.h"
#include "tools/art/icon_art.h"
#include "tools/art/png_io.h"
#include "tools/art/rock_art.h"
#include "tools/art/ship_art.h"

namespace dravik::art {
namespace {

constexpr int kZoom = 4;

// Walks the enlarged pixels and divides back by kZoom, so target pixels 0 to 3 all take source
// pixel 0. Only the right and bottom edges are clipped: x and y must not be negative.
void PutZoomed(Bitmap& sheet, int x, int y, const Bitmap& picture) {
  for (int py = 0; py < picture.height * kZoom; ++py) {
    for (int px = 0; px < picture.width * kZoom; ++px) {
      if (x + px < sheet.width && y + py < sheet.height) {
        sheet.at(x + px, y + py) = picture.at(px / kZoom, py / kZoom);
      }
    }
  }
}

// The patch of backdrop is copied in first, since Compose draws the sprite over what the cell
// already holds. fromX + size has to stay within the backdrop's 320 columns; the last ship ends at
// 7 * 36 + 32 = 284.
Bitmap OnBackdrop(const Bitmap& backdrop, int size, const SpritePair& pair, int fromX) {
  Bitmap cell(size, size);
  BitBlt(&cell, 0, 0, size, size, &backdrop, fromX, 100, RasterOp::SRCCOPY);
  Compose(cell, 0, 0, pair);
  return cell;
}

Bitmap OverChecks(const Bitmap& argb) {
  Bitmap cell(argb.width, argb.height);
  for (int y = 0; y < argb.height; ++y) {
    for (int x = 0; x < argb.width; ++x) {
      const Pixel p = argb.at(x, y);
      // Alpha is the top byte of the pixel: 0 leaves the check showing, 255 hides it.
      const double alpha = static_cast<double>(p >> 24) / 255;
      // Squares of 4 x 4 pixels: (5, 2) gives 1 + 0 = 1, which is odd, so it is light grey.
      const Colour check = ((x / 4 + y / 4) % 2) ? Colour{0.8, 0.8, 0.8} : Colour{0.5, 0.5, 0.5};
      cell.at(x, y) = Pack(Mix(check, Unpack(p), alpha));
    }
  }
  return cell;
}

Bitmap MakeSheet() {
  const Bitmap backdrop = MakeBackground();
  Bitmap sheet(8 * 36 * kZoom, 3 * 40 * kZoom, 0xff303030u);
  for (int facing = 0; facing < 8; ++facing) {
    PutZoomed(sheet, facing * 36 * kZoom, 0,
              OnBackdrop(backdrop, 32, MakeShip(facing), facing * 36));
  }
  const SpritePair rock = MakeRock();
  const SpritePair ball1 = MakeBall(22);
  const SpritePair ball2 = MakeBall(10);
  const int row = 40 * kZoom;
  // Columns are counted before enlarging and leave two pixels between neighbours: the rock ends at
  // 36, its mask starts at 38.
  PutZoomed(sheet, 0, row, OnBackdrop(backdrop, 36, rock, 10));
  PutZoomed(sheet, 38 * kZoom, row, rock.mask);
  PutZoomed(sheet, 76 * kZoom, row, OnBackdrop(backdrop, 32, ball1, 50));
  PutZoomed(sheet, 110 * kZoom, row, OnBackdrop(backdrop, 32, ball2, 90));
  PutZoomed(sheet, 144 * kZoom, row, ball1.mask);
  PutZoomed(sheet, 178 * kZoom, row, ball2.mask);
  PutZoomed(sheet, 0, 2 * row, OverChecks(MakeIcon(32)));
  PutZoomed(sheet, 36 * kZoom, 2 * row, OverChecks(MakeIcon(16)));
  PutZoomed(sheet, 72 * kZoom, 2 * row, OverChecks(MakeCursor()));
  return sheet;
}

}  // namespace
}  // namespace dravik::art

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: art_sheet FILE\n");
    return 2;
  }
  // Exit status 1 means the PNG was not written, 2 a wrong call.
  return dravik::art::WritePng(dravik::art::MakeSheet(), false, argv[1]) ? 0 : 1;
}
