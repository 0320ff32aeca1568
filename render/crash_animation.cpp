#include "render/crash_animation.h"

namespace dravik {

namespace {

constexpr int kBoomFrameSize = 160;
constexpr int kBoomFrames = 8;
constexpr int kTicksPerBoomFrame = 2;

// Frame k of the strip, doubled onto the whole playfield.
void StretchBoomFrame(Bitmap* destination, const SpriteSet& set, int frame) {
  StretchBlt(destination, 0, 0, kBackBufferSize, kBackBufferSize,
             SelectedBitmap(set.explosionSurface), 0, kBoomFrameSize * frame, kBoomFrameSize,
             kBoomFrameSize, RasterOp::SRCCOPY);
}

// The frame goes to the window only: a repaint in between shows the crash frame still held
// by the back buffer.
void ShowBoomFrame(SpriteSet& set, CanvasPort& canvas, int frame) {
  Bitmap& window = canvas.GetDC();
  SelectEntry(set.explosionSurface, set.explosionStrip);
  StretchBoomFrame(&window, set, frame);
  canvas.ReleaseDC();
}

}  // namespace

bool StepCrashAnimation(GameWorld& world, SpriteSet& set, CanvasPort& canvas,
                        MainWindowPort& window) {
  if (world.crashActive == 0) {
    return false;
  }
  // The crash tick itself counts 1 and draws nothing, so frame k falls on tick T + 2k + 1.
  world.crashDivider += 1;
  if (world.crashDivider < kTicksPerBoomFrame) {
    return false;
  }
  world.crashDivider = 0;
  ShowBoomFrame(set, canvas, world.crashFrame);
  world.crashFrame += 1;
  if (world.crashFrame < kBoomFrames) {
    return false;
  }
  // The last frame stays, so every later repaint shows it.
  StretchBoomFrame(SelectedBitmap(set.backBufferSurface), set, kBoomFrames - 1);
  // Cleared before the caller records the score: the dialogs it opens let more ticks in, and
  // those must find the explosion over.
  world.crashDivider = 0;
  world.crashActive = 0;
  world.crashFrame = 0;
  window.SetPaneText(Pane::Status, "Stopped");
  return true;
}

}  // namespace dravik
