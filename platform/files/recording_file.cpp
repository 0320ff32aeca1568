#include "platform/files/recording_file.h"

namespace dravik {

std::variant<Recording, std::string> LoadRecordingFile(FileSystemPort& files,
                                                       const std::filesystem::path& file) {
  FileContents contents = files.ReadBoundedFile(file, kMaxRecordingFileSize);
  if (contents.outcome != ReadOutcome::kRead) {
    return file.string() + ": " + contents.problem;
  }
  return ReadNamedRecording(file.string(), contents.bytes);
}

}  // namespace dravik
