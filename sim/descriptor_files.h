#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

namespace dravik {

// dravik-sim's script and output at the level of file descriptors, where every failure has
// its errno: what the program says when it cannot read or write.

// A script opened by its name (UTF-8): its descriptor, or -1 with the errno of the failure.
// A folder is refused as such on every system.
struct OpenedFile {
  int descriptor = -1;
  int error = 0;
};
OpenedFile OpenForReading(const std::string& utf8Path);
void CloseDescriptor(int descriptor);

// What a descriptor has to give now (a pipe gives what has been written to it, without
// waiting for more): the count, 0 at its end, -1 with errno set on a failure.
std::ptrdiff_t ReadSome(int descriptor, char* buffer, std::size_t capacity);

// Standard output, buffered. Once a write fails nothing more is written, the stream that
// writes here goes bad, and error() gives the errno of that first failure.
class DescriptorOutput final : public std::streambuf {
 public:
  explicit DescriptorOutput(int descriptor);
  ~DescriptorOutput() override;
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  bool WriteAll(const char* bytes, std::size_t count);
  bool Drain();

  int descriptor_;
  std::string buffer_;
  int error_ = 0;
};

// The text of an errno, as strerror gives it.
std::string ErrorText(int error);

}  // namespace dravik
