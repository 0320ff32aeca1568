#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/page.h"
#include "platform/web/web_texts.h"
#include "ports/main_window_port.h"
#include "shell/app.h"

namespace dravik {

// The main window on the page: the menu bar and panes of HTML, the timer, and the one loop
// that hands the page's events to the program. Every modal box and dialog runs the same loop
// until it is answered, as a nested message loop does, so the ticks go on under them. While a
// tick would change nothing the timer rests, and the loop waits for the page's next event
// alone: the page is not woken 20 times a second for nothing. In play, with no box open, the
// page's timer runs each tick itself while the loop waits (TickInWait), so the loop resumes
// only for the page's events and for the ticks that may open a box or store.
class WebMainWindow : public MainWindowPort {
 public:
  // 20 ticks a second.
  static constexpr double kTickPeriodMs = 50.0;

  void Attach(App& app) { app_ = &app; }
  // The menu bar, then the program's own start; false when the program could not start.
  bool Create();
  // Hands the page's events on until the window is destroyed.
  void Run();
  // The same until this is true, or the window is destroyed.
  void RunUntil(const std::function<bool()>& finished);

  // While the loop waits with ticks that can run in the wait, the page runs each one through
  // this: the time to the next tick, or a negative time once the loop must resume.
  double TickInWait();

  bool destroyed() const { return !alive_; }
  std::optional<int> chosenZoom() const { return chosenZoom_; }
  // The vibration at a crash, when the player turned it on or off during this visit.
  std::optional<bool> chosenVibration() const { return chosenVibration_; }
  void RestoreZoom(std::optional<int> stored);
  // The language shown, at once: the menu bar, the panes, the page's own texts and the next
  // box. chosen is what the Language menu shows checked ("" for the system's language).
  void SetLanguage(std::string_view language, std::string_view chosen);
  const WebTexts& shown() const { return shown_; }
  // Called with the code the player chose in the Language menu ("" for the system's).
  void SetLanguageChosenHandler(std::function<void(std::string_view)> handler) {
    languageChosen_ = std::move(handler);
  }
  // Called once the window is gone, before the page shows its closed state.
  void SetDestroyedHandler(std::function<void()> handler) { destroyed_ = std::move(handler); }
  // Called when the tab is hidden or left, which may be the last the program hears of it.
  void SetLeavingHandler(std::function<void()> handler) { leaving_ = std::move(handler); }
  // Called after every tick.
  void SetAfterTick(std::function<void()> handler) { afterTick_ = std::move(handler); }
  // Called at the end of every turn of the loop; outermost: of the program's own loop, not
  // of a box's or a dialog's.
  void SetAfterTurn(std::function<void(bool outermost)> handler) {
    afterTurn_ = std::move(handler);
  }
  // The page's events that are not the window's own (a file to watch, another tab's save).
  void SetPageEventHandler(std::function<void(const page::Event&)> handler) {
    pageEvent_ = std::move(handler);
  }
  // Answers of modals arrive here; the modal with this number takes them.
  void SetModalAnswerHandler(std::function<void(int modal, int answer)> handler) {
    modalAnswer_ = std::move(handler);
  }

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
  void ShowBackgroundFirst();
  void RunModal(const std::function<void()>& run);
  void ShowPaneText(Pane pane);
  void OnLanguageItem(int item);
  void HandlePageEvents();
  void RunDueTick();
  bool TicksCanRunInWait() const;
  void LetTimerRest(bool rest);
  double MillisecondsToNextTick() const;

  App* app_ = nullptr;
  bool alive_ = true;
  bool active_ = true;
  int openModals_ = 0;
  bool timerRunning_ = false;
  bool timerResting_ = false;  // running, but its ticks would change nothing
  double nextTick_ = 0;
  std::deque<int> postedCommands_;
  std::optional<int> chosenZoom_;
  std::optional<bool> chosenVibration_;
  WebTexts shown_;
  std::string languageChoice_;
  std::vector<std::string> pageTexts_;
  bool menuBuilt_ = false;
  std::array<std::string, 2> paneTexts_;  // in English, as the program set them
  std::array<bool, 2> paneShown_{};
  std::function<void(std::string_view)> languageChosen_;
  std::function<void()> destroyed_;
  std::function<void()> leaving_;
  std::function<void()> afterTick_;
  std::function<void(bool)> afterTurn_;
  std::function<void(const page::Event&)> pageEvent_;
  int loopsRunning_ = 0;  // the program's own loop, and one for each box or dialog open
  std::function<void(int, int)> modalAnswer_;
};

}  // namespace dravik
