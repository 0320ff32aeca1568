#pragma once

#include <string_view>

#include "ports/dialog_port.h"
#include "ports/message_icon.h"

namespace dravik {

enum class Pane { Status, Score };

// The main window as the program's rules use it. Every box and dialog is modal, and while one
// is open the window keeps receiving its timer ticks and posted commands.
class MainWindowPort {
 public:
  virtual ~MainWindowPort() = default;

  // Made during the window's creation.
  virtual void CreatePane(Pane pane, std::string_view text) = 0;
  // Timer 1: a tick every 50 ms, none made up when late. False when no timer can be had.
  virtual bool StartTimer() = 0;
  virtual void StopTimer() = 0;

  // A Yes/No question with the question icon; true for Yes only.
  virtual bool AskYesNo(std::string_view text, std::string_view caption) = 0;
  // A box with an OK button, owned by the main window.
  virtual void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
  // The same for a text in UTF-8 that names files, whose names keep every letter (Lukasz with
  // its stroke, a Chinese folder) where the window can show them.
  virtual void ShowMessageNamingFiles(std::string_view utf8, std::string_view caption,
                                      MessageIcon icon) {
    ShowMessage(utf8, caption, icon);
  }
  // Runs the dialog of the named template until its procedure ends it. A template that
  // cannot be found returns at once.
  virtual void RunDialog(std::string_view templateName, DialogProcedure procedure) = 0;

  virtual void EnableMenuItem(int commandId, bool enabled) = 0;
  virtual void CheckMenuItem(int commandId, bool checked) = 0;
  virtual void SetPaneText(Pane pane, std::string_view text) = 0;

  // Queued: runs after the current event, in the order posted.
  virtual void PostCommand(int commandId) = 0;
  // Runs the command now and returns when it has been handled.
  virtual void SendCommand(int commandId) = 0;
  // Runs the destruction sequence before it returns, then ends the program's event loop.
  virtual void DestroyMainWindow() = 0;
};

}  // namespace dravik
