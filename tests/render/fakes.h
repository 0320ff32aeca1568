#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ports/bitmap.h"
#include "ports/canvas_port.h"
#include "ports/main_window_port.h"
#include "ports/resource_port.h"

namespace dravik::test {

// The window's client area: the playfield bitmap, with every call written to one log.
class FakeCanvas : public CanvasPort {
 public:
  Bitmap window{320, 320, 0xff123456u};
  std::vector<std::string> log;
  int borrowed = 0;  // GetDC / BeginPaint not yet given back
  bool backBufferFails = false;
  bool showsPictures = false;  // as the game's window: a finished frame is shown as it is
  const Bitmap* shown = nullptr;

  Bitmap& GetDC() override {
    log.push_back("GetDC");
    ++borrowed;
    return window;
  }
  void ReleaseDC() override {
    log.push_back("ReleaseDC");
    --borrowed;
  }
  Bitmap& BeginPaint() override {
    log.push_back("BeginPaint");
    ++borrowed;
    return window;
  }
  void EndPaint() override {
    log.push_back("EndPaint");
    --borrowed;
  }
  void DrawEdge(const Rect& r, EdgeKind kind) override {
    log.push_back(std::string(kind == EdgeKind::Raised ? "Raised " : "Sunken ") +
                  std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                  std::to_string(r.right) + "," + std::to_string(r.bottom));
  }
  bool ShowPicture(const Bitmap& picture) override {
    if (!showsPictures) {
      return false;
    }
    log.push_back("ShowPicture");
    shown = &picture;
    return true;
  }
  std::optional<Bitmap> CreateCompatibleBitmap(int width, int height) override {
    log.push_back("CreateCompatibleBitmap");
    if (backBufferFails) {
      return std::nullopt;
    }
    // Not black, so a missing fill would show.
    return Bitmap(width, height, 0xff777777u);
  }
};

// Pictures by name; a name in `missing` (or never stored) does not load.
class FakeResources : public ResourcePort {
 public:
  std::map<std::string, Bitmap, std::less<>> pictures;
  std::set<std::string, std::less<>> missing;
  std::vector<std::string> loaded;  // every name asked for, in order

  std::optional<Bitmap> LoadBitmap(std::string_view name) override {
    loaded.emplace_back(name);
    auto found = pictures.find(name);
    if (found == pictures.end() || missing.contains(name)) {
      return std::nullopt;
    }
    return found->second;
  }
};

struct ShownMessage {
  std::string text;
  std::string caption;
  MessageIcon icon;
};

// Records the boxes and pane texts; the rest of the window is not used by the drawing code.
class FakeWindow : public MainWindowPort {
 public:
  std::vector<ShownMessage> messages;
  std::vector<std::pair<Pane, std::string>> paneTexts;

  void CreatePane(Pane, std::string_view) override {}
  bool StartTimer() override { return true; }
  void StopTimer() override {}
  bool AskYesNo(std::string_view, std::string_view) override { return false; }
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
    messages.push_back({std::string(text), std::string(caption), icon});
  }
  void RunDialog(std::string_view, DialogProcedure) override {}
  void EnableMenuItem(int, bool) override {}
  void CheckMenuItem(int, bool) override {}
  void SetPaneText(Pane pane, std::string_view text) override {
    paneTexts.emplace_back(pane, std::string(text));
  }
  void PostCommand(int) override {}
  void SendCommand(int) override {}
  void DestroyMainWindow() override {}
};

}  // namespace dravik::test
