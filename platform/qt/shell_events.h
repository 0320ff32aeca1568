#pragma once

#include <functional>
#include <optional>

#include "platform/qt/window_events.h"
#include "shell/app.h"

namespace dravik {

// The window's events handed to the program's handlers, with its one App.
class ShellEvents : public WindowEvents {
 public:
  explicit ShellEvents(App& app) : app_(app) {}

  // Told whether cues can play (the Sound switch) once the settings are read, whenever the
  // switch changes, and `false` when the window goes.
  void FollowSoundSwitch(std::function<void(bool)> cuesCanPlay);

  bool Create() override;
  void Destroy() override;
  void Timer() override;
  void Paint() override;
  void Command(int commandId) override;
  void Close() override;
  void Key(int virtualKey, bool pressed) override;
  void Char(signed char character) override;
  void FocusLoss() override;

 private:
  void TellSoundSwitch(bool on);

  App& app_;
  std::function<void(bool)> cuesCanPlay_;
  std::optional<bool> toldSound_;
};

}  // namespace dravik
