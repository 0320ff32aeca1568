#include "platform/posix/settings_file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/posix/bounded_read.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/system_words.h"

namespace dravik {

namespace {

FileContents Missing(const std::filesystem::path& file) {
  return {ReadOutcome::kMissing, {}, file, {}};
}

FileContents Failed(const std::filesystem::path& file, std::string problem) {
  return {ReadOutcome::kFailed, {}, file, std::move(problem)};
}

std::string SystemError(std::string_view what, int error) {
  return std::string(what) + " (" + SystemWords(error) + ")";
}

const char* KindOfFile(mode_t mode) {
  if (S_ISFIFO(mode)) {
    return "is a named pipe, not a file";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "is a device, not a file";
  }
  if (S_ISDIR(mode)) {
    return "is a folder, not a file";
  }
  return "is not a regular file";
}

// The file a link leads to, through any further links; none when it leads nowhere.
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& link) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(link.c_str(), nullptr),
                                                             &std::free);
  if (!resolved) {
    return std::nullopt;
  }
  return std::filesystem::path(resolved.get());
}

FileContents ReadRegularFile(const std::filesystem::path& target, bool throughLink,
                             std::size_t maxBytes) {
  // O_NONBLOCK: opening a named pipe must not wait for a writer. O_NOFOLLOW: the path was
  // looked at as it is; a link put there since is not followed.
  FileDescriptor fd(
      ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ENOENT && !throughLink) {
      return Missing(target);
    }
    return Failed(target, SystemError("cannot be opened", errno));
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    return Failed(target, SystemError("cannot be examined", errno));
  }
  if (!S_ISREG(status.st_mode)) {
    return Failed(target, KindOfFile(status.st_mode));
  }
  // A save through the link replaces its target, which must then be the player's own file.
  if (throughLink && status.st_uid != ::geteuid()) {
    return Failed(target, "belongs to another user");
  }
  const std::string tooLarge =
      "is larger than " + std::to_string(maxBytes >> 20) + " MiB, far too large for settings";
  if (static_cast<std::size_t>(status.st_size) > maxBytes) {
    return Failed(target, tooLarge);
  }
  std::optional<std::string> bytes =
      ReadAtMost(fd.get(), maxBytes, static_cast<std::size_t>(status.st_size));
  if (!bytes) {
    return Failed(target, SystemError("cannot be read", errno));
  }
  if (bytes->size() > maxBytes) {
    return Failed(target, tooLarge);
  }
  return {ReadOutcome::kRead, std::move(*bytes), target, {}};
}

}  // namespace

FileContents ReadSettingsFile(const std::filesystem::path& file, std::size_t maxBytes) {
  struct stat status {};
  if (::lstat(file.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      return Missing(file);
    }
    return Failed(file, SystemError("cannot be examined", errno));
  }
  if (!S_ISLNK(status.st_mode)) {
    return ReadRegularFile(file, false, maxBytes);
  }
  const std::optional<std::filesystem::path> target = LinkTarget(file);
  if (!target) {
    return Failed(file, SystemError("is a link that leads to no file", errno));
  }
  FileContents contents = ReadRegularFile(*target, true, maxBytes);
  if (contents.outcome == ReadOutcome::kFailed) {
    // The player knows the file by the link's name.
    contents.problem = "is a link to " + target->string() + ", which " + contents.problem;
    contents.target = file;
  }
  return contents;
}

}  // namespace dravik
