#pragma once

#include "platform/win32/windows_api.h"
#include "ports/bitmap.h"

namespace dravik {

// Where the client area goes on screen at a whole zoom: every pixel an N x N block, the
// picture centred in the room it is given (all of it in a window, the screen in full screen).
struct ZoomedPlacement {
  int zoom = 1;
  int left = 0;
  int top = 0;
};

// The largest whole zoom at which width x height fits in the room, at least 1.
int LargestWholeZoom(int width, int height, int roomWidth, int roomHeight);
ZoomedPlacement PlaceZoomed(int width, int height, int zoom, int roomWidth, int roomHeight);

// The header that StretchDIBits reads the program's pixels with: 32 bits, rows top down, the
// byte order of 0xffRRGGBB in memory (blue, green, red, unused).
BITMAPINFO TopDownDibHeader(int width, int height);

// Copies part of a bitmap onto a device context, each pixel zoom x zoom, with no smoothing:
// source rows from `top` for `rows` rows, shown at the placement's origin plus top * zoom.
void StretchRows(HDC target, const Bitmap& picture, int top, int rows, int originX, int originY,
                 int zoom);

}  // namespace dravik
