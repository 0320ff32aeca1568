#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ports/canvas_port.h"
#include "ports/main_window_port.h"

namespace dravik {

// A canvas that only holds the playfield's bitmap and records nothing, for programs that draw
// into memory (benchmarks, the frame renderer) and must not measure or keep a call log.
class QuietCanvas : public CanvasPort {
 public:
  Bitmap window{320, 320};

  Bitmap& GetDC() override { return window; }
  void ReleaseDC() override {}
  Bitmap& BeginPaint() override { return window; }
  void EndPaint() override {}
  void DrawEdge(const Rect&, EdgeKind) override {}
  std::optional<Bitmap> CreateCompatibleBitmap(int width, int height) override {
    return Bitmap(width, height);
  }
};

// A main window that does nothing: questions are answered No, dialogs return at once. Boxes
// go to onMessage when one is given, so a tool can still report them.
class QuietWindow : public MainWindowPort {
 public:
  std::function<void(std::string_view text)> onMessage;

  void CreatePane(Pane, std::string_view) override {}
  bool StartTimer() override { return true; }
  void StopTimer() override {}
  bool AskYesNo(std::string_view, std::string_view) override { return false; }
  void ShowMessage(std::string_view text, std::string_view, MessageIcon) override {
    if (onMessage) {
      onMessage(text);
    }
  }
  void RunDialog(std::string_view, DialogProcedure) override {}
  void EnableMenuItem(int, bool) override {}
  void CheckMenuItem(int, bool) override {}
  void SetPaneText(Pane, std::string_view) override {}
  void PostCommand(int) override {}
  void SendCommand(int) override {}
  void DestroyMainWindow() override {}
};

}  // namespace dravik
