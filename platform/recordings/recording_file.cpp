#include "platform/recordings/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dravik {

std::variant<std::string, RecordingError> ReadBoundedFile(const std::filesystem::path& file,
                                                          std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer. It is refused just below.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return RecordingError{std::strerror(errno)};
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return RecordingError{"not a regular file"};
  }
  std::string bytes;
  char buffer[8192];
  while (bytes.size() <= maxBytes) {
    const std::size_t want = std::min(sizeof buffer, maxBytes + 1 - bytes.size());
    const ssize_t got = ::read(fd, buffer, want);
    if (got == 0) {
      break;
    }
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      const int error = errno;
      ::close(fd);
      return RecordingError{std::strerror(error)};
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

std::variant<Recording, std::string> LoadRecordingFile(const std::filesystem::path& file) {
  auto bytes = ReadBoundedFile(file, kMaxRecordingFileSize);
  if (const auto* error = std::get_if<RecordingError>(&bytes)) {
    return file.string() + ": " + error->what;
  }
  auto read = ReadRecording(std::get<std::string>(bytes));
  if (const auto* error = std::get_if<RecordingError>(&read)) {
    return file.string() + ": " + error->what;
  }
  return std::get<Recording>(std::move(read));
}

}  // namespace dravik
