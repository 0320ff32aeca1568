#pragma once

#include <memory>

#include "ports/file_system_port.h"

namespace dravik {

// What a console program takes from the system it is built for; each platform's file library
// supplies both, and the build links the one for its target.

// The system's own file operations.
std::unique_ptr<FileSystemPort> MakeHostFileSystem();

// Standard input and output pass bytes unchanged (no line-end translation), so that a trace
// is the same bytes on every system.
void UseBinaryStandardStreams();

}  // namespace dravik
