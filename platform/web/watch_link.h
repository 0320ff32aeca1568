#pragma once

#include <optional>
#include <string>

#include "platform/web/page.h"
#include "replay/recording.h"
#include "platform/web/web_texts.h"
#include "shell/app.h"
#include "sim/verify.h"

namespace dravik {

// A game brought by a link (index.html#watch=...) or opened from a file, being watched in the
// page. Its verdict is decided as dravik-sim --verify decides it, by a headless replay of the
// same file; the page shows it once the watched replay has ended, until the next game or
// replay begins.
class WatchedLink {
 public:
  // The verdict is said in the language shown.
  explicit WatchedLink(const WebTexts& shown) : shown_(shown) {}

  // Starts watching the link's game; a link that holds none is said in a box, and the page's
  // address lets go of it.
  void Start(App& app, const page::WatchLink& link);
  // Starts watching a recording opened from a file; one that cannot be watched is said in a
  // box, under the file's name.
  void Start(App& app, const page::OpenedFile& file);
  // After each tick: once the replay has ended, the verdict goes to the page, once.
  void AfterTick(const App& app);
  // The language shown has changed: a verdict on the page is said again in the new one.
  void SayAgain() const;

 private:
  void Watch(App& app, Recording recording);
  void ShowVerdict();
  std::string VerdictText() const;

  const WebTexts& shown_;
  std::optional<Verdict> verdict_;
  bool watching_ = false;
  bool verdictShown_ = false;
};

}  // namespace dravik
