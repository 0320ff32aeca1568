#include "platform/sdl/sound_file_lookup.h"

#include <system_error>

namespace dravik {

bool IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") {
    return false;
  }
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::vector<std::filesystem::path> DefaultSoundFolders() {
  std::vector<std::filesystem::path> folders{"."};
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    folders.push_back(program.parent_path());
  }
  folders.emplace_back(DRAVIK_DATA_DIR);
  // The same data folder seen from the program's own: a package built for another prefix than
  // the one configured (a .deb goes to /usr) or a moved installation still finds its sounds.
  if (!error) {
    folders.push_back((program.parent_path() / DRAVIK_DATA_DIR_FROM_PROGRAM).lexically_normal());
  }
  return folders;
}

std::optional<std::filesystem::path> FindSoundFile(
    std::string_view name, const std::vector<std::filesystem::path>& folders) {
  if (!IsBareFileName(name)) {
    return std::nullopt;
  }
  for (const std::filesystem::path& folder : folders) {
    std::filesystem::path candidate = folder / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) {
      return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace dravik
