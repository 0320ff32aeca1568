// The recording file: what is written reads back the same, and the reader turns away every
// file that is not exactly a whole, unchanged recording of this version.

#include "replay/recording_format.h"

#include <gtest/gtest.h>

#include <functional>

#include "replay/held_arrows.h"
#include "tests/replay/sample_recordings.h"

namespace dravik {
namespace {

// Each round-trip test builds a recording with SampleRecording, turns it into bytes with
// WriteRecording, reads them with ReadRecording and hands both recordings to this helper. The
// rejection tests spoil good bytes instead and expect the RecordingError alternative with a given
// message. Where the damage must get past the checksum, Rechecksum runs after the spoiling, since
// it covers the bytes as they then stand. The comparison here leaves out exactName, which the
// version 2 test checks itself.
void ExpectSame(const Recording& a, const Recording& b) {
  EXPECT_EQ(a.randomState, b.randomState);
  EXPECT_EQ(a.speed, b.speed);
  EXPECT_EQ(a.facing, b.facing);
  EXPECT_EQ(a.end, b.end);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.playedAt, b.playedAt);
  EXPECT_EQ(a.programVersion, b.programVersion);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.tickCount, b.tickCount);
  EXPECT_EQ(a.ticks, b.ticks);
}

TEST(RecordingFormat, WhatIsWrittenReadsBackTheSame) {
  // The counts cover no ticks, both parities and the largest length allowed. An odd count leaves
  // half of the last byte unused, so 241 ticks take (241 + 1) / 2 = 121 bytes.
  for (const std::uint32_t ticks : {0u, 1u, 2u, 241u, 72'000u, kMaxRecordedTicks}) {
    SCOPED_TRACE(ticks);
    const Recording written =
        SampleRecording(ticks, ticks % 2 == 0 ? GameEnd::Stop : GameEnd::Crash);
    const std::string bytes = WriteRecording(written);
    EXPECT_EQ(bytes.size(), kRecordingHeaderSize + (ticks + 1) / 2 + kRecordingChecksumSize);
    const auto read = ReadRecording(bytes);
    // The streamed message is evaluated only on failure, so std::get<RecordingError> does not
    // throw when the read succeeded. The assertion must come before the std::get<Recording> below,
    // which would throw on an error.
    ASSERT_TRUE(std::holds_alternative<Recording>(read)) << std::get<RecordingError>(read).what;
    ExpectSame(std::get<Recording>(read), written);
  }
}

TEST(RecordingFormat, TicksArePackedTwoToAByteEarlierTickLow) {
  // The sample gives tick i the arrows i % 16, here 0, 1 and 2. The first byte is 0 | 1 << 4 =
  // 0x10, and the second holds tick 2 alone with its high half zero.
  const Recording recording = SampleRecording(3);
  const std::string bytes = WriteRecording(recording);
  EXPECT_EQ(bytes.substr(0, 8), "DRAVIKRC");
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[kRecordingHeaderSize]), 0x10);  // ticks 0 and 1
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[kRecordingHeaderSize + 1]), 0x02);
  EXPECT_EQ(ArrowsOfTick(recording, 1), 1);
  EXPECT_EQ(ArrowsOfTick(recording, 2), 2);
}

TEST(RecordingFormat, AnOverlongVersionTextIsCutToItsField) {
  Recording recording = SampleRecording(4);
  // The text field has 16 bytes and needs one for its terminating zero, so 15 of the 40 characters
  // survive. The writer shortens the text rather than producing a file the reader would refuse.
  recording.programVersion = std::string(40, 'v');
  const auto read = ReadRecording(WriteRecording(recording));
  ASSERT_TRUE(std::holds_alternative<Recording>(read));
  EXPECT_EQ(std::get<Recording>(read).programVersion, std::string(15, 'v'));
}

// Overwrites four bytes in place, lowest byte first whatever the machine's own order: 99999 is
// 0x0001869F and becomes 9F 86 01 00. The string must already reach to at + 4, because nothing
// here makes it grow.
void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
  }
}

