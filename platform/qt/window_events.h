#pragma once

namespace dravik {

// What the main window hands on to the program: one call per window message it handles,
// one at a time, on the window's thread.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual bool Create() = 0;
  virtual void Destroy() = 0;
  virtual void Timer() = 0;
  virtual void Paint() = 0;
  virtual void Command(int commandId) = 0;
  virtual void Close() = 0;
  virtual void Key(int virtualKey, bool pressed) = 0;
  virtual void Char(signed char character) = 0;
  virtual void FocusLoss() = 0;
};

}  // namespace dravik
