#pragma once

#include "platform/win32/dib_scaling.h"
#include "platform/win32/windows_api.h"
#include "ports/canvas_port.h"

namespace dravik {

// The main window's client area, 320 x 384 client pixels: the playfield's device context is a
// 320 x 320 bitmap kept here, the panel strip below it a DIB section that GDI draws the 3-D
// edges into. Both are put on screen with StretchDIBits at a whole zoom, each pixel an N x N
// block; the drawing code never sees the zoom.
class Win32Canvas final : public CanvasPort {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 384;
  static constexpr int kFieldSize = 320;
  static constexpr int kPanelHeight = kHeight - kFieldSize;

  Win32Canvas();
  Win32Canvas(const Win32Canvas&) = delete;
  Win32Canvas& operator=(const Win32Canvas&) = delete;
  ~Win32Canvas() override;

  void SetWindow(HWND window) { window_ = window; }
  // Where the client area goes in the window's own client area.
  void Place(ZoomedPlacement placement) { placement_ = placement; }
  ZoomedPlacement placement() const { return placement_; }

  Bitmap& GetDC() override;
  void ReleaseDC() override;
  Bitmap& BeginPaint() override;
  void EndPaint() override;
  void DrawEdge(const Rect& rect, EdgeKind kind) override;
  std::optional<Bitmap> CreateCompatibleBitmap(int width, int height) override;

  const Bitmap& playfield() const { return playfield_; }
  // The system's paint request was not answered by the program: it is shown as it stands.
  void PaintAsItStands(HDC target);

 private:
  void Show(HDC target);
  void FillOutside(HDC target) const;

  HWND window_ = nullptr;
  ZoomedPlacement placement_;
  Bitmap playfield_{kFieldSize, kFieldSize};
  Bitmap panel_{kWidth, kPanelHeight};  // a view of the panel's DIB section, copied after GDI draws
  HDC panelDc_ = nullptr;
  HBITMAP panelBitmap_ = nullptr;
  HGDIOBJ panelOld_ = nullptr;
  Pixel* panelBits_ = nullptr;
  PAINTSTRUCT paint_{};
  HDC painting_ = nullptr;
};

}  // namespace dravik
