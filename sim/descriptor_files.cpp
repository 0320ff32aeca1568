/*
 * Opens, reads and writes by file descriptor, retrying reads and writes that a signal interrupts.
 * DescriptorOutput gathers small pieces in a buffer and hands them on in order when the buffer
 * would overflow, on a flush and on destruction. Its first error stays set and turns every later
 * write away.
 */
#include "sim/descriptor_files.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace dravik {

namespace {

constexpr std::size_t kOutputBufferBytes = 64 * 1024;

// A path made from char8_t is taken as UTF-8 on every platform; plain char would be read in the
// system's code page on Windows.
std::filesystem::path PathFromUtf8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

OpenedFile OpenForReading(const std::string& utf8Path) {
  const std::filesystem::path path = PathFromUtf8(utf8Path);
  std::error_code ignored;
  // Asked beforehand because a POSIX open for reading accepts a folder, and only the read would
  // fail.
  if (std::filesystem::is_directory(path, ignored)) {
    return {-1, EISDIR};
  }
#ifdef _WIN32
  const int descriptor = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY);
#else
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
  return {descriptor, descriptor < 0 ? errno : 0};
}

void CloseDescriptor(int descriptor) {
#ifdef _WIN32
  ::_close(descriptor);
#else
  ::close(descriptor);
#endif
}

std::ptrdiff_t ReadSome(int descriptor, char* buffer, std::size_t capacity) {
  for (;;) {
#ifdef _WIN32
    const int count = ::_read(descriptor, buffer, static_cast<unsigned>(capacity));
#else
    const ssize_t count = ::read(descriptor, buffer, capacity);
#endif
    if (count >= 0 || errno != EINTR) {
      return count;
    }
  }
}

DescriptorOutput::DescriptorOutput(int descriptor) : descriptor_(descriptor) {
  buffer_.reserve(kOutputBufferBytes);
}

// A failure here can reach nobody, so whoever needs error() must flush first.
DescriptorOutput::~DescriptorOutput() {
  Drain();
}

bool DescriptorOutput::WriteAll(const char* bytes, std::size_t count) {
  while (count > 0 && error_ == 0) {
#ifdef _WIN32
    const int written = ::_write(descriptor_, bytes, static_cast<unsigned>(count));
#else
    const ssize_t written = ::write(descriptor_, bytes, count);
#endif
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // A write that takes nothing counts as EIO; going round again could loop forever.
    if (written <= 0) {
      error_ = written < 0 && errno != 0 ? errno : EIO;
      break;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return error_ == 0;
}

bool DescriptorOutput::Drain() {
  const bool written = WriteAll(buffer_.data(), buffer_.size());
  buffer_.clear();
  return written;
}

// No put area is ever set, so each single character put arrives here; eof as the argument only
// asks for a drain.
DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return Drain() ? traits_type::not_eof(c) : traits_type::eof();
  }
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize DescriptorOutput::xsputn(const char* bytes, std::streamsize count) {
  if (error_ != 0) {
    return 0;
  }
  const auto size = static_cast<std::size_t>(count);
  // With 65000 bytes held, 1000 more would pass 65536, so the held ones go out first. A piece of
  // 65536 or more skips the buffer, and order holds because this line has already emptied it.
  if (buffer_.size() + size > kOutputBufferBytes && !Drain()) {
    return 0;
  }
  if (size >= kOutputBufferBytes) {
    return WriteAll(bytes, size) ? count : 0;
  }
  buffer_.append(bytes, size);
  return count;
}

int DescriptorOutput::sync() {
  return Drain() ? 0 : -1;
}

std::string ErrorText(int error) {
  return std::generic_category().message(error);
}

}  // namespace dravik
