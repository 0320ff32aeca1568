/*
 * Turns a path into a FileContents by opening it, checking the open descriptor and looping over
 * read into one string, with a failed open or read told in the system's words.
 */
#include "platform/posix/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/system_words.h"

namespace dravik {

std::optional<std::string> ReadAtMost(int fd, std::size_t maxBytes, std::size_t expected) {
  std::string bytes;
  bytes.reserve(std::min(expected, maxBytes) + 1);
  char buffer[8192];
  while (bytes.size() <= maxBytes) {
    // With maxBytes 10000 and a longer file, full reads ask for 8192 and then 1809 bytes, ending
    // at 10001; the loop condition keeps the request above zero.
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, maxBytes + 1 - bytes.size()));
    if (got == 0) {
      return bytes;
    }
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

FileContents ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes) {
  const auto failed = [&](std::string problem) {
    return FileContents{ReadOutcome::kFailed, {}, file, std::move(problem)};
  };
  // O_NONBLOCK: opening a FIFO must not wait for a writer. It is refused just below.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) {
    return failed(SystemWords(errno));
  }
  struct stat status {};
  // Asked of the descriptor, not the path, so the file checked is the file read.
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return failed("not a regular file");
  }
  std::optional<std::string> bytes = ReadAtMost(fd.get(), maxBytes);
  if (!bytes) {
    return failed(SystemWords(errno));
  }
  return {ReadOutcome::kRead, std::move(*bytes), file, {}};
}

}  // namespace dravik
