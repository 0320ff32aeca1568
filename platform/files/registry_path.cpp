/*
 * Builds the settings file's path from two candidate folders, trying the data folder first and the
 * home folder only when the first gives nothing usable. It only composes a path and touches no
 * disk, so the folders it names need not exist.
 */
#include "platform/files/registry_path.h"

#include <cstdlib>

namespace dravik {

namespace {

std::optional<std::filesystem::path> AbsoluteFolder(const char* value) {
  if (value == nullptr) {
    return std::nullopt;
  }
  std::filesystem::path folder(value);
  // An empty string makes an empty path, which is not absolute, so a variable set to nothing
  // counts as unset.
  if (!folder.is_absolute()) {
    return std::nullopt;
  }
  return folder;
}

}  // namespace

std::optional<std::filesystem::path> DefaultRegistryPath(const char* xdgDataHome,
                                                         const char* home) {
  std::optional<std::filesystem::path> dataHome = AbsoluteFolder(xdgDataHome);
  if (!dataHome) {
    const std::optional<std::filesystem::path> homeFolder = AbsoluteFolder(home);
    if (!homeFolder) {
      return std::nullopt;
    }
    dataHome = *homeFolder / ".local" / "share";
  }
  return *dataHome / "dravik" / "registry.reg";
}

std::optional<std::filesystem::path> DefaultRegistryPathFromEnvironment() {
  return DefaultRegistryPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace dravik
