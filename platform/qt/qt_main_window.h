#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/beat_timer.h"
#include "platform/qt/client_area.h"
#include "platform/qt/held_keys.h"
#include "platform/qt/qt_own_texts.h"
#include "platform/qt/shown_texts.h"
#include "platform/qt/stage.h"
#include "platform/qt/text_pane.h"
#include "platform/qt/window_events.h"
#include "ports/main_window_port.h"

class QAction;

namespace dravik {

// The program's one window: title, icon and cursor, the menu bar, the client area with its
// two panes, timer 1, and the message boxes and dialogs it owns. It hands every event on to
// the program's handlers (WindowEvents) and carries out what they ask of a main window.
class QtMainWindow : public QMainWindow, public MainWindowPort {
 public:
  static constexpr int kTimerPeriodMs = 50;

  QtMainWindow();
  ~QtMainWindow() override;

  void SetEvents(WindowEvents& events) { events_ = &events; }
  // What DestroyMainWindow does once the window is gone: end the event loop, by default.
  void SetQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }
  // What runs right after the destruction handler, once: the window's own settings are kept.
  void SetDestroyedHandler(std::function<void()> destroyed) { destroyed_ = std::move(destroyed); }

  // The creation handler; on failure the destruction handler runs too and the result is false.
  bool Create();
  // Centred on the primary screen; may start partly off a screen smaller than the window.
  void ShowCentred();

  // One tick of timer 1, as the timer runs it.
  void Tick();

  // The zoom of the client area in the window, 1 and up. The player's choice is kept whole
  // (SetZoom); what is shown is at most the largest zoom that fits the screen.
  int zoom() const { return windowedZoom_; }
  void SetZoom(int zoom);
  // The zoom stored by an earlier run, or none on a first start, which picks one to fit.
  void RestoreZoom(std::optional<int> stored);
  // The zoom the player chose, in this run or an earlier one; none until then.
  std::optional<int> chosenZoom() const { return chosenZoom_; }
  int LargestZoom() const;
  // Full screen: the client area at the largest whole zoom that fits, centred on black.
  void ToggleFullScreen();
  bool inFullScreen() const { return stage_->fillsScreen(); }

  // The language the window's texts are shown in: menus, panes, boxes and dialogs, at once.
  // A language written from right to left mirrors them; the playfield keeps its direction.
  void SetLanguage(std::string_view language);
  const ShownTexts& shown() const { return shown_; }
  // The player's choice in the Language menu: a language, or "" for the system's.
  void SetLanguageChosenHandler(std::function<void(std::string_view)> chosen) {
    languageChosen_ = std::move(chosen);
  }
  // Which item of the Language menu carries the check mark: a language, or "" for the system's.
  void ShowLanguageChoice(std::string_view chosen);

  ClientArea& client() { return *client_; }
  bool destroyed() const { return !alive_; }
  QAction* MenuAction(int commandId) const;
  QLabel* PaneLabel(Pane pane) const { return panes_[PaneIndex(pane)]; }
  const BeatTimer& timer() const { return timer_; }
  // While the ticks would change nothing, the timer may rest; see BeatTimer.
  void LetTimerRest(bool rest);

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

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  static std::size_t PaneIndex(Pane pane) { return pane == Pane::Status ? 0 : 1; }
  void BuildMenuBar();
  QMenu* BuildLanguageMenu(QMenu* parent);
  void ShowTexts();
  void DescribePlayfield();
  void SetUpLooks();
  void OnMenuItem(int commandId);
  void OnKey(QKeyEvent& event);
  bool OnDisplayKey(const QKeyEvent& event);
  void LoseFocus();
  void RunTick();
  std::unique_ptr<QTimer> TickWhileModal();
  QSize AroundClientArea() const;
  QSize AvailableRoom() const;
  void ShowZoom(int zoom);
  void RepaintWhenSettled();
  void EnterFullScreen();
  void LeaveFullScreen();

  Stage* stage_;
  ClientArea* client_;
  int windowedZoom_ = 1;
  std::optional<int> chosenZoom_;
  QRect windowedGeometry_;             // where the window stood before full screen
  bool escapeLeftFullScreen_ = false;  // its release is still to come
  BeatTimer timer_{kTimerPeriodMs, [this] { RunTick(); }};
  // Every text of the menus as the program has it, for showing again in another language.
  struct MenuText {
    QAction* action;
    std::string_view context;
    std::string_view english;
  };
  ShownTexts shown_;
  QtOwnTexts qtOwnTexts_;
  std::vector<MenuText> menuTexts_;
  std::array<std::string, 2> paneTexts_;  // as the program last set them
  QMenu* languageMenu_ = nullptr;
  std::string languageChoice_;
  std::function<void(std::string_view)> languageChosen_;
  std::map<int, QAction*> actions_;
  std::map<int, bool> checked_;  // the check marks as the program set them
  std::array<TextPane*, 2> panes_{};
  WindowEvents* events_ = nullptr;
  std::function<void()> quit_;
  std::function<void()> destroyed_;
  bool alive_ = true;
  bool active_ = false;  // has the keyboard focus: a loss of it is reported once
  bool repaintQueued_ = false;
  int ticksRunning_ = 0;  // ticks under way: more than one while a box opened by a tick is open
  HeldKeys heldKeys_;     // made after client_, the playfield it watches
};

}  // namespace dravik
