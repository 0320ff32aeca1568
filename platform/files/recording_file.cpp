#include "platform/files/recording_file.h"

namespace dravik {

namespace {

bool HasControlCharacter(std::string_view name) {
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      return true;
    }
  }
  return false;
}

// The file's name as one line: a control character (a newline in a name, say) is shown as
// its escape, and then so is a backslash, so that the escapes read back to one name. A name
// without any (every Windows path) keeps its backslashes as they are.
std::string OneLineName(std::string_view name) {
  if (!HasControlCharacter(name)) {
    return std::string(name);
  }
  std::string shown;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      shown += "\\\\";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0x0f];
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

std::variant<Recording, std::string> LoadRecordingFile(FileSystemPort& files,
                                                       const std::filesystem::path& file) {
  return LoadRecordingFile(files, file, file.string());
}

std::variant<Recording, std::string> LoadRecordingFile(FileSystemPort& files,
                                                       const std::filesystem::path& file,
                                                       std::string_view shownName) {
  const std::string name = OneLineName(shownName);
  FileContents contents = files.ReadBoundedFile(file, kMaxRecordingFileSize);
  if (contents.outcome != ReadOutcome::kRead) {
    return name + ": " + contents.problem;
  }
  // Only one byte past the bound is read: how much larger the file is, is not known.
  if (contents.bytes.size() > kMaxRecordingFileSize) {
    return name + ": too large: more than " + std::to_string(kMaxRecordingFileSize) + " bytes";
  }
  return ReadNamedRecording(name, contents.bytes);
}

}  // namespace dravik
