// The piece's notes and the soundfont cut down to them: what a note plays sounds the same
// from the cut-down font as from the whole file, which it is a small part of.

#include <SDL_mixer.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/midi_renderer.h"
#include "platform/sdl/piece_notes.h"
#include "platform/sdl/soundfont_subset.h"

namespace dravik {
namespace {

const std::filesystem::path kPiece = std::filesystem::path(DRAVIK_SOUND_SOURCE_DIR) / "dravik2.mid";

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A format-1 file of the given tracks (their events, each behind its delta time).
std::string Midi(const std::vector<std::string>& tracks) {
  std::string file("MThd\0\0\0\6\0\1\0", 11);
  file += static_cast<char>(tracks.size());
  file += std::string("\1\xe0", 2);
  for (const std::string& track : tracks) {
    const std::string body = track + std::string("\0\xff\x2f\0", 4);
    file += "MTrk";
    for (int shift = 24; shift >= 0; shift -= 8) {
      file += static_cast<char>((body.size() >> shift) & 0xff);
    }
    file += body;
  }
  return file;
}

TEST(PlayedNotes, EachNotePlaysWhatItsChannelChoseLast) {
  using namespace std::string_literals;
  const std::string midi = Midi({
      // Channel 0: a note before any program change, then bank 8 program 5 (the bank counts
      // only once the program changes), a note off as a note on of velocity 0, running status.
      "\0\x90\x3c\x40"s "\0\xb0\0\x08"s "\0\x90\x3e\x41"s "\0\xc0\x05"s "\x10\x90\x40\x42"s
      "\x10\x40\0"s,
      // The drum channel keeps bank 128, whatever is selected.
      "\0\xb9\0\x08"s "\0\xc9\x10"s "\x08\x99\x24\x64"s,
  });
  const auto notes = ReadPlayedNotes(midi);
  ASSERT_TRUE(notes);
  const std::vector<PlayedNote> expected = {
      {false, 0, 0, 0x3c, 0x40},
      {false, 0, 0, 0x3e, 0x41},
      {false, 8, 5, 0x40, 0x42},
      {true, 128, 0x10, 0x24, 0x64},
  };
  EXPECT_EQ(*notes, expected);
}

TEST(PlayedNotes, WhatCannotBeFollowedIsNoList) {
  using namespace std::string_literals;
  const std::string cases[] = {
      "",
      "MThd",
      Midi({"\0\xf0\x05\x7e\x7f\x09\x01\xf7"s}),  // a system exclusive message: a GM reset
      Midi({"\0\x3c\x40"s}),                       // data with no status before it
      Midi({"\0\x90\x3c"s}),                       // a cut event
  };
  for (const std::string& midi : cases) {
    EXPECT_FALSE(ReadPlayedNotes(midi)) << midi.size();
  }
}

// The piece rendered by FluidSynth from the whole soundfont, as the mixer's own music makes it.
class WholeFontRenderer {
 public:
  WholeFontRenderer(const char* font, int sampleRate) {
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
    synth_ = new_fluid_synth(settings_);
    fluid_synth_sfload(synth_, font, 1);
    player_ = new_fluid_player(synth_);
    fluid_player_add(player_, kPiece.c_str());
    fluid_synth_set_gain(synth_, 1.2f);
    fluid_player_set_loop(player_, 1);
    fluid_player_play(player_);
  }
  ~WholeFontRenderer() {
    delete_fluid_player(player_);
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
  }
  WholeFontRenderer(const WholeFontRenderer&) = delete;
  WholeFontRenderer& operator=(const WholeFontRenderer&) = delete;

  bool RenderBlock(int frames, std::int16_t* samples) {
    return fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING &&
           fluid_synth_write_s16(synth_, frames, samples, 0, 2, samples, 1, 2) == FLUID_OK;
  }

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
};

TEST(SoundFontSubset, ThePieceSoundsAsFromTheWholeFontWhichItIsASmallPartOf) {
  const auto notes = ReadPlayedNotes(ReadAll(kPiece));
  ASSERT_TRUE(notes);
  int tried = 0;
  for (const char* font :
       {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
    if (!std::filesystem::exists(font)) {
      continue;
    }
    SCOPED_TRACE(font);
    ++tried;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(font, "rb"), &std::fclose);
    const auto subset = SubsetSoundFont(file.get(), *notes);
    ASSERT_TRUE(subset);
    EXPECT_LT(subset->size() * 20, std::filesystem::file_size(font));

    constexpr int kRate = 44100;
    constexpr int kBlockFrames = 512;
    Mix_SetSoundFonts(font);
    const auto cut = MidiRenderer::Open(kPiece, kRate, kBlockFrames);
    ASSERT_NE(cut, nullptr);
    WholeFontRenderer whole(font, kRate);
    std::vector<std::int16_t> fromCut(2 * kBlockFrames);
    std::vector<std::int16_t> fromWhole(2 * kBlockFrames);
    std::size_t blocks = 0;
    std::size_t differing = 0;
    while (whole.RenderBlock(kBlockFrames, fromWhole.data())) {
      ASSERT_TRUE(cut->RenderBlock(fromCut.data())) << "ended early, at block " << blocks;
      differing += fromCut != fromWhole ? 1u : 0u;
      ++blocks;
    }
    EXPECT_FALSE(cut->RenderBlock(fromCut.data())) << "went on after the end";
    EXPECT_GT(blocks, 1000u);
    EXPECT_EQ(differing, 0u) << "of " << blocks << " blocks";
  }
  Mix_SetSoundFonts(nullptr);
  if (tried == 0) {
    GTEST_SKIP() << "no General MIDI soundfont of Debian's on this system";
  }
}

// What the cut-down font cannot carry over leaves the whole file to be used.
TEST(SoundFontSubset, AFileItCannotReadIsNoSubset) {
  const std::vector<PlayedNote> notes = {{false, 0, 0, 60, 100}};
  const std::string cases[] = {"", "RIFF\0\0\0\0sfbk", "not a soundfont at all, but long enough"};
  for (const std::string& bytes : cases) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    EXPECT_FALSE(SubsetSoundFont(file.get(), notes)) << bytes;
  }
}

}  // namespace
}  // namespace dravik
