#pragma once

#include "platform/qt/window_events.h"
#include "shell/app.h"

namespace dravik {

// The window's events handed to the program's handlers, with its one App.
class ShellEvents : public WindowEvents {
 public:
  explicit ShellEvents(App& app) : app_(app) {}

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
  App& app_;
};

}  // namespace dravik
