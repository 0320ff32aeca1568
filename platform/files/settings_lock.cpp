/*
 * Brackets changes to the settings with a lock shared between copies, counting nested brackets so
 * that the outermost pair alone takes and gives up the change. A first attempt that fails turns
 * into polling with growing pauses until the patience runs out; the caller then goes on without
 * the lock.
 */
#include "platform/files/settings_lock.h"

#include <algorithm>
#include <thread>

namespace dravik {

namespace {

std::string Spoken(std::chrono::milliseconds span) {
  if (span < std::chrono::seconds(1)) {
    return std::to_string(span.count()) + " ms";
  }
  // The cast cuts off the fraction: 1500 ms reads "1 second", 3000 ms "3 seconds".
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

}  // namespace

SettingsLock::SettingsLock(FileSystemPort& files, std::optional<std::filesystem::path> settingsFile,
                           LockReport report, std::chrono::milliseconds patience)
    : files_(files),
      settingsFile_(std::move(settingsFile)),
      report_(std::move(report)),
      patience_(patience) {}

void SettingsLock::Begin() {
  // Counted even when the lock is not had, so that each End still matches its Begin.
  if (depth_++ > 0) {
    return;
  }
  if (!lock_ && settingsFile_) {
    lock_ = files_.LockBeside(*settingsFile_);
  }
  // Without a lock (a folder that cannot be written) the change goes ahead: the save that
  // follows fails there anyway, and says so.
  changing_ = lock_ && WaitForChange();
}

bool SettingsLock::WaitForChange() {
  using Clock = std::chrono::steady_clock;
  if (lock_->TryBeginChange()) {
    waitedOut_ = false;
    return true;
  }
  if (waitedOut_) {
    return false;
  }
  const Clock::time_point until = Clock::now() + patience_;
  std::chrono::milliseconds pause{5};
  while (Clock::now() < until) {
    // The pauses run 5, 10, 20, 40, 80, then 100 ms, the last cut to the time left.
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, until - Clock::now()));
    if (lock_->TryBeginChange()) {
      return true;
    }
    pause = std::min(pause * 2, std::chrono::milliseconds(100));
  }
  waitedOut_ = true;
  if (report_) {
    report_("another copy of the game has been saving for more than " + Spoken(patience_) +
            " (it holds " + settingsFile_->string() +
            ".lock; it may be stopped); this copy goes on without waiting for it");
  }
  return false;
}

void SettingsLock::End() {
  if (depth_ == 0 || --depth_ > 0) {
    return;
  }
  // EndChange may only follow a TryBeginChange that succeeded.
  if (changing_) {
    lock_->EndChange();
    changing_ = false;
  }
}

bool SettingsLock::OtherCopiesMayRun() {
  return !lock_ || lock_->HeldElsewhere();
}

}  // namespace dravik
