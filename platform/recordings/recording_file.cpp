/*
 * Opens a file, checks that it is a regular one and reads a bounded amount of it.
 * LoadRecordingFile passes the bytes to ReadNamedRecording, and puts the file's name before an
 * error from the reading.
 */
#include "platform/recordings/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/registry/bounded_read.h"
#include "platform/registry/file_descriptor.h"

namespace dravik {

std::variant<std::string, RecordingError> ReadBoundedFile(const std::filesystem::path& file,
                                                          std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer. It is refused just below.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) {
    return RecordingError{std::strerror(errno)};
  }
  struct stat status {};
  // Asking the descriptor rather than the path means that the file checked is the file read, even
  // if another takes its place at the path meanwhile.
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return RecordingError{"not a regular file"};
  }
  std::optional<std::string> bytes = ReadAtMost(fd.get(), maxBytes);
  if (!bytes) {
    return RecordingError{std::strerror(errno)};
  }
  return std::move(*bytes);
}

std::variant<Recording, std::string> LoadRecordingFile(const std::filesystem::path& file) {
  auto bytes = ReadBoundedFile(file, kMaxRecordingFileSize);
  if (const auto* error = std::get_if<RecordingError>(&bytes)) {
    return file.string() + ": " + error->what;
  }
  return ReadNamedRecording(file.string(), std::get<std::string>(bytes));
}

}  // namespace dravik
