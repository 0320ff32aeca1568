// The program's own sound files: made by the generator, committed as made, and fit to play.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>

#include "tests/sdl/scratch_folder.h"
#include "tools/sounds/loudness.h"
#include "tools/sounds/piece.h"
#include "tools/sounds/sound_files.h"

namespace dravik {
namespace {

const std::filesystem::path kCommitted = DRAVIK_SOUND_SOURCE_DIR;

TEST(GeneratedSounds, TheGeneratorReproducesTheCommittedFilesByteForByte) {
  std::vector<std::string> names;
  for (const GeneratedFile& file : MakeSoundFiles()) {
    names.push_back(file.name);
    // A difference here means the generator changed: run make_sounds in resources/sounds.
    EXPECT_TRUE(ReadBytes(kCommitted / file.name) == file.bytes) << file.name;
  }
  // The names are compared as an ordered list, so a file added, dropped or moved in the
  // generator's output fails here even if its bytes match.
  EXPECT_EQ(names, (std::vector<std::string>{"Boom.wav", "Pop.wav", "Swish.wav", "dravik2.mid"}));
}

// Builds a little-endian number from its highest byte down: 22 56 in hex gives 0x5622, which is
// 22050. The caller must keep at + size within the bytes.
std::uint32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  }
  return value;
}

struct Wave {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<double> samples;
};

// Reads a wave with the plain 44-byte header only: the format chunk at 12, the data chunk at 36
// and the samples from 44. A file with another chunk between them fails the check for "data".
Wave ReadWave(const std::vector<std::uint8_t>& bytes) {
  Wave wave;
  EXPECT_GE(bytes.size(), 44u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Little(bytes, 20, 2), 1u);  // PCM
  wave.channels = static_cast<int>(Little(bytes, 22, 2));
  wave.rate = static_cast<int>(Little(bytes, 24, 4));
  wave.bits = static_cast<int>(Little(bytes, 34, 2));
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  const std::uint32_t size = Little(bytes, 40, 4);
  // The data must run exactly to the end of the file, so neither a cut-off file nor a trailing
  // chunk passes.
  EXPECT_EQ(size + 44, bytes.size());
  for (std::size_t at = 44; at + 2 <= bytes.size(); at += 2) {
    // The cast to 16 bits brings the sign back before scaling: 0x8000 becomes -32768 and so -1.0.
    wave.samples.push_back(static_cast<std::int16_t>(Little(bytes, at, 2)) / 32768.0);
  }
  return wave;
}

// The length bounds are in seconds, and both ends are allowed.
struct CueFile {
  const char* name;
  double minSeconds;
  double maxSeconds;
};

void PrintTo(const CueFile& cue, std::ostream* out) {
  *out << cue.name;
}

class CueFiles : public ::testing::TestWithParam<CueFile> {};

TEST_P(CueFiles, AreShortCleanMonoPcmOfOneLoudness) {
  const CueFile cue = GetParam();
  const Wave wave = ReadWave(ReadBytes(kCommitted / cue.name));
  EXPECT_EQ(wave.channels, 1);
  EXPECT_EQ(wave.bits, 16);
  EXPECT_TRUE(wave.rate == 22050 || wave.rate == 44100) << wave.rate;
  const double seconds = static_cast<double>(wave.samples.size()) / wave.rate;
  EXPECT_GE(seconds, cue.minSeconds);
  EXPECT_LE(seconds, cue.maxSeconds);
  // No click at either end, no clipping, and all at the level the generator aims for.
  ASSERT_FALSE(wave.samples.empty());
  // 0.002 of full scale is about 65 steps of a 16-bit sample, so the wave has to start and end
  // practically at zero.
  EXPECT_LT(std::fabs(wave.samples.front()), 0.002);
  EXPECT_LT(std::fabs(wave.samples.back()), 0.002);
  EXPECT_LT(MeasurePeak(wave.samples), 0.95);
  // The window is a twentieth of a second, 2205 samples at 44100 Hz or 1102 at 22050 Hz, so cues
  // of different lengths are compared by their loudest 50 ms rather than by their average.
  EXPECT_NEAR(MeasureLoudestRms(wave.samples, static_cast<std::size_t>(wave.rate / 20)), kCueRms,
              0.01);
  // Somewhere inside it really sounds: no stretch of silence where the sound should be.
  EXPECT_GT(MeasureRms(wave.samples), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Cues, CueFiles,
                         ::testing::Values(CueFile{"Boom.wav", 0.6, 1.0},
                                           CueFile{"Pop.wav", 0.1, 0.2},
                                           CueFile{"Swish.wav", 0.2, 0.4}),
                         [](const auto& param) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the extension has to go: "Boom.wav" becomes "Boom".
                           return std::filesystem::path(param.param.name).stem().string();
                         });

