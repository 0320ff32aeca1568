// The settings in the real registry as a run of the program saves them: only what the run
// changed, a save whole or not at all whenever the program is killed, and a save that fails
// is said.

#include "platform/win32/win32_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/win32/registry_journal.h"
#include "shell/main_window.h"
#include "store/entry_names.h"
#include "store/high_scores.h"
#include "store/settings.h"
#include "store/stored_layout.h"
#include "tests/shell/headless_app.h"
#include "tests/store/table_entries.h"
#include "tests/win32/scratch_key.h"

namespace dravik {
namespace {

using Bytes = std::basic_string<BYTE>;

// A run of the program on the registry under the scratch key: started, Exit and Yes.
void RunAndExit(Win32Registry& registry, void (*during)(App&) = nullptr) {
  MemoryRecordingStore recordings;
  HeadlessApp copy(registry, recordings);
  copy.Create();
  if (during != nullptr) {
    during(copy.app);
  }
  copy.window().answers.push_back(true);
  HandleCommand(copy.app, IDM_EXIT);
}

Bytes Text(const wchar_t* text, std::size_t characters) {
  const auto* bytes = reinterpret_cast<const BYTE*>(text);
  return Bytes(bytes, bytes + characters * sizeof(wchar_t));
}

struct ForeignValue {
  const char* what;
  const wchar_t* name;
  DWORD type;
  Bytes bytes;
};

void PrintTo(const ForeignValue& value, std::ostream* out) {
  *out << value.what;
}

class ForeignValues : public ScratchKeyTest, public ::testing::WithParamInterface<ForeignValue> {};

// What the program does not read it never writes over unless the run changed it: another
// type, even of the record's size, or a binary value of another size, however large.
TEST_P(ForeignValues, StayAsTheyStandAfterARunThatLeftThem) {
  const ForeignValue& value = GetParam();
  Put(value.name, value.type, value.bytes);
  Win32Registry registry(root_);
  RunAndExit(registry);
  const auto [type, bytes] = Stored(value.name);
  EXPECT_EQ(type, value.type);
  EXPECT_TRUE(bytes == value.bytes)
      << "the value was written over: " << bytes.size() << " bytes of type " << type;
  // The missing values are written, as by a first run.
  EXPECT_EQ(Stored(L"FifthGame"), std::make_pair(static_cast<DWORD>(REG_BINARY), Bytes(28, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Save, ForeignValues,
    ::testing::Values(
        ForeignValue{"a REG_SZ row of 28 bytes", L"FirstGame", REG_SZ, Text(L"Ada 950 lvl 2", 14)},
        ForeignValue{"a REG_DWORD switch", L"Music", REG_DWORD, Bytes{1, 0, 0, 0}},
        ForeignValue{"a REG_MULTI_SZ row", L"SecondGame", REG_MULTI_SZ,
                     Text(L"Ben\0"
                          L"600\0"
                          L"3\0\0",
                          11)},
        ForeignValue{"a REG_EXPAND_SZ switch", L"Sound", REG_EXPAND_SZ, Text(L"%ON%\0", 5)},
        ForeignValue{"a 27-byte row", L"ThirdGame", REG_BINARY, Bytes(27, 0x41)},
        ForeignValue{"a 16 MiB row", L"FourthGame", REG_BINARY, Bytes(16u << 20, 0x42)}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

using WindowsSave = ScratchKeyTest;

TEST_F(WindowsSave, AValueTheRunChangedIsWrittenAsBinaryOverAnyOther) {
  Put(L"Sound", REG_DWORD, Bytes{0, 0, 0, 0});
  Win32Registry registry(root_);
  RunAndExit(registry, [](App& app) { HandleCommand(app, IDM_SOUND); });
  EXPECT_EQ(Stored(L"Sound"), std::make_pair(static_cast<DWORD>(REG_BINARY), Bytes{1, 0, 0, 0}));
}

// A name the 8-bit record cannot hold is kept beside it in the registry, as UTF-8, and read
// back with the record; an empty value over it leaves the record its own name.
TEST_F(WindowsSave, AnExactNameIsKeptBesideItsRecordAndReadBack) {
  const std::string name = "\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d";
  HighScores scores;
  scores.exactNames[0] = SetEntryName(scores.table[0], name);
  scores.table[0].score = 242;
  scores.table[0].level = 1;
  {
    Win32Registry registry(root_);
    ASSERT_TRUE(SaveSettings(scores, SoundSwitches{}, registry));
  }
  EXPECT_EQ(Stored(L"FirstGameName"),
            std::make_pair(static_cast<DWORD>(REG_BINARY), Bytes(name.begin(), name.end())));
  EXPECT_EQ(Stored(L"SecondGameName").first, static_cast<DWORD>(REG_NONE)) << "none for no name";
  HighScores read;
  {
    Win32Registry registry(root_);
    SoundSwitches switches;
    LoadSettings(read, switches, registry);
    LoadExactNames(read, registry);
  }
  EXPECT_EQ(ShownName(read.table[0], read.exactNames[0]), name);

  SettingsValueSet emptied;
  emptied.exactNames[0] = true;
  scores.exactNames[0].clear();
  {
    Win32Registry registry(root_);
    ASSERT_TRUE(SaveSettings(scores, SoundSwitches{}, registry, emptied));
  }
  {
    Win32Registry registry(root_);
    SoundSwitches switches;
    LoadSettings(read, switches, registry);
    LoadExactNames(read, registry);
  }
  EXPECT_EQ(ShownName(read.table[0], read.exactNames[0]), "???");
}

// Below a volatile key no key that outlives the machine's restart can be made: the save
// cannot even begin, and the player is told where and why.
TEST_F(WindowsSave, ASaveThatFailsIsSaidWithTheKeyAndTheSystemsReason) {
  HKEY software = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(root_, L"Software", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &software, nullptr),
            ERROR_SUCCESS);
  ::RegCloseKey(software);
  std::vector<std::string> told;
  Win32Registry registry(root_, [&told](const std::string& message) { told.push_back(message); });
  MemoryRecordingStore recordings;
  HeadlessApp copy(registry, recordings);
  copy.Create();
  HandleCommand(copy.app, IDM_SOUND);
  copy.window().answers.push_back(true);
  HandleCommand(copy.app, IDM_EXIT);
  EXPECT_TRUE(copy.app.settingsUnsaved);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind("the scores and settings of this run could not be saved: ", 0), 0u)
      << told[0];
  EXPECT_NE(told[0].find("\\Software\\Tamberlyn: "), std::string::npos) << told[0];
}

// The save of a run, cut off by a kill before each of its writes in turn: afterwards the
// table reads as the old one or the new one, never a mix of the two.
class SaveCutOff : public ScratchKeyTest {
 protected:
  static HighScores OldTable() {
    HighScores scores;
    scores.table = {Entry("Old1", 500, 1), Entry("Old2", 400, 1), Entry("Old3", 300, 1),
                    Entry("Old4", 200, 1), Entry("Old5", 100, 1)};
    return scores;
  }
  static HighScores NewTable() {
    HighScores scores;
    scores.table = {Entry("New", 900, 3), Entry("Old1", 500, 1), Entry("Old2", 400, 1),
                    Entry("Old3", 300, 1), Entry("Old4", 200, 1)};
    return scores;
  }
  // The seven values of the new table with both switches on, as one save sets them.
  static ValueChanges NewValues() {
    const char* names[] = {"FirstGame", "SecondGame", "ThirdGame", "FourthGame", "FifthGame"};
    ValueChanges values;
    const HighScores scores = NewTable();
    for (std::size_t row = 0; row < 5; ++row) {
      const StoredEntry bytes = EncodeEntry(scores.table[row]);
      values[names[row]].assign(bytes.begin(), bytes.end());
    }
    const StoredSwitch on = EncodeSwitch(1);
    values["Music"].assign(on.begin(), on.end());
    values["Sound"].assign(on.begin(), on.end());
    return values;
  }

  HighScores StoredTable(SoundSwitches& switches) const {
    HighScores scores;
    Win32Registry registry(root_);
    LoadSettings(scores, switches, registry);
    return scores;
  }

  // This program once more, to make the save and be killed before its write number `killAt`.
  void SaveInAChildKilledAt(int killAt) const {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=SaveCutOff.ChildSaves";
    ::SetEnvironmentVariableW(L"DRAVIK_SCRATCH_KEY", scratch_.c_str());
    ::SetEnvironmentVariableW(L"DRAVIK_KILL_AT_WRITE", std::to_wstring(killAt).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &child));
    ::WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(child.hProcess, &status);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    ::SetEnvironmentVariableW(L"DRAVIK_KILL_AT_WRITE", nullptr);
    ASSERT_EQ(status, killAt > 0 ? kKilled : 0u) << "the child's save went otherwise";
  }

  static constexpr DWORD kKilled = 9;
};

// Each write of the save, journal and deletion included, counts; the one numbered
// DRAVIK_KILL_AT_WRITE is never made, as the process ends right before it.
class KilledBeforeWrite final : public ValueWriter {
 public:
  KilledBeforeWrite(HKEY key, int killAt) : writer_(key), killAt_(killAt) {}
  long Set(std::string_view name, std::span<const std::uint8_t> data) override {
    Count();
    return writer_.Set(name, data);
  }
  void Delete(std::string_view name) override {
    Count();
    writer_.Delete(name);
  }
  int writes() const { return writes_; }

 private:
  void Count() {
    if (++writes_ == killAt_) {
      ::TerminateProcess(::GetCurrentProcess(), 9);
    }
  }
  KeyValueWriter writer_;
  int killAt_;
  int writes_ = 0;
};

TEST_F(SaveCutOff, ChildSaves) {
  const char* scratch = std::getenv("DRAVIK_SCRATCH_KEY");
  const char* killAt = std::getenv("DRAVIK_KILL_AT_WRITE");
  if (scratch == nullptr || killAt == nullptr) {
    GTEST_SKIP() << "run by the other tests of SaveCutOff";
  }
  const std::wstring path =
      std::wstring(scratch, scratch + std::strlen(scratch)) + L"\\Software\\Tamberlyn\\DRAVIK2";
  HKEY key = nullptr;
  ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &key),
            ERROR_SUCCESS);
  KilledBeforeWrite writer(key, std::atoi(killAt));
  EXPECT_EQ(CommitChanges(writer, NewValues(), false), 0);
  ::RegCloseKey(key);
}

TEST_F(SaveCutOff, AKillBeforeAnyWriteLeavesTheOldTableOrTheNewOneWhole) {
  // The journal, seven values, the journal's deletion; and a save that is not cut off.
  constexpr int kWrites = 9;
  for (int killAt = 1; killAt <= kWrites + 1; ++killAt) {
    SCOPED_TRACE("killed before write " + std::to_string(killAt));
    {
      Win32Registry registry(root_);
      ASSERT_TRUE(SaveSettings(OldTable(), SoundSwitches{0, 0}, registry));
    }
    SaveInAChildKilledAt(killAt > kWrites ? 0 : killAt);
    SoundSwitches switches;
    const HighScores read = StoredTable(switches);
    const HighScores expected = killAt == 1 ? OldTable() : NewTable();
    for (std::size_t row = 0; row < 5; ++row) {
      EXPECT_EQ(NameText(read.table[row]), NameText(expected.table[row])) << "row " << row;
      EXPECT_EQ(read.table[row].score, expected.table[row].score) << "row " << row;
    }
    EXPECT_EQ(switches.musicOn, killAt == 1 ? 0 : 1);
    EXPECT_EQ(switches.soundOn, killAt == 1 ? 0 : 1);

    // The next save finishes what the cut-off one left, and no journal stays behind.
    {
      Win32Registry registry(root_);
      HighScores scores = read;
      ASSERT_TRUE(SaveSettings(scores, switches, registry, SettingsValueSet{}));
    }
    EXPECT_EQ(Stored(L"UnfinishedSave").first, static_cast<DWORD>(REG_NONE));
    EXPECT_EQ(NameText(DecodeEntry(
                  *reinterpret_cast<const StoredEntry*>(Stored(L"FirstGame").second.data()))),
              NameText(expected.table[0]));
  }
}

}  // namespace
}  // namespace dravik
