#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/beat_timer.h"
#include "platform/win32/drawn_resources.h"
#include "platform/win32/gamepad_bridge.h"
#include "platform/win32/modal_windows.h"
#include "platform/win32/shown_texts.h"
#include "platform/win32/win32_canvas.h"
#include "platform/win32/windows_api.h"
#include "ports/main_window_port.h"
#include "shell/app.h"

namespace dravik {

// The program's one window: its class, title, icon and cursor, the menu bar from the menu
// table, the client area with its two panes, timer 1, and the boxes and dialogs it owns. Its
// window procedure hands every message on to the program's handlers and carries out what they
// ask of a main window.
class Win32MainWindow final : public MainWindowPort {
 public:
  static constexpr UINT_PTR kTimerId = 1;
  static constexpr UINT kTimerPeriodMs = 50;
  static constexpr UINT_PTR kGamepadTimerId = 2;

  explicit Win32MainWindow(const DrawnResources& pictures);
  Win32MainWindow(const Win32MainWindow&) = delete;
  Win32MainWindow& operator=(const Win32MainWindow&) = delete;
  ~Win32MainWindow() override;

  // The handlers the window runs; set before Create.
  void SetApp(App& app) { app_ = &app; }
  // What runs right after the destruction handler: the window's own settings are kept.
  void SetDestroyedHandler(std::function<void()> destroyed) { destroyed_ = std::move(destroyed); }

  // Makes and shows the window, centred, at the stored zoom (on a first start the largest
  // at which the whole window fits the work area). False when it could not be made; the
  // destruction handler has run then.
  bool Create(std::optional<int> storedZoom);
  // The game can also be played from these controllers, from now on.
  void UseGamepads(GamepadPort& pads);
  // Work done to the program outside a window event (a recording watched from the command
  // line), told to the timer afterwards as a handler is.
  void Run(const std::function<void(App&)>& work);
  HWND handle() const { return window_; }
  Win32Canvas& canvas() { return canvas_; }
  std::optional<int> chosenZoom() const { return chosenZoom_; }
  int zoom() const { return zoom_; }

  // The language the window's texts are shown in: menus, panes, boxes and the next dialog, at
  // once. A language written from right to left mirrors them; the playfield keeps its direction.
  void SetLanguage(std::string_view language);
  const ShownTexts& shown() const { return shown_; }
  // The player's choice in the Language menu: a language, or "" for the system's.
  void SetLanguageChosenHandler(std::function<void(std::string_view)> chosen) {
    languageChosen_ = std::move(chosen);
  }
  // Which item of the Language menu carries the check mark: a language, or "" for the system's.
  void ShowLanguageChoice(std::string_view chosen);

  bool fullScreen() const { return fullScreen_; }
  const BeatTimer& timer() const { return timer_; }

  void CreatePane(Pane pane, std::string_view text) override;
  bool StartTimer() override;
  void StopTimer() override;
  bool AskYesNo(std::string_view text, std::string_view caption) override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  void ShowMessageNamingFiles(std::string_view utf8, std::string_view caption,
                              MessageIcon icon) override;
  void RunDialog(std::string_view templateName, DialogProcedure procedure) override;
  void EnableMenuItem(int commandId, bool enabled) override;
  void CheckMenuItem(int commandId, bool checked) override;
  void SetPaneText(Pane pane, std::string_view text) override;
  void PostCommand(int commandId) override;
  void SendCommand(int commandId) override;
  void DestroyMainWindow() override;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  HMENU BuildMenuBar();
  void AddMenuItem(HMENU menu, UINT flags, UINT_PTR item, std::string_view context,
                   std::string_view english);
  HMENU BuildLanguageMenu();
  void ShowTexts();
  void FillZoomMenu(HMENU menu);
  bool OnWindowKey(WPARAM key, bool pressed);
  void OnCommand(int commandId);
  void OnKeyboardChar(WPARAM character);
  void LoseFocus();
  // After every handler: the timer rests while its ticks would change nothing.
  void TellTicksMatter();
  int LargestZoom() const;
  void SetZoom(int zoom);
  void ShowZoom(int zoom);
  void KeepClientSize();
  void ToggleFullScreen();
  void LayOut();
  void PlacePanes();

  const DrawnResources& pictures_;
  App* app_ = nullptr;
  HWND window_ = nullptr;
  HMENU menu_ = nullptr;
  HMENU zoomMenu_ = nullptr;
  HMENU languageMenu_ = nullptr;
  // Every text of the menus as the program has it, for showing again in another language.
  struct MenuText {
    HMENU menu;
    UINT position;
    std::string_view context;
    std::string_view english;
  };
  std::vector<MenuText> menuTexts_;
  ShownTexts shown_;
  std::string languageChoice_;
  std::function<void(std::string_view)> languageChosen_;
  std::array<std::string, 2> paneTexts_;  // as the program last set them
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  HCURSOR cursor_ = nullptr;
  HFONT paneFont_ = nullptr;
  Win32Canvas canvas_;
  ModalWindows modals_;
  std::array<HWND, 2> panes_{};
  std::function<void()> destroyed_;
  std::unique_ptr<GamepadBridge> gamepads_;
  BeatTimer timer_{kTimerId, kTimerPeriodMs};
  bool inMenu_ = false;
  int zoom_ = 1;
  std::optional<int> chosenZoom_;
  bool fullScreen_ = false;
  WINDOWPLACEMENT windowed_{};  // where the window stood before full screen
  bool escapeLeftFullScreen_ = false;
  bool alive_ = false;
  bool destroying_ = false;
  bool active_ = false;
};

}  // namespace dravik