// Uses a signal whose answers can be worked out by hand: 1000 samples of plus or minus 0.5 between
// stretches of silence. The window is as long as the loud stretch, so the best window holds
// nothing else.
TEST(GeneratedSounds, LevellingMeetsItsTarget) {
  std::vector<double> samples(4000, 0.0);
  for (std::size_t i = 1000; i < 2000; ++i) {
    samples[i] = i % 2 == 0 ? 0.5 : -0.5;  // the loud stretch: RMS 0.5
  }
  EXPECT_NEAR(MeasureLoudestRms(samples, 1000), 0.5, 1e-9);
  ScaleToLoudestRms(samples, 1000, 0.25);
  // Going from an RMS of 0.5 to 0.25 halves every sample. In this signal the peak equals the RMS
  // of the loud stretch, so the peak must land on 0.25 too.
  EXPECT_NEAR(MeasurePeak(samples), 0.25, 1e-9);
  // Values beyond full scale are held at plus or minus 32767 instead of wrapping round, and 0.5 *
  // 32767 = 16383.5 is rounded to 16384.
  EXPECT_EQ(ToPcm16({1.5, -1.5, 0.5})[0], 32767);
  EXPECT_EQ(ToPcm16({1.5, -1.5, 0.5})[1], -32767);
  EXPECT_EQ(ToPcm16({1.5, -1.5, 0.5})[2], 16384);
}

// The piece as the synthesiser will see it, read back from the events the generator made.
class Piece : public ::testing::Test {
 protected:
  // The events come fresh from the generator while the bytes come from the committed file, so a
  // test that uses both also checks that the two agree.
  std::vector<MidiTrack> tracks_ = ComposePiece();
  std::vector<std::uint8_t> file_ = ReadBytes(kCommitted / "dravik2.mid");
};

TEST_F(Piece, IsAFormatOneFileOfSeveralTracks) {
  ASSERT_GE(file_.size(), 14u);
  EXPECT_EQ(std::string(file_.begin(), file_.begin() + 4), "MThd");
  EXPECT_EQ(file_[9], 1);  // format 1
  // MIDI files store numbers with the high byte first, unlike the wave files above.
  const int trackCount = file_[10] << 8 | file_[11];
  EXPECT_EQ(trackCount, static_cast<int>(tracks_.size()));
  EXPECT_GE(trackCount, 4);
  std::size_t chunks = 0;
  // Walks from chunk to chunk after the 14-byte header. The body moves the position by 8 bytes of
  // chunk header plus the stated length, so a wrong length shows up as a missing "MTrk" or an end
  // past the file.
  for (std::size_t at = 14; at + 8 <= file_.size(); ++chunks) {
    EXPECT_EQ(std::string(file_.begin() + static_cast<long>(at),
                          file_.begin() + static_cast<long>(at) + 4),
              "MTrk");
    const std::size_t length = static_cast<std::size_t>(file_[at + 4]) << 24 |
                               static_cast<std::size_t>(file_[at + 5]) << 16 |
                               static_cast<std::size_t>(file_[at + 6]) << 8 | file_[at + 7];
    at += 8 + length;
    EXPECT_LE(at, file_.size());
    EXPECT_EQ(file_[at - 3], 0xFF);  // each track closes with its end-of-track event
    EXPECT_EQ(file_[at - 2], 0x2F);
  }
  EXPECT_EQ(chunks, tracks_.size());
}

