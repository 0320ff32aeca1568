#include "platform/win32/win32_canvas.h"

#include <algorithm>

namespace dravik {

namespace {

// A window mirrored for a language written from right to left mirrors its drawing too: the
// playfield and the panel under it are drawn as they are, with the window's client area
// counted from its left edge, in every language.
void KeepLeftToRight(HDC target) {
  if (::GetLayout(target) != 0) {
    ::SetLayout(target, 0);
  }
}

}  // namespace

Win32Canvas::Win32Canvas() {
  const BITMAPINFO info = TopDownDibHeader(kWidth, kPanelHeight);
  void* bits = nullptr;
  panelDc_ = ::CreateCompatibleDC(nullptr);
  panelBitmap_ = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  panelBits_ = static_cast<Pixel*>(bits);
  if (panelDc_ != nullptr && panelBitmap_ != nullptr) {
    // The bitmap selected before is kept for the destructor: GDI does not delete a bitmap that is
    // still selected into a device context.
    panelOld_ = ::SelectObject(panelDc_, panelBitmap_);
  }
}

Win32Canvas::~Win32Canvas() {
  if (panelDc_ != nullptr) {
    if (panelOld_ != nullptr) {
      ::SelectObject(panelDc_, panelOld_);
    }
    ::DeleteDC(panelDc_);
  }
  if (panelBitmap_ != nullptr) {
    ::DeleteObject(panelBitmap_);
  }
}

Bitmap& Win32Canvas::GetDC() {
  return playfield_;
}

void Win32Canvas::ReleaseDC() {
  if (window_ == nullptr) {
    return;
  }
  HDC target = ::GetDC(window_);
  KeepLeftToRight(target);
  StretchRows(target, playfield_, 0, kFieldSize, placement_.left, placement_.top, placement_.zoom);
  ::ReleaseDC(window_, target);
}

Bitmap& Win32Canvas::BeginPaint() {
  // A paint already open is kept: a second ::BeginPaint would overwrite paint_, which EndPaint
  // still needs.
  if (window_ != nullptr && painting_ == nullptr) {
    painting_ = ::BeginPaint(window_, &paint_);
  }
  if (panelDc_ != nullptr) {
    // The strip is cleared at each paint, so the edges have to be drawn again before EndPaint; the
    // playfield keeps its pixels.
    RECT strip{0, 0, kWidth, kPanelHeight};
    ::FillRect(panelDc_, &strip, ::GetSysColorBrush(COLOR_BTNFACE));
  }
  return playfield_;
}

void Win32Canvas::EndPaint() {
  if (painting_ == nullptr) {
    return;
  }
  Show(painting_);
  ::EndPaint(window_, &paint_);
  // Null again, so that the next BeginPaint opens a new paint.
  painting_ = nullptr;
}

void Win32Canvas::PaintAsItStands(HDC target) {
  Show(target);
}

// The edges are GDI's own, drawn into the panel strip in the system's 3-D colours.
void Win32Canvas::DrawEdge(const Rect& rect, EdgeKind kind) {
  if (panelDc_ == nullptr) {
    return;
  }
  // The rectangle counts from the top of the client area, the strip from its own: a top of 330
  // becomes 330 - 320 = 10.
  RECT inStrip{rect.left, rect.top - kFieldSize, rect.right, rect.bottom - kFieldSize};
  ::DrawEdge(panelDc_, &inStrip, kind == EdgeKind::Raised ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT);
}

std::optional<Bitmap> Win32Canvas::CreateCompatibleBitmap(int width, int height) {
  if (width <= 0 || height <= 0) {
    return std::nullopt;
  }
  return Bitmap(width, height);
}

void Win32Canvas::Show(HDC target) {
  KeepLeftToRight(target);
  FillOutside(target);
  StretchRows(target, playfield_, 0, kFieldSize, placement_.left, placement_.top, placement_.zoom);
  if (panelBits_ != nullptr) {
    ::GdiFlush();
    std::copy(panelBits_, panelBits_ + panel_.pixels.size(), panel_.pixels.begin());
    StretchRows(target, panel_, 0, kPanelHeight, placement_.left,
                placement_.top + kFieldSize * placement_.zoom, placement_.zoom);
  }
}

// In full screen the room round the client area is black.
void Win32Canvas::FillOutside(HDC target) const {
  if (window_ == nullptr) {
    return;
  }
  RECT all{};
  ::GetClientRect(window_, &all);
  const int right = placement_.left + kWidth * placement_.zoom;
  const int bottom = placement_.top + kHeight * placement_.zoom;
  HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  // The upper and lower bands take the full width and the side bands only the height between them,
  // so they do not overlap.
  const RECT bands[] = {{all.left, all.top, all.right, placement_.top},
                        {all.left, bottom, all.right, all.bottom},
                        {all.left, placement_.top, placement_.left, bottom},
                        {right, placement_.top, all.right, bottom}};
  for (const RECT& band : bands) {
    // A side without spare room gives an empty or inverted band, which is skipped.
    if (band.right > band.left && band.bottom > band.top) {
      ::FillRect(target, &band, black);
    }
  }
}

}  // namespace dravik
