#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "replay/recording.h"

namespace dravik {

// The file layout is described in docs/recording-format.md.
inline constexpr std::string_view kRecordingMagic = "DRAVIKRC";
// A recording without an exact name is version 1, as it always was; one with an exact name is
// version 2, which holds it between the header and the arrows.
inline constexpr std::uint16_t kRecordingVersion = 1;
inline constexpr std::uint16_t kRecordingVersionWithExactName = 2;
inline constexpr std::size_t kRecordingHeaderSize = 80;
inline constexpr std::size_t kRecordingChecksumSize = 4;
inline constexpr std::size_t kMaxRecordedExactNameSize = 255;  // its size is one byte
inline constexpr std::size_t kMaxRecordingFileSize =
    kRecordingHeaderSize + 1 + kMaxRecordedExactNameSize + TickBytes(kMaxRecordedTicks) +
    kRecordingChecksumSize;

// What is wrong with a file, in a few words ("truncated: ...", "checksum mismatch").
struct RecordingError {
  std::string what;
};

std::string WriteRecording(const Recording& recording);
// Strict: anything that is not exactly a recording of either version, whole and unchanged,
// is an error; so is an exact name that is not well-formed UTF-8. Allocates at most what a
// recording of kMaxRecordedTicks needs.
std::variant<Recording, RecordingError> ReadRecording(std::string_view bytes);
// The fields of a header alone (no ticks), from the first kRecordingHeaderSize bytes of a
// file; none when they are not a header this program writes. What a file holds beyond them
// is not looked at: only ReadRecording says whether the file is a recording.
std::optional<Recording> ReadRecordingHeader(std::string_view start);
// As ReadRecording, with what is wrong told as one line naming the file: "NAME: what".
std::variant<Recording, std::string> ReadNamedRecording(std::string_view name,
                                                        std::string_view bytes);

}  // namespace dravik
