/*
 * Reads a descriptor to its end or to one byte past the limit, whichever comes first.
 */
#include "platform/registry/bounded_read.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace dravik {

std::optional<std::string> ReadAtMost(int fd, std::size_t maxBytes, std::size_t expected) {
  std::string bytes;
  bytes.reserve(std::min(expected, maxBytes) + 1);
  char buffer[8192];
  while (bytes.size() <= maxBytes) {
    // With maxBytes 10 and 8 bytes held, this asks for 3 at most, so the result never exceeds 11.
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

}  // namespace dravik
