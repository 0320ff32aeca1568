/*
 * Turns a recording into one string of bytes and back, writing and reading the fields in the same
 * fixed order. Writing ends with a checksum over all the bytes before it. Reading checks the sizes
 * before it takes the parts of variable length, then the checksum, and hands back either the
 * recording or a short reason for refusing it. The header can also be read alone, through the same
 * field checks but without ticks or checksum.
 */
#include "replay/recording_format.h"

#include <algorithm>
#include <cstring>

#include "game/world.h"
#include "replay/crc32.h"
#include "shell/text/utf8.h"

namespace dravik {

namespace {

// Includes the closing NUL, so at most 15 characters of the version are kept. It counts towards
// kRecordingHeaderSize: 8 magic + 2 version + 1 end + 1 reserved + 8 random state + 4 x 4 for
// speed, facing, score and tick count + 8 time + 16 + 20 name = 80.
constexpr std::size_t kVersionTextSize = 16;

// Little-endian fields, one after the other.
class FieldWriter {
 public:
  // Holds a reference and appends to the caller's string, which must outlive the writer and may be
  // appended to directly between calls.
  explicit FieldWriter(std::string& out) : out_(out) {}
  // The type of the argument decides how many bytes are written, so callers must pass the exact
  // width of the field. As uint16_t, 300 becomes the bytes 2C 01; a negative value keeps its two's
  // complement form.
  template <typename T>
  void Put(T value) {
    auto bits = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      out_ += static_cast<char>(bits & 0xFFu);
      bits >>= 8;
    }
  }
  // Always appends exactly size bytes, which must be at least 1: with size 16, a text of 5
  // characters is followed by 11 NULs.
  void PutText(std::string_view text, std::size_t size) {
    const std::size_t kept = std::min(text.size(), size - 1);  // always NUL-terminated
    out_.append(text.substr(0, kept));
    out_.append(size - kept, '\0');
  }

 private:
  std::string& out_;
};

// Reads fields from a span whose length has been checked beforehand.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}
  template <typename T>
  T Get() {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended over the
      // higher bits where char is signed.
      bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[at_ + i])) << (8 * i);
    }
    at_ += sizeof(T);
    return static_cast<T>(bits);
  }
  // The result points into the bytes being read and lives only as long as they do.
  std::string_view Take(std::size_t size) {
    const std::string_view taken = bytes_.substr(at_, size);
    at_ += size;
    return taken;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

std::string ByteCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

RecordingError Error(std::string what) {
  return RecordingError{std::move(what)};
}

bool IsKnownSpeed(std::int32_t speed) {
  return speed == kSlowSpeed || speed == kMediumSpeed || speed == kFastSpeed;
}

// The fields after the magic and the version; the sizes are checked by the caller.
std::variant<Recording, RecordingError> ReadFields(FieldReader& in) {
  // The order of the reads is the layout and must match WriteRecording. The tick count is taken as
  // it stands; ReadRecording bounds it.
  Recording recording;
  const auto gameEnd = in.Get<std::uint8_t>();
  if (gameEnd != static_cast<std::uint8_t>(GameEnd::Crash) &&
      gameEnd != static_cast<std::uint8_t>(GameEnd::Stop)) {
    return Error("unknown game end " + std::to_string(gameEnd));
  }
  recording.end = static_cast<GameEnd>(gameEnd);
  if (in.Get<std::uint8_t>() != 0) {
    return Error("reserved byte is not zero");
  }
  recording.randomState = in.Get<std::uint64_t>();
  recording.speed = in.Get<std::int32_t>();
  if (!IsKnownSpeed(recording.speed)) {
    return Error("unknown speed " + std::to_string(recording.speed));
  }
  recording.facing = in.Get<std::int32_t>();
  if (recording.facing < 0 || recording.facing > 7) {
    return Error("unknown facing " + std::to_string(recording.facing));
  }
  recording.score = in.Get<std::int32_t>();
  recording.tickCount = in.Get<std::uint32_t>();
  recording.playedAt = in.Get<std::int64_t>();
  const std::string_view version = in.Take(kVersionTextSize);
  // A field filled with 16 characters and no NUL is refused, as is text after the first NUL;
  // PutText produces neither.
  const std::size_t end = version.find('\0');
  // NUL-padded, as written: nothing hides behind the text.
  if (end == std::string_view::npos ||
      version.find_first_not_of('\0', end) != std::string_view::npos) {
    return Error("program version is not a NUL-padded text");
  }
  recording.programVersion = std::string(version.substr(0, end));
  const std::string_view name = in.Take(recording.name.size());
  std::copy(name.begin(), name.end(), recording.name.begin());
  return recording;
}

}  // namespace

