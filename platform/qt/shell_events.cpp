#include "platform/qt/shell_events.h"

#include "shell/commands.h"
#include "shell/keyboard.h"
#include "shell/main_window.h"

namespace dravik {

void ShellEvents::FollowSoundSwitch(std::function<void(bool)> cuesCanPlay) {
  cuesCanPlay_ = std::move(cuesCanPlay);
  toldSound_.reset();
}
void ShellEvents::TellSoundSwitch(bool on) {
  if (cuesCanPlay_ && toldSound_ != on) {
    toldSound_ = on;
    cuesCanPlay_(on);
  }
}
bool ShellEvents::Create() {
  const bool created = HandleCreate(app_);
  if (app_.settingsLoaded) {
    TellSoundSwitch(app_.switches.soundOn != 0);
  }
  return created;
}
void ShellEvents::Destroy() {
  HandleDestroy(app_);
  TellSoundSwitch(false);
}
void ShellEvents::Timer() {
  HandleTimer(app_);
}
void ShellEvents::Paint() {
  HandlePaint(app_);
}
void ShellEvents::Command(int commandId) {
  HandleCommand(app_, commandId);
  TellSoundSwitch(app_.switches.soundOn != 0);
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
