// The settings file as anyone might leave it. Whatever the bytes, reading them never fails
// badly, and what the reader took survives the writer exactly:
// - round trip: the written file reads back as the same keys, with every value (known to
//   the game or not) kept byte for byte under its own spelling;
// - idempotence: writing what was read back gives the very same text;
// - the settings store's reads through the registry never give more than was asked for;
// - what the program writes at its end, the next start reads back whole: the same table and
//   switches, from a file it takes as it stands.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/file_registry.h"
#include "platform/files/regedit_format.h"
#include "platform/posix/posix_file_system.h"
#include "store/settings.h"
#include "store/stored_layout.h"

namespace {

using namespace dravik;

void Require(bool holds) {
  if (!holds) {
    std::abort();
  }
}

// Keys of one document missing from, or different in, the other.
void RequireSameKeys(const RegeditDocument& read, const RegeditDocument& reread) {
  Require(read.keys.size() == reread.keys.size());
  for (const RegeditKey& key : read.keys) {
    const RegeditKey* again = FindKey(reread, key.path);
    Require(again != nullptr);
    Require(again->values == key.values);
  }
}

// A folder of this process's own for the file the registry reads, removed at the end.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dravik-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr);
    folder = pattern;
  }
  ~ScratchFolder() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

const std::filesystem::path& ScratchFile() {
  static const ScratchFolder scratch;
  static const std::filesystem::path file = scratch.folder / "registry.reg";
  return file;
}

// The file's registry as the settings store reaches it, with every answer checked: a stored
// size beyond the buffer would mean bytes written past it.
class CheckedRegistry : public RegistryPort {
 public:
  explicit CheckedRegistry(RegistryPort& registry) : registry_(registry) {}

  std::optional<RegistryKey> OpenKey(RegistryKey parent, std::string_view subkey) override {
    return registry_.OpenKey(parent, subkey);
  }
  std::optional<RegistryKey> CreateKey(RegistryKey parent, std::string_view subkey) override {
    return registry_.CreateKey(parent, subkey);
  }
  std::optional<std::size_t> QueryValue(RegistryKey key, std::string_view name,
                                        std::span<std::uint8_t> buffer) override {
    const std::optional<std::size_t> stored = registry_.QueryValue(key, name, buffer);
    Require(!stored || *stored <= buffer.size());
    return stored;
  }
  bool HasValue(RegistryKey key, std::string_view name) override {
    return registry_.HasValue(key, name);
  }
  bool SetValue(RegistryKey key, std::string_view name,
                std::span<const std::uint8_t> data) override {
    return registry_.SetValue(key, name, data);
  }
  bool CloseKey(RegistryKey key) override { return registry_.CloseKey(key); }

 private:
  RegistryPort& registry_;
};

// What the program reads at its start: the table, the switches and the zoom, each into a
// buffer of exactly its record's size, so that a byte too many is an overflow the sanitizer
// sees.
void LoadAsTheProgramDoes(std::string_view bytes) {
  std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  PosixFileSystem files;
  HighScores scores;
  SoundSwitches switches;
  bool saveFailed = false;
  {
    FileRegistry file(
        files, ScratchFile(), [](const std::string&) {},
        [&](const std::string&) { saveFailed = true; });
    CheckedRegistry registry(file);
    LoadSettings(scores, switches, registry);
    LoadExactNames(scores, registry);
    LoadZoom(registry);
    SaveSettings(scores, switches, registry);
    saveFailed = !file.Flush() || saveFailed;
  }
  // A file the program leaves alone, or one it said it could not save, is not its own.
  std::ifstream written(ScratchFile(), std::ios::binary);
  const std::string after{std::istreambuf_iterator<char>(written), {}};
  if (saveFailed || after == bytes) {
    return;
  }
  bool takenAsItStands = true;
  FileRegistry next(
      files, ScratchFile(), [&](const std::string&) { takenAsItStands = false; },
      [](const std::string&) {});
  HighScores scoresAgain;
  SoundSwitches switchesAgain;
  LoadSettings(scoresAgain, switchesAgain, next);
  LoadExactNames(scoresAgain, next);
  Require(takenAsItStands);
  for (std::size_t row = 0; row < scores.table.size(); ++row) {
    Require(EncodeEntry(scoresAgain.table[row]) == EncodeEntry(scores.table[row]));
    Require(scoresAgain.exactNames[row] == scores.exactNames[row]);
  }
  Require(switchesAgain.musicOn == switches.musicOn && switchesAgain.soundOn == switches.soundOn);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ParsedRegedit parsed = ReadRegedit(bytes);
  // A document the program would not write (see FileRegistry) needs no second reading.
  if (parsed.reading == RegeditReading::kRead &&
      HeldBytesOf(parsed.document) <= HeldBytesLimit(WriteRegedit(parsed.document).size())) {
    const std::string written = WriteRegedit(parsed.document);
    const ParsedRegedit reread = ReadRegedit(written);
    Require(reread.reading == RegeditReading::kRead);
    RequireSameKeys(parsed.document, reread.document);
    Require(WriteRegedit(reread.document) == written);
  }
  LoadAsTheProgramDoes(bytes);
  return 0;
}
