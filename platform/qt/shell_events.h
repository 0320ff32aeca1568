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
  // switch changes, and `false` when the window goes, after which it is told nothing more.
  void FollowSoundSwitch(std::function<void(bool)> cuesCanPlay);
  // Told after every handler whether the ticks matter now (see TicksChangeNothing), so that
  // the timer can rest while they do not.
  void FollowTicksMatter(std::function<void(bool)> ticksMatter);
  // Something of the program's own done to the App outside a window event (a recording
  // watched from the command line), followed as the handlers are.
  void Run(const std::function<void(App&)>& work);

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
  void TellTicksMatter();

  App& app_;
  std::function<void(bool)> cuesCanPlay_;
  std::optional<bool> toldSound_;
  std::function<void(bool)> ticksMatter_;
};

}  // namespace dravik
