// The music command strings: how they are read, and what each answers in each device state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "sound/music_command.h"
#include "tests/sdl/scratch_folder.h"
#include "tools/sounds/midi_file.h"

namespace dravik {
namespace {

// The file name defaults to empty, which is also what the parser must return for the verbs that
// take no file.
struct Reading {
  const char* text;
  std::optional<MusicVerb> verb;  // none: refused
  const char* fileName = "";
};

// GoogleTest finds this overload through the type's namespace and shows the command text in
// messages instead of the raw bytes of the struct.
void PrintTo(const Reading& reading, std::ostream* out) {
  *out << '"' << reading.text << '"';
}

class MusicCommandReading : public ::testing::TestWithParam<Reading> {};

TEST_P(MusicCommandReading, ReadsTheProgramsCommandsAndNothingElse) {
  const Reading reading = GetParam();
  const std::optional<MusicCommand> command = ParseMusicCommand(reading.text);
  // Stops here when only one side has a value, so both optionals may be read below. For a refused
  // text the refusal itself is all there is to check.
  ASSERT_EQ(command.has_value(), reading.verb.has_value()) << reading.text;
  if (command) {
    EXPECT_EQ(command->verb, *reading.verb) << reading.text;
    EXPECT_EQ(command->fileName, reading.fileName) << reading.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MusicCommandReading,
    ::testing::Values(
        Reading{"open dravik2.mid alias music", MusicVerb::Open, "dravik2.mid"},
        Reading{"play music notify", MusicVerb::Play},
        Reading{"seek music to start", MusicVerb::Seek}, Reading{"stop music", MusicVerb::Stop},
        Reading{"close music", MusicVerb::Close},
        // Keywords and alias in any case; the file name as written.
        Reading{"OPEN Dravik2.MID Alias MUSIC", MusicVerb::Open, "Dravik2.MID"},
        Reading{"Play Music Notify", MusicVerb::Play},
        Reading{"SEEK MUSIC TO START", MusicVerb::Seek},
        // Spacing is strict: single spaces, none around.
        Reading{"play  music notify", std::nullopt}, Reading{" stop music", std::nullopt},
        Reading{"close music ", std::nullopt}, Reading{"stop\tmusic", std::nullopt},
        Reading{"", std::nullopt},
        // Only the program's own forms.
        Reading{"play music", std::nullopt}, Reading{"play music notify wait", std::nullopt},
        Reading{"seek music to end", std::nullopt}, Reading{"pause music", std::nullopt},
        Reading{"stop tune", std::nullopt}, Reading{"open dravik2.mid alias tune", std::nullopt},
        Reading{"open dravik2.mid", std::nullopt},
        Reading{"open my song.mid alias music", std::nullopt}, Reading{"stopmusic", std::nullopt},
        Reading{"close musicx", std::nullopt}));

// One command and the answer it must get: 0 when it is carried out, otherwise one of the kMusic
// error codes.
struct Exchange {
  const char* command;
  int answer;
};

// The exchanges run in order on one SdlAudio that starts with no music open, so each answer
// depends on the commands before it. The final state is looked at only after the last of them. The
// name becomes part of the test's name and must be unique, with letters, digits and underscores
// only.
struct Sequence {
  const char* name;
  std::vector<Exchange> exchanges;
  MusicState finalState;
};

// The file name matches the piece that SetUp writes into the scratch folder.
const char* kOpen = "open piece.mid alias music";
const char* kPlay = "play music notify";
const char* kSeek = "seek music to start";
const char* kStop = "stop music";
const char* kClose = "close music";

const Sequence kSequences[] = {
    {"PlayBeforeOpen", {{kPlay, kMusicNotOpen}}, MusicState::Closed},
    {"SeekBeforeOpen", {{kSeek, kMusicNotOpen}}, MusicState::Closed},
    {"StopBeforeOpen", {{kStop, kMusicNotOpen}}, MusicState::Closed},
    {"CloseBeforeOpen", {{kClose, kMusicNotOpen}}, MusicState::Closed},
    {"OpenTwice", {{kOpen, 0}, {kOpen, kMusicAlreadyOpen}}, MusicState::Open},
    {"OpenLoadsWithoutPlaying", {{kOpen, 0}}, MusicState::Open},
    {"OpenMissingFile",
     {{"open nothing.mid alias music", kMusicFileNotFound}, {kPlay, kMusicNotOpen}},
     MusicState::Closed},
    {"OpenWithFolderPart",
     {{"open sub/piece.mid alias music", kMusicFileNotFound}},
     MusicState::Closed},
    {"OpenWithParentFolder",
     {{"open ../piece.mid alias music", kMusicFileNotFound}},
     MusicState::Closed},
    {"UnknownCommand", {{"play music", kMusicUnknownCommand}}, MusicState::Closed},
    {"StartAndRestart", {{kOpen, 0}, {kPlay, 0}, {kSeek, 0}, {kPlay, 0}}, MusicState::Playing},
    {"PlayWhilePlaying", {{kOpen, 0}, {kPlay, 0}, {kPlay, 0}}, MusicState::Playing},
    {"StopAndGoOn",
     {{kOpen, 0}, {kPlay, 0}, {kStop, 0}, {kStop, 0}, {kPlay, 0}},
     MusicState::Playing},
    {"SeekLeavesItSilent", {{kOpen, 0}, {kPlay, 0}, {kSeek, 0}}, MusicState::Open},
    {"StopThenClose", {{kOpen, 0}, {kPlay, 0}, {kStop, 0}, {kClose, 0}}, MusicState::Closed},
    {"CloseThenPlay",
     {{kOpen, 0}, {kPlay, 0}, {kClose, 0}, {kPlay, kMusicNotOpen}},
     MusicState::Closed},
    {"CloseTwice", {{kOpen, 0}, {kClose, 0}, {kClose, kMusicNotOpen}}, MusicState::Closed},
    {"ReopenAfterClose", {{kOpen, 0}, {kClose, 0}, {kOpen, 0}, {kPlay, 0}}, MusicState::Playing},
    // What the program sends at exit with the music off.
    {"ExitWithMusicOff", {{kStop, kMusicNotOpen}, {kClose, kMusicNotOpen}}, MusicState::Closed},
};

// Holds its own copy of the sequence, so a case does not depend on the table it was made from.
struct DeviceCase {
  bool audible;
  Sequence sequence;
};

void PrintTo(const DeviceCase& device, std::ostream* out) {
  *out << (device.audible ? "with a device: " : "silent: ") << device.sequence.name;
}

// The same answers with a device and without one: the program's logic never sees a difference.
class MusicCommandAnswers : public ::testing::TestWithParam<DeviceCase> {
 protected:
  void SetUp() override {
    MidiTrack track{"test", {}};
    // No tempo is set, so MIDI's default of half a second a beat applies: 4 * 480 ticks at 480 a
    // beat are 4 beats. The sequences that must end in Playing rely on the note outlasting their
    // commands.
    AddNote(track, 0, 69, 0, 4 * 480, 100);  // two seconds: still playing at the end
    folder_.Write("piece.mid", EncodeMidi({track}, 480));
    folder_.Write("sub/piece.mid", EncodeMidi({track}, 480));
    // SDL has no driver of the second name, so opening the device fails and the audio runs silent.
    // The variables must be set before SdlAudio is made, since SDL reads them when it opens the
    // device.
    setenv("SDL_AUDIODRIVER", GetParam().audible ? "disk" : "no-such-driver", 1);
    setenv("SDL_DISKAUDIOFILE", (folder_.path() / "output.raw").c_str(), 1);
    // Without the refusal, "../piece.mid" would reach the second folder from the first and
    // "sub/piece.mid" the first from the second.
    audio_ = std::make_unique<SdlAudio>(SdlAudioOptions{{folder_.path() / "sub", folder_.path()}});
  }

  // Declared before audio_ and so destroyed after it: the folder with the music and the output
  // file outlives the audio that uses them.
  ScratchFolder folder_;
  std::unique_ptr<SdlAudio> audio_;
};

TEST_P(MusicCommandAnswers, FollowTheDeviceStates) {
  const DeviceCase device = GetParam();
  // Must come first: the answers are the same in both modes, so a disk driver that failed to open
  // would otherwise leave the device cases passing without a device.
  ASSERT_EQ(audio_->IsAudible(), device.audible);
  for (const Exchange& exchange : device.sequence.exchanges) {
    // A wrong answer is reported with its command, and the remaining commands are still sent.
    EXPECT_EQ(audio_->SendMusicCommand(exchange.command), exchange.answer) << exchange.command;
  }
  EXPECT_EQ(audio_->QueryMusicState(), device.sequence.finalState);
}

// Pairs each sequence with both device modes, so a line added to the table yields two tests.
std::vector<DeviceCase> AllDeviceCases() {
  std::vector<DeviceCase> cases;
  for (bool audible : {true, false}) {
    for (const Sequence& sequence : kSequences) {
      cases.push_back({audible, sequence});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Sequences, MusicCommandAnswers, ::testing::ValuesIn(AllDeviceCases()),
                         [](const auto& param) {
                           // The prefix keeps the two runs of a sequence apart, as in
                           // DeviceOpenTwice and SilentOpenTwice.
                           return std::string(param.param.audible ? "Device" : "Silent") +
                                  param.param.sequence.name;
                         });

// The two calls have no result to compare, so the test passes when they return without a crash,
// both for a plain name and for one with a folder part.
TEST(SilentAudio, CuesReturnAtOnceWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  EXPECT_FALSE(audio.IsAudible());
  audio.PlayWave("Boom.wav");  // nothing to hear, nothing to fail
  audio.PlayWave("../Missing.wav");
}

}  // namespace
}  // namespace dravik
