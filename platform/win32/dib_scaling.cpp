#include "platform/win32/dib_scaling.h"

#include <algorithm>

namespace dravik {

namespace {
// GDI's SRCCOPY: the name is the core's own raster operation here (windows_api.h).
constexpr DWORD kCopySource = 0x00CC0020;
}  // namespace

int LargestWholeZoom(int width, int height, int roomWidth, int roomHeight) {
  if (width <= 0 || height <= 0) {
    return 1;
  }
  return std::max(1, std::min(roomWidth / width, roomHeight / height));
}

ZoomedPlacement PlaceZoomed(int width, int height, int zoom, int roomWidth, int roomHeight) {
  zoom = std::max(1, zoom);
  return {zoom, (roomWidth - width * zoom) / 2, (roomHeight - height * zoom) / 2};
}

BITMAPINFO TopDownDibHeader(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: the first row is the top one
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

void StretchRows(HDC target, const Bitmap& picture, int top, int rows, int originX, int originY,
                 int zoom) {
  if (rows <= 0 || picture.width <= 0) {
    return;
  }
  const BITMAPINFO info = TopDownDibHeader(picture.width, rows);
  const Pixel* first = picture.pixels.data() +
                       static_cast<std::size_t>(top) * static_cast<std::size_t>(picture.width);
  // COLORONCOLOR drops pixels instead of blending them: every block stays one colour.
  ::SetStretchBltMode(target, COLORONCOLOR);
  ::StretchDIBits(target, originX, originY + top * zoom, picture.width * zoom, rows * zoom, 0, 0,
                  picture.width, rows, first, &info, DIB_RGB_COLORS, kCopySource);
}

}  // namespace dravik
