#pragma once

#include <optional>
#include <string>

#include "shell/app.h"

namespace dravik {

// A game brought by a link (index.html#watch=...), being watched in the page. Its verdict
// is decided as dravik-sim --verify decides it, by a headless replay of the same file; the
// page shows it once the watched replay has ended.
class WatchedLink {
 public:
  // Starts watching the link's game; a link that holds none is said in a box.
  void Start(App& app, const std::string& bytes);
  // After each tick: once the replay has ended, the verdict goes to the page, once.
  void AfterTick(const App& app);

 private:
  std::optional<std::string> verdictText_;
  bool watching_ = false;
};

}  // namespace dravik