std::string WriteRecording(const Recording& recording) {
  std::string out;
  out.reserve(kRecordingHeaderSize + recording.ticks.size() + kRecordingChecksumSize);
  out.append(kRecordingMagic);
  FieldWriter put(out);
  // Cut as the table cuts it, never inside a character.
  std::string_view exactName = recording.exactName;
  // Drops whole characters from the end until at most 255 bytes remain: 256 bytes ending in a
  // 3-byte character become 253. If no characters are found, everything is dropped, which also
  // ends the loop.
  while (exactName.size() > kMaxRecordedExactNameSize) {
    const std::vector<std::string_view> characters = VisibleCharacters(exactName);
    exactName.remove_suffix(characters.empty() ? exactName.size() : characters.back().size());
  }
  // Decided after the cut, so a name that was cut to nothing gives a version 1 file without a name
  // block.
  put.Put(exactName.empty() ? kRecordingVersion : kRecordingVersionWithExactName);
  put.Put(static_cast<std::uint8_t>(recording.end));
  put.Put(std::uint8_t{0});
  put.Put(recording.randomState);
  put.Put(recording.speed);
  put.Put(recording.facing);
  put.Put(recording.score);
  put.Put(recording.tickCount);
  put.Put(recording.playedAt);
  put.PutText(recording.programVersion, kVersionTextSize);
  out.append(recording.name.data(), recording.name.size());
  if (!exactName.empty()) {
    put.Put(static_cast<std::uint8_t>(exactName.size()));
    out.append(exactName);
  }
  // The ticks must hold at least TickBytes(tickCount) bytes, since the length comes from the count
  // and not from the vector.
  out.append(reinterpret_cast<const char*>(recording.ticks.data()), TickBytes(recording.tickCount));
  // The checksum is computed before Put appends it, so it covers everything from the magic to the
  // last tick but not itself.
  put.Put(Crc32(out));
  return out;
}

