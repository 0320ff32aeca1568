#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace dravik {

// The program names its sound files without a folder. A name that carries a folder, or that
// is "." or "..", is refused: it would reach outside the folders searched below.
bool IsBareFileName(std::string_view name);

// The folders searched, in order: the current folder, the executable's folder, and the
// installed data folder (share/games/dravik), as configured and then as seen from the
// executable.
std::vector<std::filesystem::path> DefaultSoundFolders();

// The first regular file of that name in the folders; none for a refused name.
std::optional<std::filesystem::path> FindSoundFile(
    std::string_view name, const std::vector<std::filesystem::path>& folders);

}  // namespace dravik
