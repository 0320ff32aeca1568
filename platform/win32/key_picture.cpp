/*
 * Writes translated labels onto the key picture by letting GDI draw text straight into a copy of
 * its pixels. The unlabelled picture goes into a DIB section, each label adds a title and a line
 * below it, and the result is copied back into the bitmap that is returned. Each text gets a font
 * of its own, fitted to the room between its left edge and the right margin. If GDI gives no
 * device context or section, the picture comes back without labels.
 */
#include "platform/win32/key_picture.h"

#include <algorithm>
#include <string>

#include "platform/win32/dib_scaling.h"
#include "platform/win32/windows_api.h"
#include "resources/key_labels.h"
#include "tools/art/key_art.h"

namespace dravik {

namespace {

// The art's letters stand 10 pixels apart; the text keeps clear of the picture's border.
constexpr int kLineHeight = 10;
constexpr int kLargestPixelSize = 9;
constexpr int kSmallestPixelSize = 6;
constexpr int kRightMargin = 3;
constexpr UINT kLineFlags = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;

// The negative height asks for the size of the characters themselves, without the font's internal
// leading. The caller deletes the font.
HFONT MakeFont(int pixels) {
  return ::CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                       L"MS Shell Dlg 2");
}

// The largest pixel size from the art's line height down that leaves the text within width.
HFONT FittingFont(HDC dc, const std::wstring& text, int width) {
  // Tries 9, 8, 7 and then 6 pixels. The last is returned even if the text is still too wide, so
  // the loop ends, and DT_NOCLIP lets such a text run past its room.
  for (int size = kLargestPixelSize;; --size) {
    HFONT font = MakeFont(size);
    HGDIOBJ old = ::SelectObject(dc, font);
    RECT area{};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, kLineFlags | DT_CALCRECT);
    ::SelectObject(dc, old);
    if (area.right <= width || size == kSmallestPixelSize) {
      return font;
    }
    ::DeleteObject(font);
  }
}

// A Pixel keeps red in bits 16 to 23, a COLORREF in its lowest byte, so the channels are taken
// apart for RGB.
void WriteLine(HDC dc, RECT room, const std::wstring& text, Pixel colour) {
  HFONT font = FittingFont(dc, text, room.right - room.left);
  HGDIOBJ old = ::SelectObject(dc, font);
  ::SetTextColor(dc, RGB((colour >> 16) & 0xff, (colour >> 8) & 0xff, colour & 0xff));
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room, kLineFlags);
  ::SelectObject(dc, old);
  ::DeleteObject(font);
}

}  // namespace

Bitmap KeyPictureWithLabels(const ShownTexts& shown) {
  Bitmap picture = art::MakeKeyWithoutLabels();
  const BITMAPINFO info = TopDownDibHeader(picture.width, picture.height);
  void* bits = nullptr;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP section = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dc == nullptr || section == nullptr) {
    ::DeleteDC(dc);
    return picture;
  }
  auto* pixels = static_cast<Pixel*>(bits);
  std::copy(picture.pixels.begin(), picture.pixels.end(), pixels);
  HGDIOBJ old = ::SelectObject(dc, section);
  ::SetBkMode(dc, TRANSPARENT);
  for (const KeyLabel& label : KeyPictureLabels()) {
    const int top = TitleTop(label);
    const int right = picture.width - kRightMargin;
    WriteLine(dc, {label.x, top - 1, right, top - 1 + kLineHeight},
              shown.Show(kKeyLabelContext, label.title), art::kKeyTitleColour);
    WriteLine(dc, {label.x, top + kLineHeight - 1, right, top + 2 * kLineHeight - 1},
              shown.Show(kKeyLabelContext, label.line), art::kKeyLineColour);
  }
  ::GdiFlush();
  // GDI leaves the alpha of the pixels it wrote at 0: the picture is opaque throughout.
  std::transform(pixels, pixels + picture.pixels.size(), picture.pixels.begin(),
                 [](Pixel pixel) { return pixel | kBlack; });
  ::SelectObject(dc, old);
  ::DeleteObject(section);
  ::DeleteDC(dc);
  return picture;
}

}  // namespace dravik
