/*
 * Turns a Bitmap's pixels into GDI bitmaps, at their own size or scaled, and into icons and
 * cursors. The icon maker builds on the unscaled bitmap and frees it again; what each function
 * returns belongs to the caller, who must check it for null and release it.
 */
#include "platform/win32/gdi_pictures.h"

#include <algorithm>
#include <vector>

#include "platform/win32/dib_scaling.h"

namespace dravik {

namespace {
// GDI's SRCCOPY: the name is the core's own raster operation here (windows_api.h).
constexpr DWORD kCopySource = 0x00CC0020;
}  // namespace

HBITMAP MakeDibSection(const Bitmap& picture) {
  const BITMAPINFO info = TopDownDibHeader(picture.width, picture.height);
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr && bits != nullptr) {
    // Copied as one run, so the picture must hold no more than width * height pixels.
    std::copy(picture.pixels.begin(), picture.pixels.end(), static_cast<Pixel*>(bits));
  }
  return bitmap;
}

HBITMAP MakeDibSection(const Bitmap& picture, int width, int height) {
  if (width == picture.width && height == picture.height) {
    return MakeDibSection(picture);
  }
  const BITMAPINFO info = TopDownDibHeader(width, height);
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = ::CreateCompatibleDC(nullptr);
  if (bitmap == nullptr || memory == nullptr) {
    if (memory != nullptr) {
      ::DeleteDC(memory);
    }
    return bitmap;
  }
  // GDI draws only through a device context, so the bitmap is selected into one. HALFTONE blends
  // source pixels instead of dropping them, and needs the brush origin set after it. The bitmap is
  // selected out again before the context goes, leaving it free for use in another.
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::SetStretchBltMode(memory, HALFTONE);
  ::SetBrushOrgEx(memory, 0, 0, nullptr);
  const BITMAPINFO source = TopDownDibHeader(picture.width, picture.height);
  ::StretchDIBits(memory, 0, 0, width, height, 0, 0, picture.width, picture.height,
                  picture.pixels.data(), &source, DIB_RGB_COLORS, kCopySource);
  ::GdiFlush();
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  return bitmap;
}

HICON MakeIconFrom(const Bitmap& picture, bool isCursor, int hotX, int hotY) {
  HBITMAP colour = MakeDibSection(picture);
  // With a 32-bit colour bitmap the alpha channel is the shape; the mask is still required.
  std::vector<BYTE> maskBits(static_cast<std::size_t>((picture.width + 15) / 16 * 2) *
                                 static_cast<std::size_t>(picture.height),
                             0);
  // Rows of a one-bit bitmap are padded to 16 bits: a width of 17 takes (17 + 15) / 16 * 2 = 4
  // bytes. All zero bits mask nothing out.
  HBITMAP mask = ::CreateBitmap(picture.width, picture.height, 1, 1, maskBits.data());
  ICONINFO info{};
  // The hot spot counts only for a cursor; an icon's is its centre.
  info.fIcon = isCursor ? FALSE : TRUE;
  info.xHotspot = static_cast<DWORD>(hotX);
  info.yHotspot = static_cast<DWORD>(hotY);
  info.hbmMask = mask;
  info.hbmColor = colour;
  HICON icon = colour != nullptr && mask != nullptr ? ::CreateIconIndirect(&info) : nullptr;
  // CreateIconIndirect copies both bitmaps, so they are deleted whether or not it succeeded.
  if (colour != nullptr) {
    ::DeleteObject(colour);
  }
  if (mask != nullptr) {
    ::DeleteObject(mask);
  }
  return icon;
}

}  // namespace dravik
