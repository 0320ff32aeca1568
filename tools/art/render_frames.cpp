// render_frames PICTURES OUT: draws a made-up mid-game frame and every explosion frame with
// the game's own drawing code over the pictures in PICTURES (resources/pictures), and writes
// them into OUT as frame.png, boom0.png .. boom7.png and after_boom.png (the playfield as
// repaints show it once the explosion is over).

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/world.h"
#include "platform/headless/quiet_ports.h"
#include "ports/resource_port.h"
#include "render/crash_animation.h"
#include "render/frame.h"
#include "render/sprite_set.h"
#include "tools/art/png_io.h"

namespace dravik::art {
namespace {

class FolderPictures : public ResourcePort {
 public:
  explicit FolderPictures(std::string folder) : folder_(std::move(folder)) {}
  std::optional<Bitmap> LoadBitmap(std::string_view name) override {
    return ReadPng(folder_ + "/" + std::string(name) + ".png");
  }

 private:
  std::string folder_;
};

// A game some way in: rocks all over, the ship heading up-right with its sweepers behind.
void LayOut(GameWorld& world, std::vector<tagRock>& rocks) {
  const POINT places[] = {{20, 30},   {150, 40},  {250, 90},  {60, 200}, {288, 288},
                          {200, 250}, {110, 130}, {130, 150}, {0, 288}};
  rocks.resize(std::size(places));
  for (std::size_t i = 0; i < rocks.size(); ++i) {
    rocks[i].x = places[i].x;
    rocks[i].y = places[i].y;
    rocks[i].nextRock = i + 1 < rocks.size() ? &rocks[i + 1] : nullptr;
  }
  world.rocks = &rocks[0];
  world.ship.x = 170;
  world.ship.y = 150;
  world.facing = 7;
  for (int i = 0; i < kTrailLength; ++i) {
    world.trail[static_cast<std::size_t>(i)] = {170 - 7 * i, 150 + 7 * i};
  }
}

bool Write(const Bitmap& picture, const std::string& path) {
  if (!WritePng(picture, false, path)) {
    std::fprintf(stderr, "render_frames: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

int Run(const std::string& pictures, const std::string& out) {
  std::error_code error;
  std::filesystem::create_directories(out, error);
  FolderPictures resources(pictures);
  QuietCanvas canvas;
  QuietWindow window;
  window.onMessage = [](std::string_view text) {
    std::fprintf(stderr, "render_frames: %.*s\n", static_cast<int>(text.size()), text.data());
  };
  SpriteSet set;
  if (!CreateSpriteSet(set, 0, canvas, resources, window)) {
    std::fprintf(stderr, "render_frames: the pictures in %s are incomplete\n", pictures.c_str());
    return 1;
  }
  GameWorld world;
  std::vector<tagRock> rocks;
  LayOut(world, rocks);
  DrawFrame(set, world, canvas);
  bool ok = Write(canvas.window, out + "/frame.png");

  world.crashActive = 1;
  int frame = 0;
  for (int tick = 0; tick <= 15; ++tick) {
    const int before = world.crashFrame;
    const bool ended = StepCrashAnimation(world, set, canvas, window);
    if (ended || world.crashFrame != before) {
      ok = Write(canvas.window, out + "/boom" + std::to_string(frame++) + ".png") && ok;
    }
  }
  PaintWindow(set, canvas);
  ok = Write(canvas.window, out + "/after_boom.png") && ok;
  ReleaseSpriteSet(set);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace dravik::art

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_frames PICTURES OUT\n");
    return 2;
  }
  return dravik::art::Run(argv[1], argv[2]);
}
