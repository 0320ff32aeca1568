/*
 * Takes a game's recording from its start through its ticks to its end, and ties stored recordings
 * to rows of the high-score table. A crash or a stop finishes the recording in app.recorder, which
 * is then written as the last game, under a new name for a table row, or both.
 * recordingLinks.entryFiles runs parallel to highScores.table, with an empty string for a row
 * without a recording. Names that leave the table wait in recordingLinks.dropped until
 * RemoveDroppedRecordings runs.
 */
#include "shell/game_recording.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "replay/held_arrows.h"
#include "replay/recording_format.h"
#include "store/high_scores.h"

namespace dravik {

namespace {

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Names still linked to a row or waiting for removal count as taken even when the folder no longer
// lists them, so a new file cannot be mistaken for an old one.
bool IsTaken(const App& app, const std::vector<std::string>& stored, const std::string& name) {
  const auto& links = app.recordingLinks;
  return std::find(stored.begin(), stored.end(), name) != stored.end() ||
         std::find(links.entryFiles.begin(), links.entryFiles.end(), name) !=
             links.entryFiles.end() ||
         std::find(links.dropped.begin(), links.dropped.end(), name) != links.dropped.end();
}

// "game-<start time>-<score>.dvr", with a number added in the unlikely case that the name is
// taken.
std::string NewEntryFileName(App& app, const Recording& recording) {
  const std::vector<std::string> stored = app.ports.recordings.List();
  const std::string stem =
      "game-" + std::to_string(recording.playedAt) + "-" + std::to_string(recording.score);
  std::string name = stem + ".dvr";
  // With "game-1000-50.dvr" taken, the next names tried are "game-1000-50-2.dvr" and
  // "game-1000-50-3.dvr".
  for (int n = 2; IsTaken(app, stored, name); ++n) {
    name = stem + "-" + std::to_string(n) + ".dvr";
  }
  return name;
}

// The crashed game's recording under a new name, for the row it entered; empty when there
// is none to keep or it could not be written.
std::string SaveEntryRecording(App& app, const HighScoreEntry& entry,
                               const std::string& exactName) {
  Recording& recording = app.recorder.recording;
  // The end and the score must fit the row, so that another game's recording is not filed under
  // it.
  if (!HasFinishedRecording(app.recorder) || recording.end != GameEnd::Crash ||
      recording.score != entry.score) {
    return {};
  }
  // The names go in before the recording is written: RecordsEntry compares the stored name when
  // LinkStoredRecordings looks for the row again.
  recording.name = entry.name;
  recording.exactName = exactName;
  const std::string name = NewEntryFileName(app, recording);
  return app.ports.recordings.Write(name, WriteRecording(recording)) ? name : std::string();
}

bool RecordsEntry(const Recording& recording, const HighScoreEntry& entry) {
  return recording.end == GameEnd::Crash && recording.score == entry.score &&
         LevelForSpeed(recording.speed) == entry.level && recording.name == entry.name;
}

// The row without a recording yet whose entry the recording is, if any.
std::optional<std::size_t> RowWaitingFor(const App& app, const Recording& recording) {
  const auto& files = app.recordingLinks.entryFiles;
  for (std::size_t row = 0; row < files.size(); ++row) {
    // Rows with equal entries are filled from the top, one recording each, as a linked row is
    // passed over.
    if (files[row].empty() && RecordsEntry(recording, app.highScores.table[row])) {
      return row;
    }
  }
  return std::nullopt;
}

bool EveryRowLinked(const App& app) {
  const auto& files = app.recordingLinks.entryFiles;
  return std::none_of(files.begin(), files.end(),
                      [](const std::string& file) { return file.empty(); });
}

}  // namespace

void StartRecordingGame(App& app) {
  EndRecordedGameByPlayer(app, app.world.score);  // a game still under way
  BeginRecording(app.recorder, app.world, SecondsNow());
}

void RecordPlayingTick(App& app) {
  if (app.recorder.running) {
    RecordTick(app.recorder, HeldArrows(app.world));
  }
}

void EndRecordedGameByCrash(App& app) {
  if (app.recorder.running) {
    FinishRecording(app.recorder, GameEnd::Crash, app.world.score);
    // Lets the later KeepLastGame write this game, by then with the name entered for it, if any.
    app.lastGameKept = false;
  }
}

void EndRecordedGameByPlayer(App& app, std::int32_t score) {
  if (app.recorder.running) {
    FinishRecording(app.recorder, GameEnd::Stop, score);
    // Cleared before KeepLastGame, which returns at once while the flag is still set from an
    // earlier game.
    app.lastGameKept = false;
    KeepLastGame(app);
  }
}

void KeepLastGame(App& app) {
  if (app.lastGameKept || !HasFinishedRecording(app.recorder)) {
    return;
  }
  // Set whatever the write returns, so a failed write is not repeated for the same game.
  app.lastGameKept = true;
  app.ports.recordings.Write(kLastGameFile, WriteRecording(app.recorder.recording));
}

void KeepEntryRecording(App& app, int row) {
  auto& files = app.recordingLinks.entryFiles;
  if (!files.back().empty()) {
    app.recordingLinks.dropped.push_back(files.back());
  }
  const auto at = static_cast<std::size_t>(row);
  // Moves from the end so that no name is overwritten before it has moved: with five rows and row
  // 1, files 1 to 3 go to 2 to 4. For the last row nothing moves.
  std::move_backward(files.begin() + row, files.end() - 1, files.end());
  // Reads the table at the new row, so InsertCandidate must have run already.
  files[at] = SaveEntryRecording(app, app.highScores.table[at], app.highScores.exactNames[at]);
}

void DropEntryRecordings(App& app) {
  for (std::string& file : app.recordingLinks.entryFiles) {
    if (!file.empty()) {
      app.recordingLinks.dropped.push_back(std::move(file));
      // A moved-from string has no guaranteed content, and only an empty one marks the row as
      // unlinked.
      file.clear();
    }
  }
}

// A folder may hold many files, and large ones: only a header is read until it names a
// row's entry, and only then is the whole file read and checked.
void LinkStoredRecordings(App& app) {
  auto& files = app.recordingLinks.entryFiles;
  for (const std::string& name : app.ports.recordings.List()) {
    if (EveryRowLinked(app)) {
      return;
    }
    // The last game's file is overwritten by later games, so no row may link to it.
    if (name == kLastGameFile || std::find(files.begin(), files.end(), name) != files.end()) {
      continue;
    }
    const auto start = app.ports.recordings.ReadStart(name, kRecordingHeaderSize);
    const auto header = start ? ReadRecordingHeader(*start) : std::nullopt;
    if (!header || !RowWaitingFor(app, *header)) {
      continue;
    }
    const auto loaded = LoadKeptRecording(app, name);
    if (const auto* recording = std::get_if<Recording>(&loaded)) {
      // The row is looked up again from the whole recording, so the link does not rest on the
      // header alone.
      if (const auto row = RowWaitingFor(app, *recording)) {
        files[*row] = name;
      }
    }
  }
}

void RemoveDroppedRecordings(App& app) {
  auto& links = app.recordingLinks;
  for (const std::string& name : links.dropped) {
    // A dropped name that a row links to again keeps its file.
    if (std::find(links.entryFiles.begin(), links.entryFiles.end(), name) ==
        links.entryFiles.end()) {
      app.ports.recordings.Remove(name);
    }
  }
  links.dropped.clear();
}

std::variant<Recording, std::string> LoadKeptRecording(App& app, std::string_view fileName) {
  const auto bytes = app.ports.recordings.Read(fileName, kMaxRecordingFileSize);
  if (!bytes) {
    return std::string(fileName) + ": cannot be read";
  }
  return ReadNamedRecording(fileName, *bytes);
}

}  // namespace dravik