// Field offsets, as docs/recording-format.md lists them.
constexpr std::size_t kVersionAt = 8;
constexpr std::size_t kEndAt = 10;
constexpr std::size_t kReservedAt = 11;
constexpr std::size_t kSpeedAt = 20;
constexpr std::size_t kFacingAt = 24;
constexpr std::size_t kScoreAt = 28;
constexpr std::size_t kTickCountAt = 32;
constexpr std::size_t kVersionTextAt = 44;

// A spoiled copy of a good file. A forged one gets a fresh checksum, so that the check it is
// meant for is the one that finds it.
enum class Checksum { Left, Forged };

// One way to damage a file: spoil edits the written bytes in place, and the reader's message must
// then begin with error, so details after that start may vary.
struct BadFile {
  const char* name;
  std::function<void(std::string&)> spoil;
  Checksum checksum;
  const char* error;  // the start of the message
};

TEST(RecordingFormat, EveryKindOfBadFileIsNamedInOneLine) {
  using enum Checksum;
  // The base file has 9 ticks, so 5 tick bytes stand before the 4 checksum bytes. The odd count
  // matters to the last case: b.size() - 5 is the byte of tick 8, whose unused high half turns
  // 0x08 into 0x38. A tick count of 100 would need 50 bytes where 5 exist. Offset 10 in the
  // version text lies behind the zero that ends "1.0.0". Cases with a wrong length keep their old
  // checksum, so their messages also show that length is judged before the checksum.
  const BadFile cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, Left, "not a DRAVIK recording"},
      {"another file", [](std::string& b) { b = "REGEDIT4\r\n\r\n"; }, Left,
       "not a DRAVIK recording"},
      {"header cut", [](std::string& b) { b.resize(40); }, Left, "truncated: 40 bytes"},
      {"ticks cut", [](std::string& b) { b.resize(b.size() - 5); }, Left, "truncated"},
      {"bytes after the end", [](std::string& b) { b += "xx"; }, Left, "2 bytes after the end"},
      {"a byte after the end", [](std::string& b) { b += "x"; }, Left, "1 byte after the end"},
      {"too large", [](std::string& b) { b.resize(kMaxRecordingFileSize + 1); }, Left, "too large"},
      {"one byte changed", [](std::string& b) { b[kRecordingHeaderSize + 3] ^= 0x04; }, Left,
       "checksum mismatch"},
      {"score changed", [](std::string& b) { PutU32(b, kScoreAt, 99999); }, Left,
       "checksum mismatch"},
      {"checksum changed", [](std::string& b) { b.back() ^= 1; }, Left, "checksum mismatch"},
      {"newer version", [](std::string& b) { b[kVersionAt] = 3; }, Forged,
       "format version 3, this program reads version 1 or 2"},
      {"unknown end", [](std::string& b) { b[kEndAt] = 7; }, Forged, "unknown game end 7"},
      {"reserved byte set", [](std::string& b) { b[kReservedAt] = 1; }, Forged, "reserved byte"},
      {"unknown speed", [](std::string& b) { PutU32(b, kSpeedAt, 5); }, Forged, "unknown speed 5"},
      {"unknown facing", [](std::string& b) { PutU32(b, kFacingAt, 8); }, Forged,
       "unknown facing 8"},
      {"text behind the version's end", [](std::string& b) { b[kVersionTextAt + 10] = 'x'; },
       Forged, "program version"},
      {"version without an end",
       [](std::string& b) { std::fill_n(b.begin() + kVersionTextAt, 16, 'v'); }, Forged,
       "program version"},
      {"tick count beyond a day", [](std::string& b) { PutU32(b, kTickCountAt, 0xFFFFFFFFu); },
       Forged, "too many ticks"},
      {"tick count larger than the file", [](std::string& b) { PutU32(b, kTickCountAt, 100); },
       Forged, "truncated"},
      {"stray arrows after the last tick",
       [](std::string& b) { b[b.size() - 5] = static_cast<char>(b[b.size() - 5] | 0x30); }, Forged,
       "stray arrows"},
  };
  for (const BadFile& bad : cases) {
    // A new file for each case keeps one case's damage out of the next.
    std::string bytes = WriteRecording(SampleRecording(9));
    bad.spoil(bytes);
    // Rechecksum writes over the last four bytes and needs at least that many, so the case that
    // empties the file has to stay Left.
    if (bad.checksum == Forged) {
      Rechecksum(bytes);
    }
    const auto read = ReadRecording(bytes);
    ASSERT_TRUE(std::holds_alternative<RecordingError>(read)) << bad.name;
    const std::string& what = std::get<RecordingError>(read).what;
    EXPECT_TRUE(what.starts_with(bad.error)) << bad.name << ": " << what;
    // The message has to fit on one line, so a line break anywhere in it fails the case, even
    // behind the expected start.
    EXPECT_EQ(what.find('\n'), std::string::npos) << bad.name;
  }
}

