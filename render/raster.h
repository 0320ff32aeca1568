#pragma once

#include <cstdint>

#include "ports/bitmap.h"

namespace dravik {

// A memory drawing surface: it reads from and draws into the one bitmap selected into it,
// or does nothing while none is.
struct Surface {
  Bitmap* selected = nullptr;
};

// The raster operations the playfield needs, with the codes the display driver knows them by.
enum class RasterOp : std::uint32_t {
  SRCCOPY = 0x00CC0020u,    // destination = source
  SRCAND = 0x008800C6u,     // destination = destination AND source
  SRCPAINT = 0x00EE0086u,   // destination = destination OR source
  BLACKNESS = 0x00000042u,  // destination = black; the source is not read
};

// Makes the bitmap the surface's own. A missing bitmap (nullptr) leaves the selection as it
// was, as a failed selection does on the display. Returns the bitmap that was selected.
Bitmap* SelectObject(Surface& surface, Bitmap* bitmap);

// Copies a width x height block from (sourceX, sourceY) of the source to (x, y) of the
// destination. Only the part that lies inside both bitmaps is touched; a missing bitmap
// (nullptr) makes the copy do nothing (BLACKNESS needs no source).
void BitBlt(Bitmap* destination, int x, int y, int width, int height, const Bitmap* source,
            int sourceX, int sourceY, RasterOp op);

// A sprite through its mask, both read from their top-left corner, in one pass:
// destination = (destination AND mask) OR sprite. The same pixels as BitBlt of the mask with
// SRCAND followed by BitBlt of the sprite with SRCPAINT, which it falls back to where the two
// would clip differently (pictures of different sizes, a missing one).
void MaskedBlt(Bitmap* destination, int x, int y, int width, int height, const Bitmap* mask,
               const Bitmap* sprite);

// As BitBlt, but the source block sourceWidth x sourceHeight is scaled to width x height,
// every destination pixel taking the source pixel it falls on (no smoothing: doubling turns
// each source pixel into a 2 x 2 block). Enlarging by whole factors takes a faster path that
// repeats pixels and rows instead of working out each one's source.
void StretchBlt(Bitmap* destination, int x, int y, int width, int height, const Bitmap* source,
                int sourceX, int sourceY, int sourceWidth, int sourceHeight, RasterOp op);

}  // namespace dravik
