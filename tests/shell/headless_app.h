#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "ports/command_ids.h"
#include "shell/app.h"
#include "shell/commands.h"
#include "shell/main_window.h"

namespace dravik {

// The program on the headless platform, wired as the real window wires it: posted and sent
// commands reach HandleCommand, destroying the window runs HandleDestroy.
struct HeadlessApp {
  HeadlessPlatform platform;
  App app;

  HeadlessApp() : HeadlessApp(nullptr, nullptr) {}
  // Another copy of the program, on the settings and recordings of the first.
  HeadlessApp(RegistryPort& registry, RecordingStorePort& recordings)
      : HeadlessApp(&registry, &recordings) {}
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

 private:
  HeadlessApp(RegistryPort* registry, RecordingStorePort* recordings)
      : app{Ports{platform.window, platform.canvas, platform.resources, platform.audio,
                  registry != nullptr ? *registry : platform.registry,
                  recordings != nullptr ? *recordings : platform.recordings}} {
    platform.window.commandHandler = [this](int id) { HandleCommand(app, id); };
    platform.window.destroyHandler = [this] { HandleDestroy(app); };
  }

 public:
  HeadlessWindow& window() { return platform.window; }
  std::vector<std::string>& log() { return platform.log.lines; }

  // Created, with the calls of the creation out of the log.
  void Create() {
    if (!HandleCreate(app)) {
      throw std::runtime_error("the headless window could not be made");
    }
    platform.log.Clear();
  }
  // A game under way, as after N and Yes.
  void StartGame() {
    window().answers.push_back(true);
    HandleCommand(app, IDM_NEW);
    platform.log.Clear();
  }
  // Ticks until the ship is hit; in the first game of a launch a ship left alone at Slow is
  // hit on the game's tick 242.
  int PlayUntilCrash() {
    for (int tick = 1; tick <= 100000; ++tick) {
      HandleTimer(app);
      window().RunPosted();
      if (app.world.crashActive != 0) {
        return tick;
      }
    }
    throw std::runtime_error("the ship was never hit");
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      HandleTimer(app);
      window().RunPosted();
    }
  }
};

// The log without the drawing and picture calls, which belong to the render layer.
inline std::vector<std::string> WithoutDrawing(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    const bool drawing = line.starts_with("GetDC") || line.starts_with("ReleaseDC") ||
                         line.starts_with("BeginPaint") || line.starts_with("EndPaint") ||
                         line.starts_with("DrawEdge") ||
                         line.starts_with("CreateCompatibleBitmap") ||
                         line.starts_with("LoadBitmap");
    if (!drawing) {
      kept.push_back(line);
    }
  }
  return kept;
}

// Only the lines that begin with one of the prefixes.
inline std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                                  std::vector<std::string_view> prefixes) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (std::any_of(prefixes.begin(), prefixes.end(),
                    [&](std::string_view prefix) { return line.starts_with(prefix); })) {
      kept.push_back(line);
    }
  }
  return kept;
}

// The calls to the main window itself: menus, panes, boxes, commands.
inline std::vector<std::string> WindowCalls(const std::vector<std::string>& lines) {
  return LinesStartingWith(
      lines, {"CreatePane", "StartTimer", "StopTimer", "AskYesNo", "ShowMessage", "RunDialog",
              "EnableMenuItem", "CheckMenuItem", "SetPaneText", "PostCommand", "SendCommand",
              "DestroyMainWindow"});
}

}  // namespace dravik
