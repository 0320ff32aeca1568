#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace dravik {

// Timer 1: a tick on a fixed beat, none made up when late. While its ticks would change
// nothing it can rest, and then it does not wake the program at all; woken, it takes up the
// beat it kept, so the next tick falls just when it would have had it never rested.
class BeatTimer {
 public:
  BeatTimer(int periodMs, std::function<void()> tick);

  void Start();
  void Stop();
  // Started and not stopped, resting or not.
  bool started() const { return started_; }
  bool resting() const { return resting_; }
  void Rest();
  void Wake();

  // The timer that beats while the timer is awake.
  const QTimer& beat() const { return beat_; }

 private:
  void WakeOnBeat();

  std::function<void()> tick_;
  QTimer beat_;
  QTimer wake_;               // once, at the first beat after a wake
  QElapsedTimer sinceStart_;  // the beat falls on whole periods of it
  bool started_ = false;
  bool resting_ = false;
};

}  // namespace dravik
