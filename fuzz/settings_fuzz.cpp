// The settings file as anyone might leave it. Whatever the bytes, reading them never fails
// badly, and what the reader took survives the writer exactly:
// - round trip: the written file reads back as the same keys, with every value (known to
//   the game or not) kept byte for byte under its own spelling;
// - idempotence: writing what was read back gives the very same text;
// - the settings store's queries through the registry never give more than was asked for.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/registry/file_registry.h"
#include "platform/registry/regedit_format.h"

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

// What the settings store asks at the start of a game, into buffers of exactly the record's
// size, so that a byte too many is an overflow the sanitizer sees.
void QueryAsTheSettingsStoreDoes(std::string_view bytes) {
  std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FileRegistry registry(ScratchFile(), {}, [](const std::string&) {});
  const auto key = registry.OpenKey(kLocalMachine, "Software\\Tamberlyn\\DRAVIK2");
  if (!key) {
    return;
  }
  constexpr std::array<std::pair<const char*, std::size_t>, 7> kValues = {{{"FirstGame", 28},
                                                                           {"SecondGame", 28},
                                                                           {"ThirdGame", 28},
                                                                           {"FourthGame", 28},
                                                                           {"FifthGame", 28},
                                                                           {"Music", 4},
                                                                           {"Sound", 4}}};
  for (const auto& [name, size] : kValues) {
    const auto buffer = std::make_unique<std::uint8_t[]>(size);
    const std::optional<std::size_t> stored =
        registry.QueryValue(*key, name, std::span<std::uint8_t>(buffer.get(), size));
    Require(!stored || *stored <= size);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ParsedRegedit parsed = ReadRegedit(bytes);
  if (parsed.reading == RegeditReading::kRead) {
    const std::string written = WriteRegedit(parsed.document);
    const ParsedRegedit reread = ReadRegedit(written);
    Require(reread.reading == RegeditReading::kRead);
    RequireSameKeys(parsed.document, reread.document);
    Require(WriteRegedit(reread.document) == written);
  }
  QueryAsTheSettingsStoreDoes(bytes);
  return 0;
}
