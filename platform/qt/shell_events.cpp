/*
 * Passes each window event to the shell's handler with the one App, then reports what may have
 * changed to two followers: whether cues can play, and whether the ticks matter. The sound
 * follower hears only changes, the tick follower hears the answer each time. Painting reports
 * nothing, and destruction reports only the sound.
 */
#include "platform/qt/shell_events.h"

#include "shell/commands.h"
#include "shell/keyboard.h"
#include "shell/main_window.h"

namespace dravik {

void ShellEvents::FollowSoundSwitch(std::function<void(bool)> cuesCanPlay) {
  cuesCanPlay_ = std::move(cuesCanPlay);
  // With the last value forgotten, the next report reaches the new follower even if the switch has
  // not moved.
  toldSound_.reset();
}
void ShellEvents::TellSoundSwitch(bool on) {
  // An empty toldSound_ equals neither true nor false, so the first report passes; on, on, off
  // makes two calls.
  if (cuesCanPlay_ && toldSound_ != on) {
    toldSound_ = on;
    cuesCanPlay_(on);
  }
}
void ShellEvents::FollowTicksMatter(std::function<void(bool)> ticksMatter) {
  ticksMatter_ = std::move(ticksMatter);
  TellTicksMatter();
}
void ShellEvents::TellTicksMatter() {
  if (ticksMatter_) {
    ticksMatter_(!TicksChangeNothing(app_));
  }
}
void ShellEvents::Run(const std::function<void(App&)>& work) {
  work(app_);
  TellTicksMatter();
}

bool ShellEvents::Create() {
  const bool created = HandleCreate(app_);
  if (app_.settingsLoaded) {
    TellSoundSwitch(app_.switches.soundOn != 0);
  }
  TellTicksMatter();
  return created;
}
void ShellEvents::Destroy() {
  HandleDestroy(app_);
  // Has to come before the follower is cleared below, or it would never hear this last false.
  TellSoundSwitch(false);
  // The command that ended the program (Exit, F4) returns here afterwards: the switch it
  // leaves on must not open the device again while the program quits.
  cuesCanPlay_ = nullptr;
}
void ShellEvents::Timer() {
  HandleTimer(app_);
  TellTicksMatter();
}
void ShellEvents::Paint() {
  HandlePaint(app_);
}
void ShellEvents::Command(int commandId) {
  HandleCommand(app_, commandId);
  TellSoundSwitch(app_.switches.soundOn != 0);
  TellTicksMatter();
}
void ShellEvents::Close() {
  HandleClose(app_);
  TellTicksMatter();
}
void ShellEvents::Key(int virtualKey, bool pressed) {
  HandleKey(app_, virtualKey, pressed);
  TellTicksMatter();
}
void ShellEvents::Char(signed char character) {
  HandleChar(app_, character);
  TellTicksMatter();
}
void ShellEvents::FocusLoss() {
  HandleFocusLoss(app_);
  TellTicksMatter();
}

}  // namespace dravik
