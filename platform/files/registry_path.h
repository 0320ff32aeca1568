#pragma once

#include <filesystem>
#include <optional>

namespace dravik {

// Where the settings file lives for one user: $XDG_DATA_HOME/dravik/registry.reg, or
// $HOME/.local/share/dravik/registry.reg when XDG_DATA_HOME is unset, empty or relative.
// A null argument stands for an unset variable. None when neither gives an absolute folder:
// a relative one would move the file with the current folder.
std::optional<std::filesystem::path> DefaultRegistryPath(const char* xdgDataHome, const char* home);

// The same, from this process's environment.
std::optional<std::filesystem::path> DefaultRegistryPathFromEnvironment();

}  // namespace dravik
