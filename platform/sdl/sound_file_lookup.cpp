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
