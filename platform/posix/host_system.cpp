#include "ports/host_system.h"

#include "platform/posix/posix_file_system.h"

namespace dravik {

std::unique_ptr<FileSystemPort> MakeHostFileSystem() {
  return std::make_unique<PosixFileSystem>();
}

// POSIX streams never translate line ends.
void UseBinaryStandardStreams() {}

}  // namespace dravik
