/*
 * Stands in for a window's event handler in tests: each event is appended to one log in order of
 * arrival, and then handed to its hook if there is one and it is set. Because the entry comes
 * first, a hook that reads the log finds its own event there. Nothing here empties the log, so a
 * test that wants only later events clears it itself.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/window_events.h"

namespace dravik::testing {

// Window events written down as text ("key 37 down", "char 110", "command 100", ...), with
// hooks for the ones a test wants to act on.
class RecordingEvents : public WindowEvents {
 public:
  // Read after onCreate has run, so the hook can still change what Create returns.
  bool createResult = true;
  std::function<void()> onCreate;
  std::function<void()> onPaint;
  std::function<void(int)> onCommand;
  std::vector<std::string> log;

  bool Create() override {
    log.push_back("create");
    if (onCreate) {
      onCreate();
    }
    return createResult;
  }
  void Destroy() override { log.push_back("destroy"); }
  void Timer() override { log.push_back("timer"); }
  void Paint() override {
    log.push_back("paint");
    if (onPaint) {
      onPaint();
    }
  }
  void Command(int commandId) override {
    log.push_back("command " + std::to_string(commandId));
    if (onCommand) {
      onCommand(commandId);
    }
  }
  void Close() override { log.push_back("close"); }
  void Key(int virtualKey, bool pressed) override {
    log.push_back("key " + std::to_string(virtualKey) + (pressed ? " down" : " up"));
  }
  void Char(signed char character) override {
    // Through unsigned char, so that a character of -23 is logged as "char 233".
    log.push_back("char " +
                  std::to_string(static_cast<int>(static_cast<unsigned char>(character))));
  }
  void FocusLoss() override { log.push_back("focus loss"); }

  // The entries that start with `prefix`, in order.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& entry : log) {
      // Searching backwards from position 0 can match only at the start; an empty prefix matches
      // every entry.
      if (entry.rfind(prefix, 0) == 0) {
        found.push_back(entry);
      }
    }
    return found;
  }
};

}  // namespace dravik::testing
