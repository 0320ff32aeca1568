#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ports/file_system_port.h"
#include "replay/recording.h"

namespace dravik {

// Exit statuses of the recording commands.
inline constexpr int kAllMatch = 0;
inline constexpr int kSomeMismatch = 1;
inline constexpr int kSomeUnreadable = 2;

// One recording replayed headless: its recorded and replayed scores, and whether the game
// came to the same end ("match"), with the reason in words when it did not. What --verify
// says of each file.
struct Verdict {
  std::int32_t recordedScore = 0;
  std::int32_t replayedScore = 0;
  bool match = false;
  std::optional<std::string> reason;  // when it does not match
};
Verdict VerifyRecording(const Recording& recording);

// --verify: replays each recording headless and prints one JSON line per file (its name, the
// recorded score and speed, the replayed score and the verdict "match", "mismatch" or
// "unreadable"). 2 when a file cannot be read, else 1 when one does not match, else 0.
int VerifyRecordings(FileSystemPort& fileSystem, const std::vector<std::string>& files,
                     std::ostream& out, std::ostream& err);

// --trace: the per-tick trace of the recording, as a script of the same game prints it.
// 2 when the file cannot be read.
int TraceRecording(FileSystemPort& fileSystem, const std::string& file, std::ostream& out,
                   std::ostream& err);

}  // namespace dravik
