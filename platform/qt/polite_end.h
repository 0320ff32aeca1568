#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace dravik {

// What the system sends a program it wants to end, as a logout or a closed terminal does:
// SIGTERM, SIGHUP and SIGINT, and the session manager's quit (a Quit event to the
// application). Each calls `end` once, from the event loop, which is to end the program as
// Exit does once its question is answered Yes: the settings saved, then the loop ended.
//
// The signal handler does nothing but write one byte to a pipe that the event loop watches.
// From the first signal on, the signals have their default effect again, so that a second
// one ends a program whose save hangs.
class PoliteEnd final : public QObject {
 public:
  explicit PoliteEnd(std::function<void()> end);
  ~PoliteEnd() override;
  PoliteEnd(const PoliteEnd&) = delete;
  PoliteEnd& operator=(const PoliteEnd&) = delete;

  // Whether the program is ending because the system asked it to.
  bool asked() const { return asked_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void End();

  std::function<void()> end_;
  std::unique_ptr<QSocketNotifier> signalled_;
  bool asked_ = false;
};

}  // namespace dravik