TEST_F(Piece, LastsBetweenOneAndThreeMinutes) {
  // This is the tempo MIDI prescribes when no tempo event is given, 120 beats a minute.
  std::uint32_t microsPerBeat = 500'000;
  std::uint32_t lastTick = 0;
  for (const MidiTrack& track : tracks_) {
    for (const MidiEvent& event : track.events) {
      lastTick = std::max(lastTick, event.tick);
      // A tempo event is held here as FF 51 followed directly by its three data bytes, high byte
      // first: 07 A1 20 would be 500000 microseconds a beat.
      if (event.data[0] == 0xFF && event.data[1] == 0x51) {
        EXPECT_EQ(event.tick, 0u) << "one tempo for the whole piece";
        microsPerBeat =
            static_cast<std::uint32_t>(event.data[2] << 16 | event.data[3] << 8 | event.data[4]);
      }
    }
  }
  // Ticks over ticks per beat give beats, so 120 beats at 500000 microseconds each would last 60
  // seconds. A single factor is enough because the tempo is only allowed at tick 0.
  const double seconds = lastTick / static_cast<double>(kPieceDivision) * microsPerBeat / 1e6;
  EXPECT_GE(seconds, 60.0);
  EXPECT_LE(seconds, 180.0);
}

// Channels are numbered from 0 in the event bytes, so channel ten is index 9. It needs no program,
// because General MIDI reserves it for drums.
TEST_F(Piece, UsesGeneralMidiProgramsAndDrumsOnChannelTen) {
  std::map<int, int> programs;  // channel -> program
  std::map<int, int> notes;     // channel -> note-ons
  for (const MidiTrack& track : tracks_) {
    for (const MidiEvent& event : track.events) {
      // The upper half of the first byte is the kind and the lower half the channel. A meta event
      // starts with FF and gives 0xF0, which matches neither branch below.
      const int kind = event.data[0] & 0xF0;
      const int channel = event.data[0] & 0x0F;
      if (kind == 0xC0) {
        programs[channel] = event.data[1];
      } else if (kind == 0x90 && event.data[2] > 0) {
        ++notes[channel];
      }
    }
  }
  EXPECT_GT(notes[9], 100);
  for (auto [channel, count] : notes) {
    if (channel != 9) {
      EXPECT_TRUE(programs.contains(channel))
          << "channel " << channel << " plays " << count << " notes without a program";
    }
  }
  EXPECT_GE(notes.size(), 4u);
}

TEST_F(Piece, EveryNoteEndsWithinThePiece) {
  for (const MidiTrack& track : tracks_) {
    // The map starts empty for each track, so a note has to be ended in the track that began it.
    // Channel 2 with pitch 60 gets key 316, and 316 % 128 gives the pitch back for the message.
    std::map<int, int> sounding;  // channel * 128 + pitch -> open note-ons
    for (const MidiEvent& event : track.events) {
      const int kind = event.data[0] & 0xF0;
      const int key =
          (event.data[0] & 0x0F) * 128 + (kind >= 0x80 && kind <= 0x90 ? event.data[1] : 0);
      // A note-on with velocity 0 counts as a note-off, as MIDI defines it.
      if (kind == 0x90 && event.data[2] > 0) {
        ++sounding[key];
      } else if (kind == 0x80 || (kind == 0x90 && event.data[2] == 0)) {
        --sounding[key];
      }
    }
    // The balance must be exactly 0: above it a note was never ended, below it there was an end
    // without a beginning.
    for (auto [key, open] : sounding) {
      EXPECT_EQ(open, 0) << track.name << ": note " << key % 128 << " left hanging";
    }
  }
}

}  // namespace
}  // namespace dravik
