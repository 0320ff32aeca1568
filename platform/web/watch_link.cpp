#include "platform/web/watch_link.h"

#include <variant>

#include "platform/web/page.h"
#include "ports/marked_text.h"
#include "replay/recording_format.h"
#include "shell/replay_run.h"
#include "shell/text/message_values.h"
#include "sim/verify.h"

namespace dravik {

void WatchedLink::Start(App& app, const page::WatchLink& link) {
  std::string problem = link.problem;
  auto read = ReadNamedRecording("the link", link.bytes);
  if (const auto* unreadable = std::get_if<std::string>(&read); problem.empty() && unreadable) {
    problem = *unreadable;
  }
  if (!problem.empty()) {
    // Gone from the address before the box opens, so that a reload brings the page alone.
    page::ForgetWatchLink();
    ShowRecordingProblem(app, problem);
    return;
  }
  Watch(app, std::get<Recording>(std::move(read)));
}

void WatchedLink::Start(App& app, const page::OpenedFile& file) {
  std::string problem = file.problem;
  auto read = ReadNamedRecording(file.name, file.bytes);
  if (const auto* unreadable = std::get_if<std::string>(&read); problem.empty() && unreadable) {
    problem = *unreadable;
  }
  if (!problem.empty()) {
    ShowRecordingProblem(app, problem);
    return;
  }
  Watch(app, std::get<Recording>(std::move(read)));
}

void WatchedLink::Watch(App& app, Recording recording) {
  verdict_ = VerifyRecording(recording);
  watching_ = StartReplay(app, std::move(recording));
  if (!watching_) {
    ShowVerdict();
  }
}

void WatchedLink::AfterTick(const App& app) {
  if (watching_ && !app.replay) {
    watching_ = false;
    ShowVerdict();
  } else if (verdictShown_ && (app.replay || app.world.state == PlayState::Playing)) {
    // The verdict is of the linked game alone: the next game or replay takes it away.
    verdictShown_ = false;
    page::HideVerdict();
  }
}

void WatchedLink::ShowVerdict() {
  verdictShown_ = true;
  page::ShowVerdict(VerdictText());
}

void WatchedLink::SayAgain() const {
  if (verdictShown_) {
    page::ShowVerdict(VerdictText());
  }
}

std::string WatchedLink::VerdictText() const {
  const std::string_view message =
      // TRANSLATORS: the page's verdict after a game opened from a link is watched: the score the
      // recording says, the score the game reached playing it again, and whether they are the same
      // (match) or not (mismatch).
      verdict_->match ? SHOWN_TEXT("Recorded score %d, replayed score %d: match")
                      // TRANSLATORS: the same verdict when the two scores differ.
                      : SHOWN_TEXT("Recorded score %d, replayed score %d: mismatch");
  const std::string values[] = {std::to_string(verdict_->recordedScore),
                                std::to_string(verdict_->replayedScore)};
  return FillMessage(shown_.texts().Translate(message).value_or(std::string(message)), values);
}

}  // namespace dravik
