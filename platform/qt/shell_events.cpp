#include "platform/qt/shell_events.h"

#include "shell/commands.h"
#include "shell/keyboard.h"
#include "shell/main_window.h"

namespace dravik {

bool ShellEvents::Create() {
  return HandleCreate(app_);
}
void ShellEvents::Destroy() {
  HandleDestroy(app_);
}
void ShellEvents::Timer() {
  HandleTimer(app_);
}
void ShellEvents::Paint() {
  HandlePaint(app_);
}
void ShellEvents::Command(int commandId) {
  HandleCommand(app_, commandId);
}
void ShellEvents::Close() {
  HandleClose(app_);
}
void ShellEvents::Key(int virtualKey, bool pressed) {
  HandleKey(app_, virtualKey, pressed);
}
void ShellEvents::Char(signed char character) {
  HandleChar(app_, character);
}
void ShellEvents::FocusLoss() {
  HandleFocusLoss(app_);
}

}  // namespace dravik