// A name the 8-bit field holds only in its closest form is kept whole in a version 2 file, between
// the header and the arrows; without one the file is version 1, as it always was.
TEST(RecordingFormat, AnExactNameMakesAVersionTwoFileThatReadsBackTheSame) {
  Recording written = SampleRecording(241, GameEnd::Crash);
  // Three characters replace "Ada" exactly, so the zero after it still ends the name.
  std::copy_n("???", 3, written.name.begin());
  // Three characters of three UTF-8 bytes each, so the length byte checked below is 9: it counts
  // bytes, not characters.
  written.exactName = "\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d";
  const std::string bytes = WriteRecording(written);
  EXPECT_EQ(bytes[8], 2);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[kRecordingHeaderSize]), 9);
  EXPECT_EQ(bytes.substr(kRecordingHeaderSize + 1, 9), written.exactName);
  // The 10 is the length byte plus the 9 name bytes, and 121 is the packed size of 241 ticks.
  EXPECT_EQ(bytes.size(), kRecordingHeaderSize + 10 + 121 + kRecordingChecksumSize);
  const auto read = ReadRecording(bytes);
  ASSERT_TRUE(std::holds_alternative<Recording>(read)) << std::get<RecordingError>(read).what;
  ExpectSame(std::get<Recording>(read), written);
  EXPECT_EQ(std::get<Recording>(read).exactName, written.exactName);
  // The header can be read without the exact name, and then yields the 8-bit form.
  ASSERT_TRUE(ReadRecordingHeader(bytes).has_value());
  EXPECT_EQ(ReadRecordingHeader(bytes)->name, written.name);

  // The version follows from the content at the time of writing: the same recording with an empty
  // exactName is written as version 1 again.
  written.exactName.clear();
  EXPECT_EQ(WriteRecording(written)[8], 1);
}

TEST(RecordingFormat, AVersionTwoFileWithABadNameIsTurnedAway) {
  Recording recording = SampleRecording(9);
  recording.exactName = "\xc5\x81ukasz";
  const std::string good = WriteRecording(recording);
  // The name takes 7 bytes after its length byte. The first case removes all 7 and sets the length
  // to 0, so the rest of the file still lines up. The second replaces the continuation byte after
  // 0xC5, leaving a broken sequence. A length of 100 points past the 16 bytes that follow it: 7 of
  // name, 5 of ticks, 4 of checksum. The last case ends at the header, and stays Left because a
  // new checksum would overwrite header bytes.
  const BadFile cases[] = {
      {"empty name",
       [](std::string& b) {
         b.erase(kRecordingHeaderSize + 1, 7);
         b[kRecordingHeaderSize] = 0;
       },
       Checksum::Forged, "empty exact name"},
      {"not UTF-8", [](std::string& b) { b[kRecordingHeaderSize + 2] = 'L'; }, Checksum::Forged,
       "exact name is not well-formed UTF-8"},
      {"longer than the file", [](std::string& b) { b[kRecordingHeaderSize] = 100; },
       Checksum::Forged, "truncated"},
      {"cut before its size", [](std::string& b) { b.resize(kRecordingHeaderSize); },
       Checksum::Left, "truncated"},
  };
  for (const BadFile& bad : cases) {
    std::string bytes = good;
    bad.spoil(bytes);
    if (bad.checksum == Checksum::Forged) {
      Rechecksum(bytes);
    }
    const auto read = ReadRecording(bytes);
    ASSERT_TRUE(std::holds_alternative<RecordingError>(read)) << bad.name;
    EXPECT_TRUE(std::get<RecordingError>(read).what.starts_with(bad.error))
        << bad.name << ": " << std::get<RecordingError>(read).what;
  }
}

}  // namespace
}  // namespace dravik
