#pragma once

#include <chrono>

#include "platform/win32/windows_api.h"

namespace dravik {

// Timer 1 on a window: a WM_TIMER on a fixed beat, none made up when late, with the system's
// clock asked for 1 ms while it runs (at its usual 15.6 ms a 50 ms timer would come every
// 62.5 ms and the game run slow). While its ticks would change nothing it can rest: the timer
// is killed and the fine clock given back, which the whole system gains from. Woken, it takes
// up the beat it kept: a first wait to the next beat, then the beat again.
class BeatTimer {
 public:
  BeatTimer(UINT_PTR id, UINT periodMs) : id_(id), periodMs_(periodMs) {}
  BeatTimer(const BeatTimer&) = delete;
  BeatTimer& operator=(const BeatTimer&) = delete;
  ~BeatTimer() { Stop(); }

  void SetWindow(HWND window) { window_ = window; }
  UINT_PTR id() const { return id_; }

  bool Start();
  void Stop();
  void Rest();
  void Wake();
  // Every WM_TIMER of this timer's id: true when it is a tick.
  bool OnTimer();

  // Started and not stopped, resting or not.
  bool started() const { return started_; }
  bool resting() const { return resting_; }
  bool holdsFineClock() const { return fineClock_; }

 private:
  void TakeFineClock();
  void ReleaseFineClock();
  long long MsSinceStart() const;

  const UINT_PTR id_;
  const UINT periodMs_;
  HWND window_ = nullptr;
  std::chrono::steady_clock::time_point start_;  // the beat falls on whole periods from it
  bool started_ = false;
  bool resting_ = false;
  bool waking_ = false;  // set for the wait to the first beat after a wake
  bool fineClock_ = false;
};

}  // namespace dravik
