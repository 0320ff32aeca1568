/*
 * Stands in for the main window by logging the port's calls and keeping their effects in maps,
 * flags and queues that can be read back. Boxes and dialogs finish within the call that opens
 * them: they raise modalDepth_, give whileModal its chance to run, and lower the depth again. A
 * sent command reaches commandHandler at once, while a posted one waits in posted_ for RunPosted,
 * which stops for good once the window is destroyed.
 */
#include "platform/headless/headless_window.h"

#include <utility>

namespace dravik {

const char* PaneName(Pane pane) {
  return pane == Pane::Status ? "Status" : "Score";
}

void HeadlessWindow::CreatePane(Pane pane, std::string_view text) {
  log_->Add(std::string("CreatePane ") + PaneName(pane) + " " + Quoted(text));
  panes_[pane] = std::string(text);
}

bool HeadlessWindow::StartTimer() {
  log_->Add(timerAvailable ? "StartTimer" : "StartTimer -> failed");
  // Only the flag changes, as no ticks are made here. A failed start also clears the flag of a
  // timer that was running.
  timerRunning_ = timerAvailable;
  return timerAvailable;
}

void HeadlessWindow::StopTimer() {
  log_->Add("StopTimer");
  timerRunning_ = false;
}

// inHook_ is shared by all boxes, so one opened from the hook still logs and counts in modalDepth_
// but skips the hook.
void HeadlessWindow::RunWhileModal() {
  if (!whileModal || inHook_) {
    return;
  }
  inHook_ = true;
  whileModal();
  inHook_ = false;
}

bool HeadlessWindow::AskYesNo(std::string_view text, std::string_view caption) {
  bool yes = defaultAnswer;
  // The answer is taken before the hook runs, so a question asked inside the hook gets the next
  // one: with Yes, No queued, the outer question gets Yes and the inner No.
  if (!answers.empty()) {
    yes = answers.front();
    answers.pop_front();
  }
  log_->Add("AskYesNo " + Quoted(text) + " " + Quoted(caption) + (yes ? " -> Yes" : " -> No"));
  ++modalDepth_;
  RunWhileModal();
  --modalDepth_;
  return yes;
}

void HeadlessWindow::ShowMessage(std::string_view text, std::string_view caption,
                                 MessageIcon icon) {
  log_->Add("ShowMessage " + Quoted(text) + " " + Quoted(caption) + " " + IconName(icon));
  ++modalDepth_;
  RunWhileModal();
  --modalDepth_;
}

void HeadlessWindow::ScriptDialog(const std::string& templateName, DialogScript script) {
  dialogScripts_[templateName].push_back(std::move(script));
}

void HeadlessWindow::RunDialog(std::string_view templateName, DialogProcedure procedure) {
  // Returning here leaves any script queued for this name to a later run.
  if (missingTemplates.contains(templateName)) {
    log_->Add("RunDialog " + std::string(templateName) + " -> no template");
    return;
  }
  log_->Add("RunDialog " + std::string(templateName));
  DialogScript script;
  if (auto found = dialogScripts_.find(templateName);
      found != dialogScripts_.end() && !found->second.empty()) {
    script = std::move(found->second.front());
    // The script leaves the queue before the dialog runs, so a dialog of the same name opened from
    // inside it takes the next script.
    found->second.pop_front();
  }
  if (!keepDialogs) {
    // This dialog lives only for the call and does not appear in dialogs().
    HeadlessDialog dialog(std::string(templateName), std::move(script), *log_,
                          dialogsTakeAnyScript);
    RunModal(dialog, procedure);
    return;
  }
  // A deque keeps every dialog in place while a dialog opened from inside this one is added.
  RunModal(dialogs_.emplace_back(std::string(templateName), std::move(script), *log_,
                                 dialogsTakeAnyScript),
           procedure);
}

void HeadlessWindow::RunModal(HeadlessDialog& dialog, const DialogProcedure& procedure) {
  ++modalDepth_;
  dialog.Run(procedure, [this] { RunWhileModal(); });
  --modalDepth_;
}

void HeadlessWindow::EnableMenuItem(int commandId, bool enabled) {
  log_->Add("EnableMenuItem " + std::to_string(commandId) + (enabled ? " enabled" : " grayed"));
  enabled_[commandId] = enabled;
}

void HeadlessWindow::CheckMenuItem(int commandId, bool checked) {
  log_->Add("CheckMenuItem " + std::to_string(commandId) + (checked ? " checked" : " unchecked"));
  checked_[commandId] = checked;
}

void HeadlessWindow::SetPaneText(Pane pane, std::string_view text) {
  log_->Add(std::string("SetPaneText ") + PaneName(pane) + " " + Quoted(text));
  panes_[pane] = std::string(text);
}

void HeadlessWindow::PostCommand(int commandId) {
  log_->Add("PostCommand " + std::to_string(commandId));
  posted_.push_back(commandId);
}

void HeadlessWindow::SendCommand(int commandId) {
  log_->Add("SendCommand " + std::to_string(commandId));
  if (commandHandler) {
    commandHandler(commandId);
  }
}

void HeadlessWindow::DestroyMainWindow() {
  // A window is destroyed once; the handle is gone afterwards.
  if (destroyed_) {
    return;
  }
  log_->Add("DestroyMainWindow");
  // Set before the handler runs, so a handler that destroys the window again returns at once
  // instead of recursing.
  destroyed_ = true;
  if (destroyHandler) {
    destroyHandler();
  }
  // Cleared after the handler, so commands it posted are dropped too.
  posted_.clear();
}

void HeadlessWindow::RunPosted() {
  // Both conditions are tested afresh each round, because a handler may post more commands or
  // destroy the window.
  while (!posted_.empty() && !destroyed_) {
    const int commandId = posted_.front();
    // Removed before the handler is called, so a nested RunPosted cannot run the same command
    // twice.
    posted_.pop_front();
    log_->Add("RunPosted " + std::to_string(commandId));
    if (commandHandler) {
      commandHandler(commandId);
    }
  }
}

bool HeadlessWindow::IsEnabled(int commandId) const {
  auto found = enabled_.find(commandId);
  return found == enabled_.end() || found->second;
}

bool HeadlessWindow::IsChecked(int commandId) const {
  auto found = checked_.find(commandId);
  return found != checked_.end() && found->second;
}

std::string HeadlessWindow::PaneText(Pane pane) const {
  auto found = panes_.find(pane);
  return found == panes_.end() ? std::string() : found->second;
}

}  // namespace dravik
