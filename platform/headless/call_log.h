#pragma once

#include <string>
#include <utility>
#include <vector>

namespace dravik {

// The calls made to the headless stand-ins, one readable line each, in the order made. Ports
// that share one log show the order across seams (music stopped before the settings saved).
struct CallLog {
  std::vector<std::string> lines;
  // A long simulation turns recording off, so that the log does not grow without end.
  bool recording = true;

  void Add(std::string line) {
    if (recording) {
      lines.push_back(std::move(line));
    }
  }
  void Clear() { lines.clear(); }
};

}  // namespace dravik
