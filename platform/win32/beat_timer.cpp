/*
 * Keeps a window timer on a beat counted from start_. Rest kills the timer but leaves start_
 * alone, so Wake can find the next beat, and OnTimer puts the full period back after that first
 * wait.
 */
#include "platform/win32/beat_timer.h"

#include "shell/main_window.h"

namespace dravik {

bool BeatTimer::Start() {
  if (window_ == nullptr || ::SetTimer(window_, id_, periodMs_, nullptr) == 0) {
    return false;
  }
  started_ = true;
  resting_ = false;
  waking_ = false;
  start_ = std::chrono::steady_clock::now();
  TakeFineClock();
  return true;
}

void BeatTimer::Stop() {
  if (window_ != nullptr) {
    ::KillTimer(window_, id_);
  }
  started_ = false;
  resting_ = false;
  waking_ = false;
  ReleaseFineClock();
}

void BeatTimer::Rest() {
  if (!started_ || resting_) {
    return;
  }
  resting_ = true;
  waking_ = false;
  ::KillTimer(window_, id_);
  ReleaseFineClock();
}

// Windows waits at least USER_TIMER_MINIMUM (10 ms): a wake just on a beat ticks that soon.
void BeatTimer::Wake() {
  if (!started_ || !resting_ || window_ == nullptr) {
    return;
  }
  resting_ = false;
  TakeFineClock();
  waking_ = true;
  // Woken 130 ms after the start with a period of 50, the next beat is at 150, 20 ms away.
  const auto wait = static_cast<UINT>(MsToNextBeat(MsSinceStart(), periodMs_));
  if (::SetTimer(window_, id_, wait, nullptr) == 0) {
    waking_ = false;
    ::SetTimer(window_, id_, periodMs_, nullptr);
  }
}

// The first tick after a wake sets the beat going again from here.
bool BeatTimer::OnTimer() {
  // A WM_TIMER already queued when the timer was killed can still arrive; it is no tick.
  if (!started_ || resting_) {
    return false;
  }
  if (waking_) {
    waking_ = false;
    ::SetTimer(window_, id_, periodMs_, nullptr);
  }
  return true;
}

void BeatTimer::TakeFineClock() {
  // The flag pairs each successful timeBeginPeriod with one timeEndPeriod, however often Start or
  // Stop is called.
  if (!fineClock_) {
    fineClock_ = ::timeBeginPeriod(1) == TIMERR_NOERROR;
  }
}

void BeatTimer::ReleaseFineClock() {
  if (fineClock_) {
    ::timeEndPeriod(1);
    fineClock_ = false;
  }
}

long long BeatTimer::MsSinceStart() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

}  // namespace dravik
