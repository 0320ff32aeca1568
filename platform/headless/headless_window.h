#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/headless/call_log.h"
#include "platform/headless/headless_dialog.h"
#include "ports/main_window_port.h"

namespace dravik {

// The main window with no screen. It keeps the menu and pane state, queues posted commands
// until RunPosted, answers questions and dialogs from its script, and records every call.
class HeadlessWindow : public MainWindowPort {
 public:
  explicit HeadlessWindow(CallLog& log) : log_(&log) {}

  void CreatePane(Pane pane, std::string_view text) override;
  bool StartTimer() override;
  void StopTimer() override;
  bool AskYesNo(std::string_view text, std::string_view caption) override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  void RunDialog(std::string_view templateName, DialogProcedure procedure) override;
  void EnableMenuItem(int commandId, bool enabled) override;
  void CheckMenuItem(int commandId, bool checked) override;
  void SetPaneText(Pane pane, std::string_view text) override;
  void PostCommand(int commandId) override;
  void SendCommand(int commandId) override;
  void DestroyMainWindow() override;

  // --- the script ---
  bool timerAvailable = true;
  std::deque<bool> answers;    // Yes/No answers, used in order
  bool defaultAnswer = false;  // once the answers run out
  std::set<std::string, std::less<>> missingTemplates;
  // Its dialogs take and show names in any script, in UTF-8 (see HeadlessDialog).
  bool dialogsTakeAnyScript = false;
  // The next run of the named dialog follows this script (else: OK at once).
  void ScriptDialog(const std::string& templateName, DialogScript script);
  // Runs once inside every box and dialog while it is open, as the platform's modal loop
  // would deliver ticks and posted commands then. Boxes opened from inside it do not run it
  // again, so a hook that opens one cannot recurse.
  std::function<void()> whileModal;
  // Where posted and sent commands go (the program's command handler).
  std::function<void(int)> commandHandler;
  // The program's destruction handler, run inside DestroyMainWindow.
  std::function<void()> destroyHandler;
  // A long simulation turns this off, so that the dialogs run do not pile up without end.
  bool keepDialogs = true;

  // --- driving it ---
  // Runs the posted commands in order, those they post included, until none is left.
  void RunPosted();
  // Takes the posted commands out of the queue without running them.
  std::deque<int> TakePosted() { return std::exchange(posted_, {}); }

  // --- what happened ---
  bool IsEnabled(int commandId) const;  // items start enabled
  bool IsChecked(int commandId) const;  // and unchecked
  std::string PaneText(Pane pane) const;
  const std::deque<int>& posted() const { return posted_; }
  bool timerRunning() const { return timerRunning_; }
  bool destroyed() const { return destroyed_; }
  int openBoxes() const { return modalDepth_; }
  // Every dialog run so far (while keepDialogs), oldest first, with what its procedure did.
  const std::deque<HeadlessDialog>& dialogs() const { return dialogs_; }

 private:
  void RunWhileModal();
  void RunModal(HeadlessDialog& dialog, const DialogProcedure& procedure);

  CallLog* log_;
  std::map<int, bool> enabled_;
  std::map<int, bool> checked_;
  std::map<Pane, std::string> panes_;
  std::deque<int> posted_;
  std::map<std::string, std::deque<DialogScript>, std::less<>> dialogScripts_;
  std::deque<HeadlessDialog> dialogs_;
  bool timerRunning_ = false;
  bool destroyed_ = false;
  bool inHook_ = false;
  int modalDepth_ = 0;
};

const char* PaneName(Pane pane);

}  // namespace dravik
