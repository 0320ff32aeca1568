/*
 * Fills a SpriteSet with pictures, a back buffer and drawing surfaces, and empties it again member
 * by member. Creation runs in a fixed order: the loads with the ball surfaces among them, the load
 * test, the other surfaces, the back buffer, then the first picture in it. A surface holds a plain
 * pointer to a bitmap inside the same set, which is why release empties the surfaces first. A
 * failed creation gives the DC back but leaves what it made in the set.
 */
#include "render/sprite_set.h"

#include <cstdio>

namespace dravik {

namespace {

void Load(std::optional<Bitmap>& entry, ResourcePort& resources, std::string_view name) {
  entry = resources.LoadBitmap(name);
}

// The format takes the number as its one argument. The longest name used here, MONOSHIP8, needs 10
// of the 16 bytes with its NUL; snprintf would cut a longer one short, and the load would then
// look for the wrong picture.
void LoadNumbered(std::optional<Bitmap>& entry, ResourcePort& resources, const char* format,
                  int number) {
  char name[16];
  std::snprintf(name, sizeof name, format, number);
  Load(entry, resources, name);
}

// Only these five are needed to draw a frame at all. Any other picture may be missing
// without a word: selecting it then leaves its surface holding what it held before (or
// nothing), and the draw shows that.
bool PassesLoadTest(const SpriteSet& set) {
  return set.backgroundImage && set.shipImages[0] && set.shipMasks[0] && set.rockImage &&
         set.rockMask;
}

void LoadPictures(SpriteSet& set, ResourcePort& resources) {
  Load(set.backgroundImage, resources, "BACKGROUND");
  Load(set.explosionStrip, resources, "BOOMANIM");
  for (int n = 1; n <= kShipFrames; ++n) {
    // Pictures are numbered from 1 and facings from 0: SHIP1 goes to facing 0, SHIP8 to facing 7.
    const auto index = static_cast<std::size_t>(n - 1);
    LoadNumbered(set.shipImages[index], resources, "SHIP%i", n);
    LoadNumbered(set.shipMasks[index], resources, "MONOSHIP%i", n);
  }
  Load(set.ballImages[0], resources, "BALL1");
  Load(set.ballMasks[0], resources, "MONOBALL1");
  Load(set.ballImages[1], resources, "BALL2");
  Load(set.ballMasks[1], resources, "MONOBALL2");
}

// The ball surfaces are made among the loads, before the load test; a failed test leaves
// them in the set for ReleaseSpriteSet.
void MakeBallSurfaces(SpriteSet& set) {
  set.ballSurface.emplace();
  set.ballMaskSurface.emplace();
  // The small ball is selected first. If BALL2 did not load, the new surface simply holds nothing.
  SelectEntry(set.ballSurface, set.ballImages[1]);
  SelectEntry(set.ballMaskSurface, set.ballMasks[1]);
}

void MakeOtherSurfaces(SpriteSet& set) {
  // emplace gives each surface an empty selection. The explosion surface still has none when
  // creation ends.
  set.backgroundSurface.emplace();
  set.backBufferSurface.emplace();
  set.shipSurface.emplace();
  set.shipMaskSurface.emplace();
  set.rockSurface.emplace();
  set.rockMaskSurface.emplace();
  set.explosionSurface.emplace();
}

void ClearBackBuffer(SpriteSet& set) {
  // The selection must come first, since the fill finds its bitmap through the surface. BLACKNESS
  // reads no source, hence the nullptr.
  SelectEntry(set.backBufferSurface, set.backBuffer);
  BitBlt(SelectedBitmap(set.backBufferSurface), 0, 0, kBackBufferSize, kBackBufferSize, nullptr, 0,
         0, RasterOp::BLACKNESS);
}

// Until the first frame of the first game the playfield shows the bare background.
void ShowBackground(SpriteSet& set) {
  // Relies on ClearBackBuffer having selected the back buffer. A background smaller than 320 x 320
  // covers only its own part and leaves the rest black.
  SelectEntry(set.backgroundSurface, set.backgroundImage);
  BitBlt(SelectedBitmap(set.backBufferSurface), 0, 0, kBackBufferSize, kBackBufferSize,
         SelectedBitmap(set.backgroundSurface), 0, 0, RasterOp::SRCCOPY);
}

void SelectStandingSprites(SpriteSet& set, int facing) {
  // The facing must be 0 to 7, as it indexes the arrays unchecked. The load test covers facing 0
  // alone, so another facing may find no picture and leave the ship surface empty.
  const auto index = static_cast<std::size_t>(facing);
  SelectEntry(set.shipSurface, set.shipImages[index]);
  SelectEntry(set.shipMaskSurface, set.shipMasks[index]);
  SelectEntry(set.rockSurface, set.rockImage);
  SelectEntry(set.rockMaskSurface, set.rockMask);
}

// Serves surfaces and bitmaps alike. An empty entry is passed over in silence, so a second release
// reports nothing.
template <typename Entry>
void Free(Entry& entry, std::string_view name, const std::function<void(std::string_view)>& freed) {
  if (!entry) {
    return;
  }
  entry.reset();
  if (freed) {
    freed(name);
  }
}

// N is deduced from both arrays, so a list of names of the wrong length does not compile.
template <std::size_t N>
void FreeAll(std::array<std::optional<Bitmap>, N>& entries,
             const std::array<std::string_view, N>& names,
             const std::function<void(std::string_view)>& freed) {
  for (std::size_t i = 0; i < N; ++i) {
    Free(entries[i], names[i], freed);
  }
}

constexpr std::array<std::string_view, kShipFrames> kShipImageNames = {
    "shipImages[0]", "shipImages[1]", "shipImages[2]", "shipImages[3]",
    "shipImages[4]", "shipImages[5]", "shipImages[6]", "shipImages[7]"};
constexpr std::array<std::string_view, kShipFrames> kShipMaskNames = {
    "shipMasks[0]", "shipMasks[1]", "shipMasks[2]", "shipMasks[3]",
    "shipMasks[4]", "shipMasks[5]", "shipMasks[6]", "shipMasks[7]"};
constexpr std::array<std::string_view, 2> kBallImageNames = {"ballImages[0]", "ballImages[1]"};
constexpr std::array<std::string_view, 2> kBallMaskNames = {"ballMasks[0]", "ballMasks[1]"};

}  // namespace

Bitmap* SelectedBitmap(const std::optional<Surface>& surface) {
  return surface ? surface->selected : nullptr;
}

void SelectEntry(std::optional<Surface>& surface, std::optional<Bitmap>& entry) {
  // The surface gets the address of the value inside the optional, so the entry must stay filled
  // for as long as it is selected.
  if (surface && entry) {
    SelectObject(*surface, &*entry);
  }
}

bool CreateSpriteSet(SpriteSet& set, int facing, CanvasPort& canvas, ResourcePort& resources,
                     MainWindowPort& window) {
  // Each of the three ways out below gives the DC back once.
  canvas.GetDC();
  LoadPictures(set, resources);
  MakeBallSurfaces(set);
  Load(set.rockImage, resources, "ROCK");
  Load(set.rockMask, resources, "MONOROCK");
  // This failure shows no message here, unlike that of the back buffer.
  if (!PassesLoadTest(set)) {
    canvas.ReleaseDC();
    return false;
  }
  MakeOtherSurfaces(set);
  // In the window's format, not a memory surface's.
  set.backBuffer = canvas.CreateCompatibleBitmap(kBackBufferSize, kBackBufferSize);
  if (!set.backBuffer) {
    window.ShowMessage("Could Not Initialize", "DRAVIK Info", MessageIcon::Error);
    canvas.ReleaseDC();
    return false;
  }
  // Needs both the surface and the bitmap made above: SelectEntry does nothing if either is empty.
  ClearBackBuffer(set);
  canvas.ReleaseDC();
  ShowBackground(set);
  SelectStandingSprites(set, facing);
  return true;
}

void ReleaseSpriteSet(SpriteSet& set) {
  // The nullptr becomes an empty std::function, which Free tests before calling.
  ReleaseSpriteSet(set, nullptr);
}

void ReleaseSpriteSet(SpriteSet& set, const std::function<void(std::string_view)>& freed) {
  // Surfaces before bitmaps: a bitmap still selected into a surface is not let go.
  Free(set.backgroundSurface, "backgroundSurface", freed);
  Free(set.backBufferSurface, "backBufferSurface", freed);
  Free(set.shipSurface, "shipSurface", freed);
  Free(set.shipMaskSurface, "shipMaskSurface", freed);
  Free(set.rockSurface, "rockSurface", freed);
  Free(set.rockMaskSurface, "rockMaskSurface", freed);
  Free(set.ballSurface, "ballSurface", freed);
  Free(set.ballMaskSurface, "ballMaskSurface", freed);
  Free(set.explosionSurface, "explosionSurface", freed);
  Free(set.backgroundImage, "backgroundImage", freed);
  Free(set.backBuffer, "backBuffer", freed);
  FreeAll(set.shipImages, kShipImageNames, freed);
  FreeAll(set.shipMasks, kShipMaskNames, freed);
  Free(set.rockImage, "rockImage", freed);
  Free(set.rockMask, "rockMask", freed);
  FreeAll(set.ballImages, kBallImageNames, freed);
  FreeAll(set.ballMasks, kBallMaskNames, freed);
  Free(set.explosionStrip, "explosionStrip", freed);
}

}  // namespace dravik
