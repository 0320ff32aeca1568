/*
 * Runs the tick from a repeating timer, and after a rest from a single-shot one first. The clock
 * set at the start runs on through a rest, so a wake can work out its wait from it.
 */
#include "platform/qt/beat_timer.h"

#include <utility>

#include "shell/main_window.h"

namespace dravik {

BeatTimer::BeatTimer(int periodMs, std::function<void()> tick) : tick_(std::move(tick)) {
  beat_.setTimerType(Qt::PreciseTimer);
  beat_.setInterval(periodMs);
  QObject::connect(&beat_, &QTimer::timeout, [this] { tick_(); });
  wake_.setTimerType(Qt::PreciseTimer);
  wake_.setSingleShot(true);
  QObject::connect(&wake_, &QTimer::timeout, [this] { WakeOnBeat(); });
}

void BeatTimer::Start() {
  started_ = true;
  resting_ = false;
  wake_.stop();
  beat_.start();
  sinceStart_.start();
}

void BeatTimer::Stop() {
  started_ = false;
  resting_ = false;
  wake_.stop();
  beat_.stop();
}

void BeatTimer::Rest() {
  if (started_ && !resting_) {
    resting_ = true;
    // A wake may still be waiting for its beat.
    wake_.stop();
    beat_.stop();
  }
}

void BeatTimer::Wake() {
  if (!started_ || !resting_) {
    return;
  }
  resting_ = false;
  wake_.start(static_cast<int>(MsToNextBeat(sinceStart_.elapsed(), beat_.interval())));
}

// The beat goes on from here, this tick its first.
void BeatTimer::WakeOnBeat() {
  // Started before the tick, so that a tick that rests or stops the timer has the last word.
  beat_.start();
  tick_();
}

}  // namespace dravik
