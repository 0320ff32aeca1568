// The music on the disk driver: the commands' effect on what comes out of the device.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <vector>

#include "platform/sdl/midi_renderer.h"
#include "platform/sdl/piece_rendering.h"
#include "platform/sdl/soundfont_choice.h"
#include "tests/sdl/disk_recording.h"
#include "tools/sounds/midi_file.h"

namespace dravik {
namespace {

using namespace std::chrono_literals;

constexpr double kSilence = 0.005;
constexpr int kDivision = 480;  // at the default 120 beats a minute: 1 ms = 0.96 ticks

std::uint32_t Ticks(std::chrono::milliseconds time) {
  return static_cast<std::uint32_t>(time.count() * kDivision * 2 / 1000);
}

// An organ, without reverb or chorus, so that silence follows the last note at once.
std::vector<std::uint8_t> OrganPiece(
    std::initializer_list<std::pair<std::chrono::milliseconds, std::chrono::milliseconds>> notes) {
  MidiTrack track{"test", {}};
  AddProgram(track, 0, 16, 0);
  AddController(track, 0, 91, 0, 0);
  AddController(track, 0, 93, 0, 0);
  for (auto [start, length] : notes) {
    AddNote(track, 0, 69, Ticks(start), Ticks(length), 110);
  }
  return EncodeMidi({track}, kDivision);
}

bool HaveSoundFont() {
  const char* setting = std::getenv("SDL_SOUNDFONTS");
  return (setting != nullptr && *setting != '\0') ||
         ChooseSoundFont(nullptr, DefaultSoundFontPlaces()).has_value();
}

class MusicPlayback : public ::testing::Test {
 protected:
  explicit MusicPlayback(std::optional<std::chrono::milliseconds> writeDelay = std::nullopt)
      : session_({DRAVIK_SOUND_SOURCE_DIR}, writeDelay) {}

  void SetUp() override {
    if (!HaveSoundFont()) {
      GTEST_SKIP() << "no General MIDI soundfont on this system";
    }
    ASSERT_TRUE(session_.audio().IsAudible());
    // steady.mid: one long note; blip.mid: a short note, then nothing until 8 s; short.mid:
    // only the short note.
    session_.folder().Write("steady.mid", OrganPiece({{0ms, 8000ms}}));
    session_.folder().Write("blip.mid", OrganPiece({{0ms, 100ms}, {8000ms, 100ms}}));
    session_.folder().Write("short.mid", OrganPiece({{0ms, 100ms}}));
  }

  // An open waits until the piece has been rendered: the music is heard from then on.
  void Send(const char* command) {
    EXPECT_EQ(session_.audio().SendMusicCommand(command), 0) << command;
    if (std::string_view(command).starts_with("open")) {
      session_.audio().WaitUntilMusicRendered();
    }
  }
  // Sends the command and waits until the music player has carried it out. Everything the
  // command starts comes out after `before`; everything it stops is over by `after`.
  struct Marks {
    std::size_t before;
    std::size_t after;
  };
  Marks SendAndMark(const char* command) {
    const std::size_t before = session_.Mark();
    Send(command);
    session_.audio().QueryMusicState();
    return {before, session_.Mark()};
  }

