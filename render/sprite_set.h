#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "ports/bitmap.h"
#include "ports/canvas_port.h"
#include "ports/main_window_port.h"
#include "ports/resource_port.h"
#include "render/raster.h"

namespace dravik {

inline constexpr int kShipFrames = 8;
inline constexpr int kBackBufferSize = 320;

// The pictures the playfield is drawn from, the back buffer and the drawing surfaces. An
// empty entry was never made (or has been released). The surfaces point at bitmaps of this
// very set, so a set stays where it was made: it is neither copied nor moved.
struct SpriteSet {
  SpriteSet() = default;
  SpriteSet(const SpriteSet&) = delete;
  SpriteSet& operator=(const SpriteSet&) = delete;

  std::optional<Bitmap> backgroundImage;
  std::optional<Bitmap> backBuffer;                           // the playfield as last composed
  std::array<std::optional<Bitmap>, kShipFrames> shipImages;  // indexed by facing
  std::array<std::optional<Bitmap>, kShipFrames> shipMasks;
  std::optional<Bitmap> rockImage;
  std::optional<Bitmap> rockMask;
  std::array<std::optional<Bitmap>, 2> ballImages;  // BALL1 (large), BALL2 (small)
  std::array<std::optional<Bitmap>, 2> ballMasks;
  std::optional<Bitmap> explosionStrip;

  std::optional<Surface> backgroundSurface;
  std::optional<Surface> backBufferSurface;
  std::optional<Surface> shipSurface;
  std::optional<Surface> shipMaskSurface;
  std::optional<Surface> rockSurface;
  std::optional<Surface> rockMaskSurface;
  std::optional<Surface> ballSurface;
  std::optional<Surface> ballMaskSurface;
  std::optional<Surface> explosionSurface;
};

// True when the set is complete. On false the window's creation fails; what was made
// stays in the set until ReleaseSpriteSet.
bool CreateSpriteSet(SpriteSet& set, int facing, CanvasPort& canvas, ResourcePort& resources,
                     MainWindowPort& window);
// Frees exactly what CreateSpriteSet made, once; safe after a failed creation.
void ReleaseSpriteSet(SpriteSet& set);
// As above, naming each member as it is freed ("shipSurface", "shipImages[3]", ...): the
// surfaces first, then the bitmaps, each in the order of the set.
void ReleaseSpriteSet(SpriteSet& set, const std::function<void(std::string_view member)>& freed);

// The bitmap a surface holds; none for a surface that was never made or holds nothing.
Bitmap* SelectedBitmap(const std::optional<Surface>& surface);
// Selects an entry of the set into a surface; an entry that failed to load leaves the
// surface's selection as it was.
void SelectEntry(std::optional<Surface>& surface, std::optional<Bitmap>& entry);

}  // namespace dravik
