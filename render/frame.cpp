#include "render/frame.h"

namespace dravik {

namespace {

// AND the mask, then OR the sprite (in one pass): the footprint is cleared and filled, every
// pixel around it stays as it was, since the sprite is black wherever its mask is white.
void DrawMasked(Bitmap* backBuffer, int x, int y, int size, const std::optional<Surface>& mask,
                const std::optional<Surface>& sprite) {
  MaskedBlt(backBuffer, x, y, size, size, SelectedBitmap(mask), SelectedBitmap(sprite));
}

void DrawRocks(Bitmap* backBuffer, const SpriteSet& set, const tagRock* rock) {
  // List order: a younger rock covers an older one.
  for (; rock != nullptr; rock = rock->nextRock) {
    DrawMasked(backBuffer, rock->x, rock->y, kRockSize, set.rockMaskSurface, set.rockSurface);
  }
}

// One pair of ball surfaces serves both sweepers: the small one first, so the large one
// covers it where they overlap.
void DrawSweepers(Bitmap* backBuffer, SpriteSet& set, const GameWorld& world) {
  const POINT& small = world.trail[kSmallSweeperEntry];
  SelectEntry(set.ballSurface, set.ballImages[1]);
  SelectEntry(set.ballMaskSurface, set.ballMasks[1]);
  DrawMasked(backBuffer, small.x, small.y, kSpriteSize, set.ballMaskSurface, set.ballSurface);

  const POINT& large = world.trail[kLargeSweeperEntry];
  SelectEntry(set.ballSurface, set.ballImages[0]);
  SelectEntry(set.ballMaskSurface, set.ballMasks[0]);
  DrawMasked(backBuffer, large.x, large.y, kSpriteSize, set.ballMaskSurface, set.ballSurface);
}

void DrawShip(Bitmap* backBuffer, SpriteSet& set, const GameWorld& world) {
  const auto index = static_cast<std::size_t>(world.facing);
  SelectEntry(set.shipSurface, set.shipImages[index]);
  SelectEntry(set.shipMaskSurface, set.shipMasks[index]);
  DrawMasked(backBuffer, world.ship.x, world.ship.y, kSpriteSize, set.shipMaskSurface,
             set.shipSurface);
}

void CopyBackBuffer(Bitmap& window, const SpriteSet& set) {
  BitBlt(&window, 0, 0, kBackBufferSize, kBackBufferSize, SelectedBitmap(set.backBufferSurface), 0,
         0, RasterOp::SRCCOPY);
}

// The window sees only the finished picture: the back buffer itself where the window can
// show it, else in one copy.
void ShowBackBuffer(const SpriteSet& set, CanvasPort& canvas) {
  const Bitmap* backBuffer = SelectedBitmap(set.backBufferSurface);
  if (backBuffer != nullptr && canvas.ShowPicture(*backBuffer)) {
    return;
  }
  Bitmap& window = canvas.GetDC();
  CopyBackBuffer(window, set);
  canvas.ReleaseDC();
}

}  // namespace

void DrawFrame(SpriteSet& set, const GameWorld& world, CanvasPort& canvas) {
  Bitmap* backBuffer = SelectedBitmap(set.backBufferSurface);
  BitBlt(backBuffer, 0, 0, kBackBufferSize, kBackBufferSize, SelectedBitmap(set.backgroundSurface),
         0, 0, RasterOp::SRCCOPY);
  DrawRocks(backBuffer, set, world.rocks);
  DrawSweepers(backBuffer, set, world);
  DrawShip(backBuffer, set, world);
  ShowBackBuffer(set, canvas);
}

void PaintWindow(const SpriteSet& set, CanvasPort& canvas) {
  Bitmap& window = canvas.BeginPaint();
  if (set.backBufferSurface) {
    CopyBackBuffer(window, set);
  }
  canvas.DrawEdge(panelRect, EdgeKind::Raised);
  canvas.DrawEdge(statusRect, EdgeKind::Sunken);
  canvas.DrawEdge(scoreRect, EdgeKind::Sunken);
  canvas.EndPaint();
}

}  // namespace dravik