  DiskSession session_;
};

TEST_F(MusicPlayback, ThePieceIsHeardAtASensibleLevel) {
  Send("open dravik2.mid alias music");
  const std::size_t start = SendAndMark("play music notify").before;
  session_.Play(500ms);
  EXPECT_EQ(session_.audio().QueryMusicState(), MusicState::Playing);
  const Recording out = session_.Finish();

  EXPECT_GT(out.PeakFrom(start), 0.05);
  EXPECT_LT(out.PeakFrom(start), 0.99);
}

TEST_F(MusicPlayback, StopSilencesIt) {
  Send("open steady.mid alias music");
  const std::size_t start = SendAndMark("play music notify").after;
  session_.Play(200ms);
  const std::size_t stop = SendAndMark("stop music").after;
  session_.Play(300ms);
  EXPECT_EQ(session_.audio().QueryMusicState(), MusicState::Open);
  const Recording out = session_.Finish();

  EXPECT_GT(out.PeakFrom(start, stop), 0.05);
  // One buffer may still have been on its way when the stop came.
  EXPECT_LT(out.PeakFrom(stop + Frames(30ms)), kSilence);
}

struct Restart {
  const char* name;
  bool rewind;  // "seek music to start" between the stop and the play
  bool heard;   // whether the opening note sounds again
};

void PrintTo(const Restart& restart, std::ostream* out) {
  *out << restart.name;
}

class MusicRestart : public MusicPlayback, public ::testing::WithParamInterface<Restart> {};

// Soundfonts let a note ring out for different times (FluidR3's organ still sounds 300 ms
// after its key is let go, TimGM6mb's does not), so the stop comes once any has rung out, and
// what follows is measured against the opening note's own level.
TEST_P(MusicRestart, PlayGoesOnFromWhereTheMusicStands) {
  Send("open blip.mid alias music");
  const std::size_t start = SendAndMark("play music notify").before;
  session_.Play(1500ms);  // past the opening note and its ringing, into the silent middle
  const std::size_t stop = session_.Mark();
  Send("stop music");
  if (GetParam().rewind) {
    Send("seek music to start");
  }
  const Marks again = SendAndMark("play music notify");
  session_.Play(300ms);
  const Recording out = session_.Finish();

  const double opening = out.PeakFrom(start, stop);
  ASSERT_GT(opening, 0.05);
  if (GetParam().heard) {
    EXPECT_GT(out.PeakFrom(again.before), opening / 2);
  } else {
    EXPECT_LT(out.PeakFrom(again.before), std::max(kSilence, opening / 20));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MusicRestart,
                         ::testing::Values(Restart{"SeekThenPlayStartsAgain", true, true},
                                           Restart{"PlayAfterStopGoesOn", false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// The synthesiser lets the last notes ring out for up to two seconds before the piece counts
// as ended, so this one runs the disk driver faster than real time.
class FastMusicPlayback : public MusicPlayback {
 protected:
  FastMusicPlayback() : MusicPlayback(1ms) {}
};

TEST_F(FastMusicPlayback, ThePiecePlaysOnceAndThenIsFinished) {
  Send("open short.mid alias music");
  SendAndMark("play music notify");  // the time from here on is the piece's own
  session_.Play(3000ms);
  EXPECT_EQ(session_.audio().QueryMusicState(), MusicState::Finished);
  const std::size_t atEnd = SendAndMark("play music notify").before;  // plays nothing
  session_.Play(200ms);
  EXPECT_EQ(session_.audio().QueryMusicState(), MusicState::Finished);
  const std::size_t again = SendAndMark("seek music to start").before;
  SendAndMark("play music notify");
  session_.Play(200ms);
  EXPECT_EQ(session_.audio().QueryMusicState(), MusicState::Playing);
  const Recording out = session_.Finish();

  EXPECT_LT(out.PeakFrom(atEnd, again), kSilence);
  EXPECT_GT(out.PeakFrom(again), 0.05);
}

// The piece is rendered ahead by the synthesiser set up as the mixer sets it up for its own
// music: it must be the very sound the mixer would have made of it.
TEST_F(FastMusicPlayback, TheRenderedPieceIsTheSoundOfTheMixersOwnMusic) {
  const std::filesystem::path piece =
      std::filesystem::path(DRAVIK_SOUND_SOURCE_DIR) / "dravik2.mid";
  Mix_Music* music = Mix_LoadMUS(piece.c_str());
  ASSERT_NE(music, nullptr) << Mix_GetError();
  Mix_PlayMusic(music, 0);
  session_.Play(1500ms);
  Mix_HaltMusic();
  Mix_FreeMusic(music);
  constexpr std::size_t kBlockFrames = 512;  // the session's buffer
  const auto renderer = MidiRenderer::Open(piece, kRecordingRate, int{kBlockFrames});
  ASSERT_NE(renderer, nullptr);
  std::vector<double> rendered;  // the left channel, as the recording holds it
  std::vector<std::int16_t> block(2 * kBlockFrames);
  while (rendered.size() < Frames(1000ms) && renderer->RenderBlock(block.data())) {
    for (std::size_t i = 0; i < kBlockFrames; ++i) {
      rendered.push_back(block[2 * i] / 32768.0);
    }
  }
  const Recording out = session_.Finish();

  // Each from its first sound on; the recording began before the music did.
  const auto firstSound = [](const std::vector<double>& samples) {
    std::size_t i = 0;
    while (i < samples.size() && samples[i] == 0.0) {
      ++i;
    }
    return i;
  };
  const std::size_t heard = firstSound(out.samples);
  const std::size_t made = firstSound(rendered);
  const std::size_t compared = Frames(500ms);
  ASSERT_GE(out.size(), heard + compared);
  ASSERT_GE(rendered.size(), made + compared);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < compared; ++i) {
    differing += out.samples[heard + i] != rendered[made + i] ? 1u : 0u;
  }
  EXPECT_EQ(differing, 0u) << "of " << compared << " samples";
}

// The piece, rendered with each General MIDI soundfont of the system, never reaches full
// scale: FluidR3 at the mixer's gain would go past it and clip.
TEST(RenderedPiece, StaysBelowFullScaleWithEverySoundFont) {
  const std::filesystem::path piece =
      std::filesystem::path(DRAVIK_SOUND_SOURCE_DIR) / "dravik2.mid";
  int tried = 0;
  for (const char* font :
       {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf3/MuseScore_General.sf3"}) {
    if (!std::filesystem::exists(font)) {
      continue;
    }
    SCOPED_TRACE(font);
    ++tried;
    Mix_SetSoundFonts(font);
    auto rendering = PieceRendering::Open(piece, kRecordingRate, 512);
    ASSERT_NE(rendering, nullptr);
    while (rendering->RenderSome(64)) {
    }
    const float made = rendering->peak();
    const CompactPiece kept = rendering->Finish();
    std::vector<std::int16_t> samples(kept.frames() * 2);
    ASSERT_EQ(kept.Read(0, samples.data(), kept.frames()), kept.frames());
    int peak = 0;
    for (std::int16_t sample : samples) {
      peak = std::max(peak, std::abs(int{sample}));
    }
    const double level = peak / 32768.0;
    EXPECT_LE(level, PieceRendering::kCeiling + 0.01) << "as made: " << made;
    EXPECT_GE(level, std::min(0.85 * made, 0.85)) << "only what would clip is brought down";
  }
  Mix_SetSoundFonts(nullptr);
  if (tried == 0) {
    GTEST_SKIP() << "no General MIDI soundfont of Debian's on this system";
  }
}

TEST_F(MusicPlayback, AfterCloseNothingPlays) {
  Send("open steady.mid alias music");
  Send("play music notify");
  session_.Play(100ms);
  const std::size_t closed = SendAndMark("close music").after;
  EXPECT_EQ(session_.audio().SendMusicCommand("play music notify"), kMusicNotOpen);
  session_.Play(200ms);
  EXPECT_EQ(session_.audio().QueryMusicState(), MusicState::Closed);
  const Recording out = session_.Finish();

  EXPECT_LT(out.PeakFrom(closed + Frames(30ms)), kSilence);
}

TEST_F(MusicPlayback, CuesPlayOverTheMusic) {
  session_.folder().Write("cue.wav", SquareWave(0.5, 100ms));
  Send("open steady.mid alias music");
  SendAndMark("play music notify");
  session_.Play(100ms);
  const std::size_t cue = session_.Mark();
  session_.audio().PlayWave("cue.wav");
  session_.Play(200ms);
  const std::size_t end = session_.Mark();
  const Recording out = session_.Finish();

  EXPECT_GT(out.PeakFrom(cue), 0.5);                       // the cue adds to the music
  EXPECT_GT(out.PeakFrom(end - Frames(50ms), end), 0.05);  // and the music goes on after it
}

}  // namespace
}  // namespace dravik
