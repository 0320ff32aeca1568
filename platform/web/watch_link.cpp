/*
 * Start turns the link's bytes into a recording, a verdict text and a running replay; AfterTick
 * waits for app.replay to become empty, then shows the text.
 */
#include "platform/web/watch_link.h"

#include <variant>

#include "platform/web/page.h"
#include "replay/recording_format.h"
#include "shell/replay_run.h"
#include "sim/verify.h"

namespace dravik {

void WatchedLink::Start(App& app, const std::string& bytes) {
  auto read = ReadNamedRecording("the link", bytes);
  if (const auto* problem = std::get_if<std::string>(&read)) {
    ShowRecordingProblem(app, *problem);
    return;
  }
  const Recording& recording = std::get<Recording>(read);
  // Worked out before StartReplay, which is given the recording by move.
  const Verdict verdict = VerifyRecording(recording);
  verdictText_ = "Recorded score " + std::to_string(verdict.recordedScore) + ", replayed score " +
                 std::to_string(verdict.replayedScore) + ": " +
                 (verdict.match ? "match" : "mismatch");
  watching_ = StartReplay(app, std::get<Recording>(std::move(read)));
  // With no replay running AfterTick would show nothing, so the verdict goes out here.
  if (!watching_) {
    page::ShowVerdict(*verdictText_);
  }
}

void WatchedLink::AfterTick(const App& app) {
  if (watching_ && !app.replay) {
    watching_ = false;
    page::ShowVerdict(*verdictText_);
  }
}

}  // namespace dravik