std::variant<Recording, RecordingError> ReadRecording(std::string_view bytes) {
  if (bytes.size() > kMaxRecordingFileSize) {
    return Error("too large: " + std::to_string(bytes.size()) + " bytes, at most " +
                 std::to_string(kMaxRecordingFileSize));
  }
  if (bytes.size() < kRecordingMagic.size() ||
      bytes.substr(0, kRecordingMagic.size()) != kRecordingMagic) {
    return Error("not a DRAVIK recording");
  }
  // Guarantees that the fixed header can be read without running past the end.
  const std::size_t smallest = kRecordingHeaderSize + kRecordingChecksumSize;
  if (bytes.size() < smallest) {
    return Error("truncated: " + std::to_string(bytes.size()) +
                 " bytes, a recording has at least " + std::to_string(smallest));
  }
  FieldReader in(bytes);
  in.Take(kRecordingMagic.size());
  const auto version = in.Get<std::uint16_t>();
  if (version != kRecordingVersion && version != kRecordingVersionWithExactName) {
    return Error("format version " + std::to_string(version) + ", this program reads version " +
                 std::to_string(kRecordingVersion) + " or " +
                 std::to_string(kRecordingVersionWithExactName));
  }
  // Field errors come before the checksum test, so a damaged speed may be reported as an unknown
  // speed and not as a mismatch.
  auto fields = ReadFields(in);
  if (std::holds_alternative<RecordingError>(fields)) {
    return fields;
  }
  Recording& recording = std::get<Recording>(fields);
  // Bounds the count before any size is derived from it or ticks are copied.
  if (recording.tickCount > kMaxRecordedTicks) {
    return Error("too many ticks: " + std::to_string(recording.tickCount));
  }
  std::size_t nameBlock = 0;
  if (version == kRecordingVersionWithExactName) {
    // The length byte follows the header at offset 80, so at least 85 bytes are needed before it
    // can be read.
    if (bytes.size() < kRecordingHeaderSize + 1 + kRecordingChecksumSize) {
      return Error("truncated: " + std::to_string(bytes.size()) + " bytes, without its name");
    }
    const auto size = in.Get<std::uint8_t>();
    if (size == 0) {
      return Error("empty exact name");
    }
    // The length byte plus the name: a name of 5 bytes makes a block of 6. Version 1 leaves this
    // at 0.
    nameBlock = 1u + size;
  }
  // The one length accepted. Three ticks without an exact name give 80 + 0 + 2 + 4 = 86 bytes.
  const std::size_t expected =
      kRecordingHeaderSize + nameBlock + TickBytes(recording.tickCount) + kRecordingChecksumSize;
  if (bytes.size() < expected) {
    return Error("truncated: " + std::to_string(bytes.size()) + " bytes of " +
                 std::to_string(expected));
  }
  if (bytes.size() > expected) {
    return Error(ByteCount(bytes.size() - expected) + " after the end");
  }
  if (nameBlock > 0) {
    recording.exactName = std::string(in.Take(nameBlock - 1));
  }
  const std::string_view ticks = in.Take(TickBytes(recording.tickCount));
  if (in.Get<std::uint32_t>() != Crc32(bytes.substr(0, expected - kRecordingChecksumSize))) {
    return Error("checksum mismatch: the file was changed or damaged");
  }
  // An odd count leaves the last byte's high nibble unused; it must be zero.
  if (recording.tickCount % 2 != 0 && (static_cast<std::uint8_t>(ticks.back()) >> 4) != 0) {
    return Error("stray arrows after the last tick");
  }
  if (!IsValidUtf8(recording.exactName)) {
    return Error("exact name is not well-formed UTF-8");
  }
  // Copies the ticks out of the input, so the recording doesn't depend on the caller's bytes. It
  // is a reference into fields, which is why returning fields returns the completed recording.
  recording.ticks.assign(ticks.begin(), ticks.end());
  return fields;
}

std::optional<Recording> ReadRecordingHeader(std::string_view start) {
  if (start.size() < kRecordingHeaderSize || !start.starts_with(kRecordingMagic)) {
    return std::nullopt;
  }
  // A version 2 header gives no exact name here, because that lies beyond these 80 bytes.
  FieldReader in(start.substr(0, kRecordingHeaderSize));
  in.Take(kRecordingMagic.size());
  if (const auto version = in.Get<std::uint16_t>();
      version != kRecordingVersion && version != kRecordingVersionWithExactName) {
    return std::nullopt;
  }
  auto fields = ReadFields(in);
  if (auto* header = std::get_if<Recording>(&fields)) {
    return std::move(*header);
  }
  return std::nullopt;
}

std::variant<Recording, std::string> ReadNamedRecording(std::string_view name,
                                                        std::string_view bytes) {
  auto read = ReadRecording(bytes);
  if (const auto* error = std::get_if<RecordingError>(&read)) {
    return std::string(name) + ": " + error->what;
  }
  // Moves the recording out, ticks included, instead of copying it.
  return std::get<Recording>(std::move(read));
}

}  // namespace dravik
