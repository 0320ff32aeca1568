// However a settings file is made, reading it takes at most eight times its size in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/regedit_format.h"
#include "tests/allocation_peak.h"

namespace dravik {
namespace {

std::string Repeated(std::string_view text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) {
    out += text;
  }
  return out;
}

// Lines made by the pattern from their number, until the text reaches the size.
template <typename Line>
std::string Numbered(std::string text, std::size_t size, Line line) {
  for (std::size_t i = 0; text.size() < size; ++i) {
    text += line(std::to_string(i));
  }
  return text;
}

// One key 511 levels deep, with level names long enough to fill the size.
std::string DeepKey(std::size_t size) {
  const std::size_t nameLength = size / 511;
  std::string text = "REGEDIT4\n[HKEY_LOCAL_MACHINE";
  for (int level = 0; level < 511; ++level) {
    text += '\\';
    text += std::string(nameLength, static_cast<char>('a' + level % 26));
  }
  return text + "]\n";
}

TEST(ReadingMemory, StaysWithinEightTimesTheFileWhateverItsShape) {
  constexpr std::size_t kQuarter = 256u << 10;
  struct Shape {
    const char* what;
    std::string file;
  };
  const std::vector<Shape> shapes = {
      {"one deep key of long names, 256 KiB", DeepKey(kQuarter)},
      {"one deep key of long names, 1 MiB", DeepKey(4 * kQuarter)},
      {"many short keys",
       Numbered("REGEDIT4\n", kQuarter, [](const std::string& n) { return "[A\\" + n + "]\n"; })},
      {"many short values",
       Numbered("REGEDIT4\n[A]\n", kQuarter,
                [](const std::string& n) { return "\"" + n + "\"=hex:01\n"; })},
      {"only line ends", Repeated("\n", 4 * kQuarter)},
      {"version 5 of long names",
       "\xFF\xFE" + Repeated(std::string("[\0A\0\\\0b\0]\0\n\0", 12), kQuarter / 12)},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    const std::size_t before = test::AllocatedBytes();
    test::ResetAllocationPeak();
    const ParsedRegedit parsed = ReadRegedit(shape.file);
    const std::size_t taken = test::AllocationPeak() - before;
    // The file's own bytes, held by the caller, count as the first of the eight.
    EXPECT_LE(taken, 7 * shape.file.size()) << taken << " bytes for " << shape.file.size();
  }
}

}  // namespace
}  // namespace dravik
