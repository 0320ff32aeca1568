#include "sim/verify.h"

#include <variant>

#include "platform/files/recording_file.h"
#include "shell/replay_run.h"
#include "sim/simulation.h"

namespace dravik {

Simulation::ReplayOutcome Simulation::Replay(const Recording& recording,
                                             const std::function<void(std::string)>& traceLine) {
  StartReplay(app_, recording);
  // Only the recorded ticks: the replay's own end (after its last tick, or at the end of the
  // explosion) puts the world back as it was before it.
  while (app_.replay && app_.world.state == PlayState::Playing &&
         app_.replay->nextTick < recording.tickCount) {
    Tick(traceLine);
  }
  ReplayOutcome outcome;
  outcome.score = app_.world.score;
  outcome.crashed = app_.world.crashActive != 0;
  outcome.ticksPlayed = app_.replay ? app_.replay->nextTick : 0;
  return outcome;
}

namespace {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    } else {
      out += c;
    }
  }
  return out + '"';
}

// The game replayed to the same end: the same score, the crash on the last recorded tick or
// a game still under way after it.
bool Matches(const Recording& recording, const Simulation::ReplayOutcome& outcome) {
  return outcome.score == recording.score && outcome.ticksPlayed == recording.tickCount &&
         outcome.crashed == (recording.end == GameEnd::Crash);
}

void IgnoreTrace(std::string) {}

}  // namespace

Verdict VerifyRecording(const Recording& recording) {
  Simulation simulation;
  const auto outcome = simulation.Replay(recording, IgnoreTrace);
  return Verdict{recording.score, outcome.score, Matches(recording, outcome)};
}

int VerifyRecordings(FileSystemPort& fileSystem, const std::vector<std::string>& files,
                     std::ostream& out, std::ostream& err) {
  bool mismatch = false;
  bool unreadable = false;
  for (const std::string& file : files) {
    auto loaded = LoadRecordingFile(fileSystem, file);
    if (const auto* problem = std::get_if<std::string>(&loaded)) {
      err << "dravik-sim: " << *problem << '\n';
      out << "{\"file\":" << JsonString(file)
          << ",\"verdict\":\"unreadable\",\"error\":" << JsonString(*problem) << "}\n";
      unreadable = true;
      continue;
    }
    const Recording& recording = std::get<Recording>(loaded);
    const Verdict verdict = VerifyRecording(recording);
    mismatch = mismatch || !verdict.match;
    out << "{\"file\":" << JsonString(file) << ",\"recordedScore\":" << verdict.recordedScore
        << ",\"speed\":" << recording.speed << ",\"replayedScore\":" << verdict.replayedScore
        << ",\"verdict\":\"" << (verdict.match ? "match" : "mismatch") << "\"}\n";
  }
  out.flush();
  return unreadable ? kSomeUnreadable : mismatch ? kSomeMismatch : kAllMatch;
}

int TraceRecording(FileSystemPort& fileSystem, const std::string& file, std::ostream& out,
                   std::ostream& err) {
  auto loaded = LoadRecordingFile(fileSystem, file);
  if (const auto* problem = std::get_if<std::string>(&loaded)) {
    err << "dravik-sim: " << *problem << '\n';
    return kSomeUnreadable;
  }
  Simulation simulation;
  simulation.Replay(std::get<Recording>(loaded), [&out](std::string line) {
    line += '\n';
    out << line;
  });
  out.flush();
  return kAllMatch;
}

}  // namespace dravik
