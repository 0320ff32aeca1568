/*
 * Makes a uniquely named folder for a test, fills it with files and deletes it all with its owner;
 * failing to make it throws, failing to delete it passes silently.
 */
#include "tests/sdl/scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace dravik {

ScratchFolder::ScratchFolder() {
  // mkdtemp writes the chosen name over the six X's, so it needs this writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "dravik-sdl-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch folder");
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The overload with an error code keeps the destructor from throwing.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::Write(std::string_view relative,
                                           const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path file = path_ / relative;
  // An output stream creates no folders itself.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return file;
}

// A file that cannot be opened reads as empty.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace dravik
