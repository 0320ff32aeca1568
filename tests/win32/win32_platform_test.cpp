// The Win32 platform's own parts that need no display: the settings in the real registry, the
// dialog templates built in memory, and the playfield's zoomed blits.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/dialog_template_builder.h"
#include "platform/win32/dib_scaling.h"
#include "platform/win32/win32_audio.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/xinput_gamepads.h"
#include "store/settings.h"
#include "tests/store/table_entries.h"
#include "tests/win32/scratch_key.h"

namespace dravik {
namespace {

using RegistryTest = ScratchKeyTest;

// The raw bytes are checked between the save and the load, so a mistake made the same way in both
// directions still shows.
TEST_F(RegistryTest, SettingsRoundTripAsBinaryValuesOfTheRecordsSizes) {
  HighScores scores;
  scores.table[0] = Entry("Ada", 242, 1);
  scores.table[4] = Entry("Zed", 7, 3);
  // Music on and sound off differ on purpose: a save or load that swapped the two switches would
  // fail below.
  SoundSwitches switches{1, 0};
  {
    // The writing registry object ends with this block. The load further down goes through a
    // second one, so its values must come from the key under root_ and not from anything the first
    // object held.
    Win32Registry registry(root_);
    SaveSettings(scores, switches, registry);
    SaveZoom(3, registry);
  }
  const auto first = Stored(L"FirstGame");
  EXPECT_EQ(first.first, static_cast<DWORD>(REG_BINARY));
  ASSERT_EQ(first.second.size(), sizeof(HighScoreEntry));
  EXPECT_EQ(first.second.substr(0, 4), (std::basic_string<BYTE>{'A', 'd', 'a', 0}));
  // The name fills the first 20 bytes, then come score and level as 4-byte integers, lowest byte
  // first: 242 is 242, 0, 0, 0 and level 1 is 1, 0, 0, 0, which makes 28 bytes in all.
  EXPECT_EQ(first.second.substr(20), (std::basic_string<BYTE>{242, 0, 0, 0, 1, 0, 0, 0}));
  for (const wchar_t* name : {L"Music", L"Sound", L"Zoom"}) {
    SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
    EXPECT_EQ(Stored(name).first, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(Stored(name).second.size(), 4u);
  }

  Win32Registry again(root_);
  HighScores read;
  SoundSwitches readSwitches;
  LoadSettings(read, readSwitches, again);
  EXPECT_EQ(std::string(read.table[0].name.data()), "Ada");
  EXPECT_EQ(read.table[0].score, 242);
  EXPECT_EQ(read.table[4].level, 3);
  EXPECT_EQ(readSwitches.musicOn, 1);
  EXPECT_EQ(readSwitches.soundOn, 0);
  EXPECT_EQ(LoadZoom(again), 3);
}

TEST_F(RegistryTest, AValueLargerThanTheBufferOrMissingLeavesTheBufferAlone) {
  Win32Registry registry(root_);
  EXPECT_EQ(registry.OpenKey(kLocalMachine, "Software\\Nothing"), std::nullopt);
  const auto key = registry.CreateKey(kLocalMachine, "Software");
  ASSERT_TRUE(key);
  const std::uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(registry.SetValue(*key, "Long", eight));
  std::uint8_t buffer[4] = {9, 9, 9, 9};
  // Eight stored bytes do not fit into four. The query then gives no value rather than the first
  // half, and the 9 checked below shows that neither failed query wrote to the buffer.
  EXPECT_EQ(registry.QueryValue(*key, "Long", buffer), std::nullopt);
  EXPECT_EQ(registry.QueryValue(*key, "Missing", buffer), std::nullopt);
  EXPECT_EQ(buffer[0], 9);
  std::uint8_t room[16] = {};
  // A query that succeeds answers with the number of bytes stored, 8, not with the 16 the buffer
  // could take.
  EXPECT_EQ(registry.QueryValue(*key, "Long", room), 8u);
  EXPECT_EQ(room[7], 8);
  registry.CloseKey(*key);
  // The optional still holds the key's value after CloseKey, so this call passes a closed key and
  // must report failure.
  EXPECT_FALSE(registry.SetValue(*key, "Closed", eight));
}

// Reads back what the builder wrote, item by item, as the dialog manager does.
class TemplateReader {
 public:
  // Keeps a reference, so the words must outlive the reader; the test below holds its buffer in a
  // local for that reason.
  explicit TemplateReader(const std::vector<WORD>& words) : words_(words) {}
  // The checked at() throws past the end, so a template that was cut short fails the test instead
  // of reading foreign memory.
  WORD Word() { return words_.at(at_++); }
  DWORD Dword() {
    // The low word comes first and is read in a statement of its own, because C++ does not fix
    // which operand of | is evaluated first. The words 0x0080 and 0x90c8 give 0x90c80080.
    const WORD low = Word();
    return static_cast<DWORD>(low) | static_cast<DWORD>(Word()) << 16;
  }
  std::wstring Text() {
    std::wstring text;
    // The closing zero is consumed too, so the next read starts at the following field. An empty
    // text takes one word.
    for (WORD c = Word(); c != 0; c = Word()) {
      text.push_back(static_cast<wchar_t>(c));
    }
    return text;
  }
  // The position counts words, so an odd one lies in the middle of a DWORD: 7 moves on to 8, while
  // 8 stays.
  void AlignToDword() { at_ += at_ % 2; }
  std::size_t at() const { return at_; }

 private:
  const std::vector<WORD>& words_;
  std::size_t at_ = 0;
};

// Each read moves the position, so the reads must keep the order of the Win32 DLGTEMPLATE layout,
// including fields whose value is not checked. One field too many or too few shifts everything
// after it.
TEST(DialogTemplateBuild, EveryTemplateReadsBackWithItsControlsInOrder) {
  for (const DialogTemplate& dialog : DialogTemplates()) {
    SCOPED_TRACE(std::string(dialog.name));
    const DialogTemplateBuffer built(dialog);
    TemplateReader read(built.words());
    const DWORD style = read.Dword();
    EXPECT_TRUE(style & DS_SETFONT);
    EXPECT_TRUE(style & DS_MODALFRAME);
    EXPECT_FALSE(style & DS_ABSALIGN);  // counted from the owner's client area
    // The extended style is passed over unchecked.
    read.Dword();
    EXPECT_EQ(read.Word(), dialog.controls.size());
    // Coordinates are signed 16-bit numbers stored in unsigned words; the cast turns 0xffff back
    // into -1.
    EXPECT_EQ(static_cast<short>(read.Word()), dialog.x);
    EXPECT_EQ(static_cast<short>(read.Word()), dialog.y);
    EXPECT_EQ(static_cast<short>(read.Word()), dialog.width);
    EXPECT_EQ(static_cast<short>(read.Word()), dialog.height);
    EXPECT_EQ(read.Word(), 0);  // menu
    EXPECT_EQ(read.Word(), 0);  // class
    EXPECT_EQ(read.Text(), std::wstring(dialog.title.begin(), dialog.title.end()));
    // The point size and the font name follow the title just because DS_SETFONT is set; without
    // that style the dialog manager would take these words for the first control.
    EXPECT_EQ(read.Word(), 8);
    EXPECT_EQ(read.Text(), L"MS Shell Dlg");
    for (const DialogControl& control : dialog.controls) {
      // Every control starts on a DWORD boundary, and the texts before it may end on an odd word.
      read.AlignToDword();
      const ControlClass kind = ClassOfControl(control.kind);
      EXPECT_EQ(read.Dword(), kind.style);
      read.Dword();
      EXPECT_EQ(static_cast<short>(read.Word()), control.x);
      EXPECT_EQ(static_cast<short>(read.Word()), control.y);
      EXPECT_EQ(static_cast<short>(read.Word()), control.width);
      EXPECT_EQ(static_cast<short>(read.Word()), control.height);
      // A control without an id carries 0xffff, which is -1 in 16 bits, the value of IDC_STATIC.
      EXPECT_EQ(read.Word(), control.id == kNoControlId ? 0xffff : control.id);
      // 0xffff in place of a class name says that the next word is the atom of a predefined window
      // class.
      EXPECT_EQ(read.Word(), 0xffff);
      EXPECT_EQ(read.Word(), kind.atom);
      const std::wstring text = read.Text();
      if (control.kind != ControlKind::Icon && control.kind != ControlKind::PictureButton) {
        // Just the lengths are compared: each 8-bit character of the text becomes one UTF-16 unit.
        EXPECT_EQ(text.size(), control.text.size());
      }
      EXPECT_EQ(read.Word(), 0);  // no creation data
      // Tab reaches exactly the controls that take the focus.
      EXPECT_EQ((kind.style & WS_TABSTOP) != 0, TakesFocus(control.kind));
    }
    // Ending exactly at the last word shows that nothing is left over after the last control.
    EXPECT_EQ(read.at(), built.words().size());
  }
}

TEST(DialogTemplateBuild, TheProgramsTextsArriveInWindows1252) {
  // Byte 0x80 is the telling one: Windows-1252 makes it the euro sign, U+20AC, while Latin-1 has a
  // control character there. 0xe9 is the same letter in both.
  const DialogControl controls[] = {{7, ControlKind::Text, 0, 0, 10, 8, "caf\xe9 \x80"}};
  const DialogTemplate dialog{"T", "\xc5ngstr\xf6m", 0, 0, 50, 20, controls};
  const DialogTemplateBuffer built(dialog);
  const std::vector<WORD>& words = built.words();
  // Built from a range, the string keeps the zero words inside the template, so the searches reach
  // the title and the control's text alike.
  const std::wstring all(words.begin(), words.end());
  EXPECT_NE(all.find(L"\u00c5ngstr\u00f6m"), std::wstring::npos);
  EXPECT_NE(all.find(L"caf\u00e9 \u20ac"), std::wstring::npos);
}

TEST(DibScaling, TheLargestWholeZoomFitsTheRoomAndIsAtLeastOne) {
  struct Case {
    int roomWidth;
    int roomHeight;
    int zoom;
  };
  // The smaller of the two whole quotients decides: 1920 / 320 is 6 but 1080 / 384 is 2, so the
  // zoom is 2. 639 x 767 is one pixel short of 2 each way, and a room smaller than the picture
  // still gets 1.
  const Case cases[] = {{320, 384, 1},   {639, 767, 1}, {640, 768, 2}, {1920, 1080, 2},
                        {3840, 2160, 5}, {100, 100, 1}, {0, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(LargestWholeZoom(320, 384, c.roomWidth, c.roomHeight), c.zoom)
        << c.roomWidth << " x " << c.roomHeight;
  }
  const ZoomedPlacement centred = PlaceZoomed(320, 384, 2, 1920, 1080);
  EXPECT_EQ(centred.left, (1920 - 640) / 2);
  EXPECT_EQ(centred.top, (1080 - 768) / 2);
}

TEST(DibScaling, EveryPixelBecomesASharpBlockOfTheZoom) {
  Bitmap picture(3, 2);
  const Pixel colours[] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu,
                           0xff123456u, 0xffffffffu, 0xff010203u};
  for (std::size_t i = 0; i < 6; ++i) {
    picture.pixels[i] = colours[i];
  }
  constexpr int kZoom = 3;
  // Twelve columns leave room for the nine zoomed ones and a margin on both sides. Top-down order
  // puts row y at offset y * 12, as 32-bit rows need no padding.
  const BITMAPINFO info = TopDownDibHeader(12, 9);
  void* bits = nullptr;
  HDC memory = ::CreateCompatibleDC(nullptr);
  HBITMAP target = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(target, nullptr);
  // The former bitmap is kept to be selected back at the end, since GDI does not delete a bitmap
  // that is still selected into a device context.
  HGDIOBJ old = ::SelectObject(memory, target);
  // The second row only, shown at (1, 0): it lands one zoomed row down.
  StretchRows(memory, picture, 1, 1, 1, 0, kZoom);
  StretchRows(memory, picture, 0, 1, 1, 0, kZoom);
  ::GdiFlush();
  // GDI may batch its drawing, so the bits are read directly only after the flush above.
  const auto* shown = static_cast<const Pixel*>(bits);
  for (int y = 0; y < 2 * kZoom; ++y) {
    for (int x = 0; x < 3 * kZoom; ++x) {
      // Integer division maps each block to its source: x = 5, y = 4 gives pixel (1, 1). The top
      // byte is masked off on both sides because it is no part of the colour GDI draws.
      const Pixel want = picture.at(x / kZoom, y / kZoom) & 0x00ffffffu;
      EXPECT_EQ(shown[y * 12 + 1 + x] & 0x00ffffffu, want) << x << ", " << y;
    }
  }
  EXPECT_EQ(shown[0], 0u);  // left of the placement: untouched
  ::SelectObject(memory, old);
  ::DeleteObject(target);
  ::DeleteDC(memory);
}

TEST(Win32Audio, OnlyAFileOpenedByItsBareNameIsLookedForBesideTheProgram) {
  struct Case {
    const char* command;
    const char* bareName;
  };
  // An empty bareName means there is none to look for: a path with a folder, a quoted name, or a
  // command other than open.
  const Case cases[] = {
      {"open dravik2.mid alias music", "dravik2.mid"},
      {"open D:\\music.mid alias music", ""},
      {"open \"x y.mid\" alias music", ""},
      {"play music notify", ""},
      {"close music", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Win32Audio::BareNameOpened(c.command), c.bareName) << c.command;
  }
}

// The smallest files of their kinds: a MIDI piece of one empty track, a wave of no samples.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before anything opens it. Binary mode keeps Windows from widening a line feed byte to two.
  std::ofstream(file, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// The length is passed because the bytes contain zeros; without it the view would stop after
// "MThd". A 14-byte header and a 12-byte track make 26, and the track holds nothing but its
// end-of-track event.
constexpr std::string_view kEmptyPiece{
    "MThd\0\0\0\6\0\0\0\1\0\x60"
    "MTrk\0\0\0\4\0\xff\x2f\0",
    26};
// The RIFF size 0x24 is 36, the 44 bytes less the first eight. The format is 16-bit mono PCM at
// 8000 samples a second, and the data chunk has length 0.
constexpr std::string_view kSilentWave{
    "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x80\x3e\0\0\2\0\x10\0"
    "data\0\0\0\0",
    44};

// The default install folder holds the user's name, in letters of no ANSI code page of one
// language: the piece and the cues are found there all the same.
TEST(Win32Audio, ThePieceAndTheCuesBesideTheProgramAreFoundInAFolderOfAnyName) {
  // The process id keeps two test runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      (L"dravik-\u0141ukasz-J\u00fcrgen-" + std::to_wstring(::GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  WriteBytes(folder / L"dravik2.mid", kEmptyPiece);
  WriteBytes(folder / L"Boom.wav", kSilentWave);
  {
    // The block ends the audio object before the folder is removed, as Windows normally refuses to
    // delete a file that is still open.
    Win32Audio audio(folder);
    EXPECT_NE(audio.Wave("Boom.wav"), nullptr);
    EXPECT_EQ(audio.Wave("Pop.wav"), nullptr);
    // The current folder belongs to the whole process, so opening the piece by its bare name must
    // leave it where it was.
    const std::filesystem::path was = std::filesystem::current_path();
    EXPECT_EQ(audio.SendMusicCommand("open dravik2.mid alias music"), 0);
    EXPECT_EQ(std::filesystem::current_path(), was);
    EXPECT_EQ(audio.SendMusicCommand("close music"), 0);
  }
  std::filesystem::remove_all(folder);
}

// Wine here has no sound card: the cues and the commands must still return at once, and MCI
// answer with its own error codes rather than succeed.
TEST(Win32Audio, WithoutTheFilesTheCallsReturnAndSayWhy) {
  Win32Audio audio(ProgramFolder() / "no-such-folder");
  audio.PlayWave("Boom.wav");
  audio.PlayWave("Boom.wav");
  EXPECT_NE(audio.SendMusicCommand("open dravik2.mid alias music"), 0);
  // The open above failed, so no device has the alias music and play has nothing to act on.
  EXPECT_NE(audio.SendMusicCommand("play music notify"), 0);
  EXPECT_NE(audio.SendMusicCommand("no such command"), 0);
}

TEST(XInputMapping, TheDpadTheStickPastItsDeadZoneAndTheFourButtons) {
  struct Case {
    const char* what;
    XINPUT_GAMEPAD pad;
    GamepadState state;
  };
  // The stick's limit is tested on both sides of its edge: 8000 still counts as rest, 8001 as a
  // direction, and likewise for the negative values. Positive Y is up.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"D-pad left", {XINPUT_GAMEPAD_DPAD_LEFT, 0, 0, 0, 0, 0, 0}, {.left = true}},
      {"D-pad up and right",
       {XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_RIGHT, 0, 0, 0, 0, 0, 0},
       {.right = true, .up = true}},
      {"stick inside the dead zone", {0, 0, 0, 8000, -8000, 0, 0}, {}},
      {"stick right and up", {0, 0, 0, 8001, 8001, 0, 0}, {.right = true, .up = true}},
      {"stick left and down", {0, 0, 0, -8001, -8001, 0, 0}, {.left = true, .down = true}},
      {"Start and Back",
       {XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_BACK, 0, 0, 0, 0, 0, 0},
       {.start = true, .back = true}},
      {"A and B",
       {XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_B, 0, 0, 0, 0, 0, 0},
       {.accept = true, .cancel = true}},
      {"X, Y and the triggers do nothing",
       {XINPUT_GAMEPAD_X | XINPUT_GAMEPAD_Y, 255, 255, 0, 0, 0, 0},
       {}},
  };
  for (const Case& c : cases) {
    // The whole state is compared, so an input that also set some other direction or button would
    // fail.
    EXPECT_EQ(GamepadStateOf(c.pad), c.state) << c.what;
  }
}

}  // namespace
}  // namespace dravik
