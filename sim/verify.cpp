#include "sim/verify.h"

#include <optional>
#include <string_view>
#include <variant>

#include "platform/files/recording_file.h"
#include "shell/replay_run.h"
#include "sim/simulation.h"
#include "sim/utf8.h"
#include "store/entry_names.h"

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

// A name given in UTF-8 as the path of the file: on Windows a narrow path would be read in
// the ANSI code page.
std::variant<Recording, std::string> LoadNamedFile(FileSystemPort& fileSystem,
                                                   const std::string& utf8Name) {
  const std::filesystem::path file(std::u8string(utf8Name.begin(), utf8Name.end()));
  return LoadRecordingFile(fileSystem, file, utf8Name);
}

// A JSON string of the text. A file's name is bytes, not always UTF-8: a byte that is not
// part of a well-formed sequence is written as U+FFFD, so that the line stays valid UTF-8.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const char c = text[0];
    const auto byte = static_cast<unsigned char>(c);
    std::size_t used = 1;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    } else if (byte < 0x80) {
      out += c;
    } else if (const std::size_t length = Utf8SequenceLength(text); length > 0) {
      out += text.substr(0, length);
      used = length;
    } else {
      out += "\\ufffd";
    }
    text.remove_prefix(used);
  }
  return out + '"';
}

// Why the replayed game did not end as recorded, in words; none when it did: the same score,
// the crash on the last recorded tick or a game still under way after it.
std::optional<std::string> MismatchReason(const Recording& recording,
                                          const Simulation::ReplayOutcome& outcome) {
  const bool recordedCrash = recording.end == GameEnd::Crash;
  if (outcome.ticksPlayed < recording.tickCount) {
    return "a crash at tick " + std::to_string(outcome.ticksPlayed) + ", before the end at tick " +
           std::to_string(recording.tickCount);
  }
  if (outcome.crashed != recordedCrash) {
    return recordedCrash ? "no crash on the last tick"
                         : "a crash on the last tick of a stopped game";
  }
  if (outcome.score != recording.score) {
    return std::string("the scores differ");
  }
  return std::nullopt;
}

void IgnoreTrace(std::string) {}

// The name of the table entry the game made, as the table shows it, for a recording that
// keeps the name as typed beside its 8-bit one; the lines of other recordings stay as they were.
std::optional<std::string> EntryName(const Recording& recording) {
  if (recording.exactName.empty()) {
    return std::nullopt;
  }
  HighScoreEntry entry;
  entry.name = recording.name;
  return ShownName(entry, recording.exactName);
}

}  // namespace

Verdict VerifyRecording(const Recording& recording) {
  Simulation simulation;
  const auto outcome = simulation.Replay(recording, IgnoreTrace);
  std::optional<std::string> reason = MismatchReason(recording, outcome);
  const bool match = !reason;
  return Verdict{recording.score, outcome.score, match, std::move(reason)};
}

int VerifyRecordings(FileSystemPort& fileSystem, const std::vector<std::string>& files,
                     std::ostream& out, std::ostream& err) {
  bool mismatch = false;
  bool unreadable = false;
  for (const std::string& file : files) {
    auto loaded = LoadNamedFile(fileSystem, file);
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
        << ",\"speed\":" << recording.speed;
    if (const auto name = EntryName(recording)) {
      out << ",\"name\":" << JsonString(*name);
    }
    out << ",\"replayedScore\":" << verdict.replayedScore << ",\"verdict\":\""
        << (verdict.match ? "match" : "mismatch") << '"';
    if (verdict.reason) {
      out << ",\"reason\":" << JsonString(*verdict.reason);
    }
    out << "}\n";
  }
  out.flush();
  return unreadable ? kSomeUnreadable : mismatch ? kSomeMismatch : kAllMatch;
}

int TraceRecording(FileSystemPort& fileSystem, const std::string& file, std::ostream& out,
                   std::ostream& err) {
  auto loaded = LoadNamedFile(fileSystem, file);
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
