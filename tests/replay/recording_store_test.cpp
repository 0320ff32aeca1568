// The folder of recordings and the bounded read of a named file: names cannot leave the
// folder, writes replace files whole, and no file given can make a read wait or run on.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "platform/files/file_recording_store.h"
#include "platform/files/recording_file.h"
#include "tests/registry/temp_folder.h"
#include "tests/replay/sample_recordings.h"

namespace dravik {
namespace {

namespace fs = std::filesystem;

// These tests run against real files in the temporary folder of the base fixture.
// FileRecordingStore is given bare names and works inside one folder, while LoadRecordingFile
// takes any path and returns either a parsed Recording or a problem text. The tests place files
// next to or inside the store's folder behind its back, then check what the store lists, reads,
// replaces or refuses.
class RecordingFolder : public TempFolderTest {
 protected:
  // A reference rather than a copy, so it shows the base's folder_ even if that is assigned after
  // construction.
  const fs::path& root_ = folder_;
};

TEST_F(RecordingFolder, KeepsFilesBesideTheSettingsInAPrivateFolder) {
  // The last part of the settings path is replaced: dravik/registry.reg leads to dravik/replays.
  FileRecordingStore store(files_, RecordingFolderBeside(root_ / "dravik" / "registry.reg"));
  EXPECT_EQ(store.folder(), root_ / "dravik" / "replays");
  EXPECT_TRUE(store.List().empty());
  ASSERT_TRUE(store.Write("last.dvr", "one"));
  ASSERT_TRUE(store.Write("game-1-2.dvr", "two"));
  ASSERT_TRUE(store.Write("last.dvr", "three"));
  // The second write to last.dvr adds no entry, and the names come sorted, not in the order
  // written.
  EXPECT_EQ(store.List(), (std::vector<std::string>{"game-1-2.dvr", "last.dvr"}));
  EXPECT_EQ(store.Read("last.dvr", 100), "three");
  EXPECT_EQ(store.Read("last.dvr", 4), std::nullopt);  // larger than allowed
  EXPECT_EQ(fs::status(store.folder()).permissions() & fs::perms::all, fs::perms::owner_all);
  store.Remove("game-1-2.dvr");
  EXPECT_EQ(store.List(), std::vector<std::string>{"last.dvr"});
}

TEST_F(RecordingFolder, OnlyPlainRecordingNamesAreTaken) {
  FileRecordingStore store(files_, root_ / "replays");
  ASSERT_TRUE(store.Write("kept.dvr", "x"));
  // This file lies exactly where "../outside.dvr" would lead from the store's folder, so a name
  // that escaped would find something to read, overwrite or remove.
  std::ofstream(root_ / "outside.dvr") << "secret";
  std::ofstream(root_ / "replays" / "notes.txt") << "not a recording";
  // The name is acceptable but belongs to a directory, so List has to look at the kind of entry as
  // well as the name.
  fs::create_directory(root_ / "replays" / "folder.dvr");
  for (const char* name : {"../outside.dvr", "/etc/passwd", "a/b.dvr", ".dvr", "x.dvr.tmp",
                           ".kept.dvr.XXXXXX", "kept.DVR", "sp ace.dvr", ""}) {
    EXPECT_FALSE(IsRecordingFileName(name)) << name;
    EXPECT_FALSE(store.Write(name, "y")) << name;
    EXPECT_EQ(store.Read(name, 100), std::nullopt) << name;
    // Remove reports nothing here; its effect is judged after the loop, where outside.dvr and
    // kept.dvr must still exist.
    store.Remove(name);
  }
  EXPECT_TRUE(fs::exists(root_ / "outside.dvr"));
  EXPECT_EQ(store.List(), std::vector<std::string>{"kept.dvr"});
}

// The start of a file, however large, without reading the rest of it.
TEST_F(RecordingFolder, TheStartOfAFileIsReadAlone) {
  FileRecordingStore store(files_, root_ / "replays");
  ASSERT_TRUE(store.Write("short.dvr", "DRAVIKRC"));
  ASSERT_TRUE(store.Write("huge.dvr", "DRAVIKRC and more"));
  // Growing the file fills it with zero bytes to four times the limit. Read must refuse it, while
  // ReadStart still returns its first 12 bytes.
  fs::resize_file(root_ / "replays" / "huge.dvr", 4 * kMaxRecordingFileSize);
  // A file shorter than the requested 80 bytes is returned whole, not treated as a failure.
  EXPECT_EQ(store.ReadStart("short.dvr", 80), "DRAVIKRC");
  EXPECT_EQ(store.Read("huge.dvr", kMaxRecordingFileSize), std::nullopt);
  EXPECT_EQ(store.ReadStart("huge.dvr", 12), "DRAVIKRC and");
  EXPECT_EQ(store.ReadStart("missing.dvr", 80), std::nullopt);
  EXPECT_EQ(store.ReadStart("../huge.dvr", 80), std::nullopt);
}

TEST_F(RecordingFolder, AFileThatCannotBeWrittenLeavesTheOldOne) {
  FileRecordingStore store(files_, root_ / "replays");
  ASSERT_TRUE(store.Write("last.dvr", "old"));
  // Without write permission on the folder no entry can be created or renamed in it, though
  // last.dvr itself stays writable.
  fs::permissions(root_ / "replays", fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(store.Write("last.dvr", "new"));
  }
  // Permission is given back before the check so that the folder can be cleaned up afterwards.
  fs::permissions(root_ / "replays", fs::perms::owner_all);
  // A missing file becomes "new" and fails the comparison just as a replaced one would.
  EXPECT_EQ(store.Read("last.dvr", 100).value_or("new"), "old");
}

TEST_F(RecordingFolder, ANamedFileIsReadOnlyWhenItIsARegularFileOfAllowedSize) {
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
  // open would hang the test.
  const fs::path fifo = root_ / "pipe.dvr";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    fs::path file;
    const char* error;
  };
  std::ofstream(root_ / "big.dvr") << std::string(kMaxRecordingFileSize + 10, 'D');
  std::vector<Case> cases = {
      {root_ / "missing.dvr", "No such file or directory"},
      {"/dev/zero", "not a regular file"},
      {root_, "not a regular file"},
      {root_ / "big.dvr", "too large"},
  };
  // Under node (the em++ build) mkfifo makes a plain file, which says nothing about pipes.
  if (fs::is_fifo(fifo)) {
    cases.push_back({fifo, "not a regular file"});
  }
  for (const Case& c : cases) {
    const auto loaded = LoadRecordingFile(files_, c.file);
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << c.file;
    const std::string& problem = std::get<std::string>(loaded);
    EXPECT_TRUE(problem.starts_with(c.file.string() + ": ")) << problem;
    EXPECT_NE(problem.find(c.error), std::string::npos) << problem;
  }
  // The extra byte lets a caller tell a file over the limit from one of exactly 100 bytes.
  const FileContents bytes = files_.ReadBoundedFile(root_ / "big.dvr", 100);
  ASSERT_EQ(bytes.outcome, ReadOutcome::kRead);
  EXPECT_EQ(bytes.bytes.size(), 101u);  // one past the limit, no more
}

TEST_F(RecordingFolder, AWholeRecordingLoadsFromItsFile) {
  const Recording written = SampleRecording(31);
  const std::string bytes = WriteRecording(written);
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // load begins.
  std::ofstream(root_ / "game.dvr", std::ios::binary)
      .write(bytes.data(), static_cast<long>(bytes.size()));
  const auto loaded = LoadRecordingFile(files_, root_ / "game.dvr");
  ASSERT_TRUE(std::holds_alternative<Recording>(loaded));
  EXPECT_EQ(std::get<Recording>(loaded).ticks, written.ticks);
}

}  // namespace
}  // namespace dravik
