#include "ports/host_system.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/win32/files/win32_file_system.h"

namespace dravik {

std::unique_ptr<FileSystemPort> MakeHostFileSystem() {
  return std::make_unique<Win32FileSystem>();
}

// The C runtime would write every '\n' as "\r\n" and drop '\r' on reading.
void UseBinaryStandardStreams() {
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

}  // namespace dravik
