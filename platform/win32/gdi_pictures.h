#pragma once

#include "platform/win32/windows_api.h"
#include "ports/bitmap.h"

namespace dravik {

// GDI objects made from the program's pictures; the caller deletes them.

// A 32-bit DIB section holding a copy of the picture; null when GDI cannot make one.
HBITMAP MakeDibSection(const Bitmap& picture);
// The same, drawn at width x height pixels, smoothed where it is not the picture's own size.
HBITMAP MakeDibSection(const Bitmap& picture, int width, int height);
// An icon (or, with a hot spot, a cursor) from an ARGB picture: its alpha is the shape.
HICON MakeIconFrom(const Bitmap& picture, bool isCursor = false, int hotX = 0, int hotY = 0);

}  // namespace dravik
