// dravik-sim as a program: golden traces of recorded scripts, and its errors.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "replay/recording_format.h"
#include "sim/script.h"
#include "sim/simulation.h"
#include "tests/registry/temp_folder.h"
#include "tests/replay/sample_recordings.h"
#include "tests/sim/played_game.h"

namespace dravik {
namespace {

namespace fs = std::filesystem;

// The build passes both paths in as macros, so the tests start the program as a separate process
// and judge it by its output and exit status. Commands below put paths in single quotes for the
// shell, so a path may hold blanks but no single quote.
const fs::path kSim = DRAVIK_SIM_PROGRAM;
const fs::path kData = DRAVIK_SIM_DATA;

// Reads the bytes unchanged, because traces are compared byte for byte. A file that cannot be
// opened gives an empty string rather than an error, so a mistyped golden file name shows up as a
// difference in the output.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What one run left behind. A status of -1 means that it did not end by exiting, which no expected
// status can equal.
struct SimRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program with these arguments, feeding input on standard input.
SimRun RunSim(const std::string& arguments, const std::string& input = "") {
  // The process id keeps test programs running side by side apart, and the counter separates the
  // runs within one of them, so each run has a folder to itself.
  static int runs = 0;
  const fs::path dir =
      fs::temp_directory_path() /
      ("dravik-sim-test-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
  fs::create_directories(dir);
  // The stream is a temporary, so it is flushed and closed at the end of this statement. The shell
  // below therefore finds the whole input on disk.
  std::ofstream(dir / "in") << input;
  // The arguments go in unquoted, so one string can carry several options and files, or none when
  // empty. Callers must quote the paths they pass. Standard input always comes from the file, so a
  // run without a script never waits for a terminal.
  const std::string command = "'" + kSim.string() + "' " + arguments + " < '" +
                              (dir / "in").string() + "' > '" + (dir / "out").string() + "' 2> '" +
                              (dir / "err").string() + "'";
  const int raw = std::system(command.c_str());
  SimRun run;
  // The value from system is a wait status and not the exit code itself: on Linux an exit with 2
  // arrives as 512, and WEXITSTATUS turns it back into 2.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(dir / "out");
  run.err = ReadFile(dir / "err");
  fs::remove_all(dir);
  return run;
}

// One comparison: the options go before the script on the command line, and the expected file
// holds what that pair must print. A script may appear more than once with different options, so
// the expected file is what tells the cases apart.
struct Golden {
  const char* script;
  const char* options;
  const char* expected;
};

// GoogleTest finds this by its name and uses it to show the parameter in messages, where it would
// otherwise print the raw bytes of three pointers.
void PrintTo(const Golden& golden, std::ostream* out) {
  *out << golden.expected;
}

class GoldenTraces : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenTraces, MatchTheirRecordedOutputExactly) {
  const Golden& golden = GetParam();
  const fs::path script = kData / "scripts" / golden.script;
  const SimRun run = RunSim(std::string(golden.options) + " '" + script.string() + "'");
  // Status and error output are checked before the trace, so a run that failed shows its own
  // message beside the long difference.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, ReadFile(kData / "expected" / golden.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, GoldenTraces,
    ::testing::Values(Golden{"first_ticks.sim", "", "first_ticks.jsonl"},
                      Golden{"first_new_rock.sim", "", "first_new_rock.jsonl"},
                      Golden{"crash_and_held_new.sim", "", "crash_and_held_new.jsonl"},
                      Golden{"crash_and_held_new.sim", "--final", "crash_and_held_new.final.jsonl"},
                      Golden{"steer_pause_stop.sim", "", "steer_pause_stop.jsonl"}),
    [](const ::testing::TestParamInfo<Golden>& param) {
      // GoogleTest takes only letters, digits and underscores here, and no name twice. The
      // expected file gives that where the script would not: crash_and_held_new.sim is used twice,
      // but its outputs become crash_and_held_new_jsonl and crash_and_held_new_final_jsonl.
      std::string name = param.param.expected;
      for (char& c : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      }
      return name;
    });

TEST(SimProgram, ReadsTheScriptFromStandardInputToo) {
  const SimRun run = RunSim("", ReadFile(kData / "scripts" / "first_new_rock.sim"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, ReadFile(kData / "expected" / "first_new_rock.jsonl"));
}

TEST(SimProgram, AnUnreadableLineIsReportedWithItsNumberAndNothingAfterItRuns) {
  // Each entry breaks one rule: an unknown word, a count below 1, trailing characters, a speed
  // that is not offered, a missing or surplus argument, capitals. The last count is about 10^20,
  // beyond the 9.2 * 10^18 that 64 signed bits hold, so it must be refused and not wrapped.
  const char* const badLines[] = {"jump",
                                  "tick 0",
                                  "tick -3",
                                  "tick 2x",
                                  "speed 5",
                                  "press north",
                                  "new game",
                                  "tick 1 2",
                                  "release",
                                  "NEW",
                                  "tick 99999999999999999999"};
  for (const char* bad : badLines) {
    const SimRun run = RunSim("", std::string("new\n# a comment\n") + bad + "\ntick 5\n");
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_EQ(run.out, "") << bad;
    EXPECT_NE(run.err.find("line 3"), std::string::npos) << bad << ": " << run.err;
  }
}

// The script is played as it is read: a tick's line comes out while the rest of the script
// has still to be written, so nothing holds a whole script before its first tick.
TEST(SimScriptReading, ATickIsPrintedBeforeTheScriptEnds) {
  // In each pair, index 0 is the end to read from and index 1 the end to write to. RunSim will not
  // do here, as it hands over a finished file and looks at the output only after the program has
  // ended.
  int toSim[2];
  int fromSim[2];
  ASSERT_EQ(::pipe(toSim), 0);
  ASSERT_EQ(::pipe(fromSim), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child puts the pipes in place of its standard input and output. It must close its own copy
  // of toSim[1], or it would keep its input open itself and never see the end. If the program
  // cannot be started, _exit leaves without running the test program's exit handlers or flushing
  // its buffers a second time.
  if (child == 0) {
    ::dup2(toSim[0], 0);
    ::dup2(fromSim[1], 1);
    ::close(toSim[1]);
    ::close(fromSim[0]);
    ::execl(kSim.c_str(), kSim.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toSim[0]);
  ::close(fromSim[1]);
  // The write end stays open after these two lines, so the program cannot take the end of input as
  // its cue to print.
  const std::string script = "new\ntick\n";
  ASSERT_EQ(::write(toSim[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
  // Generous: the machine may be loaded; a program that waits for the end never answers.
  pollfd answer{fromSim[0], POLLIN, 0};
  // The wait is at most 60 seconds. A result of 1 can also mean that the program ended and closed
  // its output; the read then returns 0 and the check on the printed text fails.
  const int ready = ::poll(&answer, 1, 60'000);
  std::string printed(256, '\0');
  // Reading without a ready answer could block for good. One read of up to 256 bytes is enough,
  // since only the start of the trace line is compared.
  const ssize_t count = ready == 1 ? ::read(fromSim[0], printed.data(), printed.size()) : 0;
  printed.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  ::close(toSim[1]);
  int status = 0;
  // Closing toSim[1] just before gives a working program its end of input, so it finishes by
  // itself. One that never answered is killed, or waitpid might hang. The output pipe is closed
  // only after the wait, so the program does not lose its reader while it still runs.
  if (ready != 1) {
    ::kill(child, SIGKILL);
  }
  ::waitpid(child, &status, 0);
  ::close(fromSim[0]);
  EXPECT_TRUE(printed.starts_with("{\"tick\":1,\"state\":1,")) << printed;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Runs a shell command line that starts the program as $SIM.
SimRun RunShell(const std::string& commandLine) {
  // The name depends on the process id alone, so calls within one test program must follow one
  // another, as they do here.
  const fs::path err = fs::temp_directory_path() / ("dravik-sim-err-" + std::to_string(::getpid()));
  // The parentheses send the error output of the whole line, pipelines included, to the one file.
  // Standard output is left to the line itself, so the out member of the result stays empty.
  const std::string command =
      "SIM='" + kSim.string() + "'; (" + commandLine + ") 2> '" + err.string() + "'";
  const int raw = std::system(command.c_str());
  SimRun run;
  // For a pipeline the shell reports the status of its last command, so callers put the program at
  // the end.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = ReadFile(err);
  fs::remove(err);
  return run;
}

TEST(SimScriptReading, AScriptThatCannotBeReadSaysWhyAndFails) {
  struct Case {
    std::string commandLine;
    std::string message;
  };
  // A folder can be opened for reading but not read as a file. Given by name it is reported as a
  // failed open; as standard input it was already opened by the shell, so the message speaks of
  // reading.
  const std::string folder = fs::temp_directory_path().string();
  std::vector<Case> cases = {
      {"\"$SIM\" '" + folder + "' >/dev/null",
       "cannot open " + std::string(folder) + ": Is a directory\n"},
      {"\"$SIM\" < '" + folder + "' >/dev/null", "cannot read standard input: Is a directory\n"},
      {"\"$SIM\" /nonexistent/a.sim >/dev/null",
       "cannot open /nonexistent/a.sim: No such file or directory\n"},
  };
  // This file opens without trouble, but reading it from its start fails, as nothing is mapped at
  // address 0. It stands for an error that comes only after a successful open, and it exists on
  // Linux alone.
  if (fs::exists("/proc/self/mem")) {
    cases.push_back(
        {"\"$SIM\" /proc/self/mem >/dev/null", "cannot read /proc/self/mem: Input/output error\n"});
  }
  for (const Case& c : cases) {
    const SimRun run = RunShell(c.commandLine);
    // A script that cannot be read ends with 1, while one that is read but holds a bad line ends
    // with 2.
    EXPECT_EQ(run.status, 1) << c.commandLine;
    EXPECT_EQ(run.err, "dravik-sim: " + c.message) << c.commandLine;
  }
}

TEST(SimScriptReading, AnUnreadableLineIsShownCutAndEscaped) {
  struct Case {
    std::string line;
    std::string shown;
  };
  // The first case mixes what is kept with what is escaped: a valid two-byte letter stays, the
  // quote and the backslash get a backslash, and the tab, the stray byte and the escape character
  // become hex codes. Its literals are split after \xa9 because a hex escape would swallow the c
  // that follows. The next two cases sit on either side of the limit: 64 bytes are shown whole, 65
  // are cut and their number is given.
  const Case cases[] = {
      {"t\xc3\xa9"
       "ck \"\\\t\xff\x1b[2J",
       R"("t)"
       "\xc3\xa9"
       R"(ck \"\\\x09\xff\x1b[2J")"},
      {std::string(64, 'x'), "\"" + std::string(64, 'x') + "\""},
      {std::string(65, 'x'), "\"" + std::string(64, 'x') + "\"... (65 bytes)"},
      {std::string(3'000'000, '\x07'), "\"" +
                                           [] {
                                             std::string bells;
                                             for (int i = 0; i < 64; ++i) {
                                               // The limit counts bytes of the line and not
                                               // characters shown: 64 bells come out as 64 escapes
                                               // of four characters each, 256 in all.
                                               bells += "\\x07";
                                             }
                                             return bells;
                                           }() +
                                           "\"... (3000000 bytes)"},
  };
  for (const Case& c : cases) {
    const SimRun run = RunSim("", "new\ntick\n" + c.line + "\ntick\n");
    EXPECT_EQ(run.status, 2);
    // What came before the line was played; nothing after it.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    // The whole error output is compared, so this also shows that the message stays on one line
    // whatever bytes the script held.
    EXPECT_EQ(run.err, "dravik-sim: line 3: cannot read " + c.shown + "\n");
  }
}

TEST(SimScriptReading, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string script = ReadFile(kData / "scripts" / "first_new_rock.sim");
  // The three bytes are the UTF-8 byte order mark that some editors put in front of a text. The
  // trace must equal the golden one made without it.
  const SimRun run = RunSim("", "\xef\xbb\xbf" + script);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, ReadFile(kData / "expected" / "first_new_rock.jsonl"));
  // Only at the start: anywhere else it is no blank.
  EXPECT_EQ(RunSim("", "new\n\xef\xbb\xbftick\n").status, 2);
}

// Long blanks and comments are no command's length; a long word is.
TEST(SimScriptReading, ALineIsReadFromItsWordsWhateverItsLength) {
  const std::string blanks(100'000, ' ');
  // Two trace lines are expected, from the tick with its count of 2 behind 100,000 blanks. The
  // last comment holds a byte that is not valid UTF-8, which does no harm there.
  const SimRun run = RunSim("", blanks + "new" + blanks + "\ntick" + blanks + "2\n#" +
                                    std::string(100'000, 'c') + "\n  # \xff\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
  // As a number this would be a plain 1, but the word has one character more than
  // kLongestScriptLine, so it is refused for its length.
  EXPECT_EQ(RunSim("", "tick " + std::string(kLongestScriptLine, '0') + "1\n").status, 2);
}

TEST(SimProgram, AMissingScriptIsAnError) {
  const SimRun missing = RunSim("/nonexistent/dravik.sim");
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.err.find("/nonexistent/dravik.sim"), std::string::npos);
}

// A wrong command line names what is wrong and points to --help, in the GNU way.
TEST(SimProgram, AWrongCommandLineSaysWhatIsWrong) {
  struct Case {
    const char* arguments;
    const char* problem;
  };
  // Between them these cover unknown options, too many and too few files, and options that exclude
  // each other. None of the named files exists, so the message must come from the command line
  // itself and not from a failed open.
  const Case cases[] = {
      {"--fast", "unknown option '--fast'"},
      {"-x a.sim", "unknown option '-x'"},
      {"a.sim b.sim", "extra operand 'b.sim'"},
      {"--verify", "--verify needs at least one FILE"},
      {"--trace a.dvr b.dvr", "--trace needs exactly one FILE"},
      {"--verify a.dvr --trace", "cannot be used together"},
      {"--final --verify a.dvr", "--final is for scripts"},
  };
  for (const Case& c : cases) {
    const SimRun run = RunSim(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_TRUE(run.err.starts_with(std::string("dravik-sim: ") + c.problem) ||
                run.err.find(c.problem) != std::string::npos)
        << c.arguments << ": " << run.err;
    // The hint must be the very end of the error output, so nothing more may be printed once the
    // command line has been refused.
    EXPECT_TRUE(run.err.ends_with("\nTry 'dravik-sim --help' for more information.\n"))
        << c.arguments << ": " << run.err;
  }
}

TEST(SimProgram, HelpAndVersionPrintAndEnd) {
  const SimRun version = RunSim("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("dravik-sim ")) << version.out;
  EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
  // --help wins over the option before it, and no script is played although standard input is
  // there to read.
  const SimRun help = RunSim("--final --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--verify FILE..."), std::string::npos) << help.out;
}

TEST(SimProgram, OptionsMayComeAfterTheScriptAndDoubleDashEndsThem) {
  const fs::path script = kData / "scripts" / "crash_and_held_new.sim";
  const std::string expected = ReadFile(kData / "expected" / "crash_and_held_new.final.jsonl");
  EXPECT_EQ(RunSim("'" + script.string() + "' --final").out, expected);
  EXPECT_EQ(RunSim("--final -- '" + script.string() + "'").out, expected);
  // The status tells the two readings apart: 1 comes from a file that cannot be opened, where a
  // wrong command line would give 2.
  const SimRun dashed = RunSim("-- --final");  // a script called "--final"
  EXPECT_EQ(dashed.status, 1);
  EXPECT_NE(dashed.err.find("cannot open --final"), std::string::npos) << dashed.err;
}

// A script read from a pipe may be longer than an int counts, and its line numbers with it.
static_assert(std::numeric_limits<decltype(ScriptError::lineNumber)>::max() >= std::int64_t{1}
                                                                                   << 40);

// A script of many games keeps no more of each than the world it leaves.
TEST(SimProgram, ALongScriptDoesNotKeepItsDialogs) {
  // This drives the simulator directly, since the dialogs it keeps cannot be seen from outside the
  // program.
  Simulation simulation;
  for (int game = 0; game < 3; ++game) {
    simulation.Run(SimCommand{SimCommand::Kind::New, 0}, [](std::string) {});
    // The first game is hit on tick 242, so 400 ticks leave 158 more for the explosion and the
    // name dialog. The trace lines are thrown away; only the state left behind matters.
    simulation.Run(SimCommand{SimCommand::Kind::Tick, 400}, [](std::string) {});
  }
  // The first game's score went into the table through the name dialog.
  EXPECT_EQ(simulation.app().highScores.table[0].score, 242);
  // Without this a long script would take more memory with every game that asks for a name.
  EXPECT_TRUE(simulation.window().dialogs().empty());
}

// With --final only the last tick would be printed, and starting a game is not a tick. The run
// still counts as a success.
TEST(SimProgram, FinalWithoutAnyTickPrintsNothing) {
  const SimRun run = RunSim("--final", "new\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

struct LineCase {
  const char* line;
  std::optional<SimCommand::Kind> kind;  // none: a blank line or a comment
  // The count for a tick, the number given for a speed, the virtual key code for an arrow, and 0
  // for a command that takes no argument.
  std::int64_t value;
};

TEST(ScriptLines, BlanksCommentsAndSpacingAreForgiven) {
  using Kind = SimCommand::Kind;
  // A tick without a number means one tick. The carriage return is accepted so that scripts with
  // Windows line ends work. Arrows turn into their virtual key codes, 0x25 for left and 0x28 for
  // down.
  const LineCase cases[] = {
      {"", std::nullopt, 0},
      {"   \t ", std::nullopt, 0},
      {"# tick 5", std::nullopt, 0},
      {"  #indented", std::nullopt, 0},
      {"tick", Kind::Tick, 1},
      {"  tick   12  ", Kind::Tick, 12},
      {"tick 3\r", Kind::Tick, 3},
      {"speed 7", Kind::Speed, 7},
      {"speed 12", Kind::Speed, 12},
      {"press left", Kind::Press, 0x25},
      {"release down", Kind::Release, 0x28},
      {"pause", Kind::Pause, 0},
  };
  for (const LineCase& entry : cases) {
    const ScriptLine parsed = ParseScriptLine(entry.line);
    if (!entry.kind) {
      EXPECT_TRUE(std::holds_alternative<BlankLine>(parsed)) << entry.line;
      continue;
    }
    const SimCommand* command = std::get_if<SimCommand>(&parsed);
    // This has to be an ASSERT, as the pointer is used right below and is null when the line gave
    // no command.
    ASSERT_NE(command, nullptr) << entry.line;
    EXPECT_EQ(command->kind, *entry.kind) << entry.line;
    EXPECT_EQ(command->value, entry.value) << entry.line;
  }
}

// Recordings checked and traced by the program: the files are games played at the headless
// window, and copies of them changed by hand.
class RecordingCommands : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // One player plays both games in one run, so the second starts from the random state that the
    // first left. The recording has to carry that state for stopped.dvr to replay.
    PlayedGames player;  // the first game of a launch, left alone: hit on tick 242
    player.StartGame();
    while (player.Playing()) {
      player.Tick();
    }
    // The explosion is played out before the recording is taken, because the name is asked for
    // during these ticks.
    while (player.Exploding()) {
      player.Tick();
    }
    crashed_ = WriteRecording(player.recording());
    Write("crashed.dvr", crashed_);
    player.StartGame();
    // Up is held through all 40 ticks, so stopped.dvr has arrows in it, unlike crashed.dvr. It
    // also ends by a Stop and not by a hit.
    player.Key(VK_UP, true);
    for (int tick = 0; tick < 40; ++tick) {
      player.Tick();
    }
    player.Command(IDM_STOP);
    Write("stopped.dvr", WriteRecording(player.recording()));
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    // The stream closes at the end of the statement, so the file is complete before any run opens
    // it. A file of the same name is replaced, which the loop over player names relies on.
    std::ofstream(dir_ / name, std::ios::binary)
        .write(bytes.data(), static_cast<long>(bytes.size()));
    return Path(name);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // A copy with its bytes changed at `at` and a fresh checksum, as a forger would make it.
  std::string Forge(const std::string& name, std::size_t at, char value) {
    // It starts from a copy of crashed_, so changes never add up from one forged file to the next.
    // With the checksum renewed, the file reads without error and only the replay can tell that
    // something is wrong.
    std::string bytes = crashed_;
    bytes[at] = value;
    Rechecksum(bytes);
    return Write(name, bytes);
  }

  // A second name for the base class's member and not a copy, so it shows whatever path the base
  // has set by the time it is used.
  const fs::path& dir_ = folder_;
  std::string crashed_;
};

TEST_F(RecordingCommands, PlayedGamesVerifyWithOneLineEach) {
  const SimRun run = RunSim("--verify '" + Path("crashed.dvr") + "' '" + Path("stopped.dvr") + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  // The lines come in the order of the files on the command line. The stopped game scores 40 for
  // its 40 ticks.
  EXPECT_EQ(run.out, "{\"file\":\"" + Path("crashed.dvr") +
                         "\",\"recordedScore\":242,\"speed\":3,\"replayedScore\":242,"
                         "\"verdict\":\"match\"}\n"
                         "{\"file\":\"" +
                         Path("stopped.dvr") +
                         "\",\"recordedScore\":40,\"speed\":3,\"replayedScore\":40,"
                         "\"verdict\":\"match\"}\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(RecordingCommands, AForgedScoreOrTickDoesNotMatch) {
  // The score field is at 28; the arrows of tick 2k and 2k + 1 at 80 + k.
  const std::string score = Forge("score.dvr", 28, static_cast<char>(243 - 256));
  // Byte 60 of the arrows belongs to ticks 120 and 121, and its low half to the even one. So 0x04
  // presses down for a single tick, yet that moves the hit from tick 242 to tick 241.
  const std::string tick = Forge("tick.dvr", 80 + 60, 0x04);  // down on tick 120
  const SimRun run =
      RunSim("--verify '" + Path("crashed.dvr") + "' '" + score + "' '" + tick + "'");
  // One mismatch is enough for status 1, even with a matching file before it.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("\"recordedScore\":243,\"speed\":3,\"replayedScore\":242,"
                         "\"verdict\":\"mismatch\""),
            std::string::npos)
      << run.out;
  const std::size_t tickLine = run.out.find(tick + "\",\"recordedScore\":242");
  ASSERT_NE(tickLine, std::string::npos);
  // The line is cut out by its file's path, so that the reason is looked for in this file's result
  // and not in another's.
  const std::string line = run.out.substr(tickLine, run.out.find('\n', tickLine) - tickLine);
  EXPECT_TRUE(
      line.ends_with("\"verdict\":\"mismatch\",\"reason\":\"a crash at tick 241, before "
                     "the end at tick 242\"}"))
      << line;
  EXPECT_TRUE(run.out.starts_with("{\"file\":\"" + Path("crashed.dvr") +
                                  "\",\"recordedScore\":242,\"speed\":3,\"replayedScore\":242,"
                                  "\"verdict\":\"match\"}\n"));
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
}

TEST_F(RecordingCommands, AMismatchSaysWhy) {
  std::string allRight = crashed_;  // Right held on every tick: the ship never meets the rock
  // The fill begins where the arrows do and stops four bytes before the end. 0x22 sets the same
  // arrow in both halves of a byte, so it is held on the even and the odd ticks alike.
  std::fill(allRight.begin() + 80, allRight.end() - 4, '\x22');
  Rechecksum(allRight);
  struct Case {
    std::string file;
    const char* reason;
  };
  const Case cases[] = {
      {Forge("score.dvr", 28, static_cast<char>(243 - 256)), "the scores differ"},
      {Forge("tick.dvr", 80 + 60, 0x04), "a crash at tick "},
      {Write("right.dvr", allRight), "no crash on the last tick"},
  };
  for (const Case& c : cases) {
    const SimRun run = RunSim("--verify '" + c.file + "'");
    EXPECT_EQ(run.status, 1) << c.file;
    // The closing quote is left out of the search, so a reason may go on after the given words, as
    // the one with the tick number does.
    EXPECT_NE(run.out.find("\"verdict\":\"mismatch\",\"reason\":\"" + std::string(c.reason)),
              std::string::npos)
        << run.out;
  }
  const SimRun match = RunSim("--verify '" + Path("crashed.dvr") + "'");
  EXPECT_EQ(match.out.find("reason"), std::string::npos) << match.out;
}

// A recording that keeps its player's name as typed names the player as the table shows it:
// that name where it belongs to the 8-bit one, else the 8-bit one. The replay does not depend
// on it.
TEST_F(RecordingCommands, AGameOfTheTableIsVerifiedAndTracedWithItsPlayersName) {
  struct Named {
    const char* record;
    const char* exact;
    const char* shown;  // in the JSON line
  };
  // Letters that the 8-bit name cannot hold stand in it as question marks, or as a near letter as
  // in Lukasz, and the typed name still belongs to it. In the last pair the two have nothing in
  // common, so the 8-bit name is shown.
  const Named names[] = {
      {"Lukasz", "\xc5\x81ukasz", "\xc5\x81ukasz"},
      {"?????", "\xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7",
       "\xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7"},
      {"???", "\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d", "\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d"},
      {"????", "\xd9\x85\xd8\xad\xd9\x85\xd8\xaf", "\xd9\x85\xd8\xad\xd9\x85\xd8\xaf"},
      {"??", "\xe0\xa4\xa6\xe0\xa5\x87\xe0\xa4\xb5\xe0\xa5\x80",
       "\xe0\xa4\xa6\xe0\xa5\x87\xe0\xa4\xb5\xe0\xa5\x80"},
      {"Bob", "\xc5\x81ukasz", "Bob"},  // the 8-bit name changed since
  };
  const SimRun plain = RunSim("--trace '" + Path("crashed.dvr") + "'");
  for (const Named& named : names) {
    SCOPED_TRACE(named.shown);
    auto read = ReadRecording(crashed_);
    Recording recording = std::get<Recording>(read);
    // The extra character is the closing zero, without which the tail of a longer earlier name
    // would show after a short one.
    std::copy_n(named.record, std::strlen(named.record) + 1, recording.name.begin());
    recording.exactName = named.exact;
    const std::string file = Write("named.dvr", WriteRecording(recording));
    const SimRun run = RunSim("--verify '" + file + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"file\":\"" + file + "\",\"recordedScore\":242,\"speed\":3,\"name\":\"" +
                           named.shown + "\",\"replayedScore\":242,\"verdict\":\"match\"}\n");
    const SimRun trace = RunSim("--trace '" + file + "'");
    EXPECT_EQ(trace.status, 0) << trace.err;
    // The trace must be the same byte for byte as that of the nameless copy, so the name has no
    // influence on the replay.
    EXPECT_EQ(trace.out, plain.out);
  }
}

// Whatever the names, each file gets one line of valid UTF-8 on each stream; a file too large
// to read is not said to be of the size read.
TEST_F(RecordingCommands, AnyFileNameGivesOneLine) {
  // Three names that test the JSON line: a line break must be escaped, a byte that is not UTF-8
  // becomes the replacement character, and a valid letter passes as it is.
  const std::string newline = Write("two\nlines.dvr", crashed_);
  const std::string latin1 = Write("caf\xe9.dvr", crashed_);
  const std::string utf8 = Write("caf\xc3\xa9.dvr", crashed_);
  const SimRun run = RunSim("--verify '" + newline + "' '" + latin1 + "' '" + utf8 + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("two\\u000alines.dvr\",\"recordedScore\":242"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("caf\\ufffd.dvr\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("caf\xc3\xa9.dvr\""), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find('\xe9'), std::string::npos) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);

  const std::string missing = Path("gone\n.dvr");
  const SimRun gone = RunSim("--verify '" + missing + "'");
  EXPECT_EQ(gone.status, 2);
  EXPECT_EQ(std::count(gone.err.begin(), gone.err.end(), '\n'), 1) << gone.err;
  EXPECT_NE(gone.err.find("gone\\n.dvr: No such file"), std::string::npos) << gone.err;

  const std::string huge = Path("huge.dvr");
  // 64 << 30 is 64 GiB, which needs the wide type, as it would overflow a 32-bit int. The message
  // must give the limit and claim no size for the file.
  fs::resize_file(Write("huge.dvr", ""), std::uintmax_t{64} << 30);  // sparse: takes no room
  const SimRun large = RunSim("--verify '" + huge + "'");
  EXPECT_EQ(large.status, 2);
  EXPECT_NE(large.err.find(huge + ": too large: more than " +
                           std::to_string(kMaxRecordingFileSize) + " bytes\n"),
            std::string::npos)
      << large.err;
}

TEST_F(RecordingCommands, AnUnreadableFileIsNamedAndOutranksAMismatch) {
  std::string damaged = crashed_;
  // One flipped bit without a new checksum: the file is refused before any replay. Forged copies
  // differ in that their checksum fits.
  damaged[90] ^= 0x01;
  const std::string broken = Write("broken.dvr", damaged);
  // The low byte of the score becomes 1, so this file can be read and merely fails to match.
  const std::string forged = Forge("forged.dvr", 28, 1);
  const SimRun run =
      RunSim("--verify '" + forged + "' '" + broken + "' '" + Path("none.dvr") + "'");
  // The mismatch comes first and would give 1 by itself, but a file that cannot be read raises the
  // status to 2, whatever the order.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(broken + ": checksum mismatch"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(Path("none.dvr") + ": No such file"), std::string::npos) << run.err;
  // The error is told twice, on the error stream and in the file's JSON line, so a reader of the
  // output alone misses no file.
  EXPECT_NE(
      run.out.find("\"verdict\":\"unreadable\",\"error\":\"" + broken + ": checksum mismatch"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\"verdict\":\"mismatch\""), std::string::npos);
}

// Output that cannot be written (a full disk) is said, with why, and the status is not 0; an
// endless script stops with it.
TEST_F(RecordingCommands, AnOutputThatCannotBeWrittenFails) {
  // Every write to this device fails as if the disk were full. Systems without it skip the test
  // and do not fail it.
  if (!fs::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full here";
  }
  struct Case {
    std::string commandLine;
    int status;
  };
  // The scripts, --help and --version end with 1 here, --trace and --verify with 2. The fifth
  // script never ends: if the program went on after the failed write, timeout would stop it after
  // 120 seconds and return 124 instead of 1.
  const Case cases[] = {
      {"\"$SIM\" --help", 1},
      {"\"$SIM\" --version", 1},
      {"printf 'new\\ntick 3\\n' | \"$SIM\"", 1},
      {"printf 'new\\ntick 3\\n' | \"$SIM\" --final", 1},
      {"yes tick | timeout 120 \"$SIM\"", 1},
      {"\"$SIM\" --trace '" + Path("crashed.dvr") + "'", 2},
      {"\"$SIM\" --verify '" + Path("crashed.dvr") + "'", 2},
  };
  for (const Case& c : cases) {
    // The redirection binds to the last command of a pipeline, so only the program's own output
    // meets the full device.
    const SimRun run = RunShell(c.commandLine + " > /dev/full");
    EXPECT_EQ(run.status, c.status) << c.commandLine;
    EXPECT_EQ(run.err, "dravik-sim: cannot write to standard output: No space left on device\n")
        << c.commandLine;
  }
}

TEST_F(RecordingCommands, TheTraceOfARecordingIsTheTraceOfTheSameScript) {
  const SimRun traced = RunSim("--trace '" + Path("crashed.dvr") + "'");
  EXPECT_EQ(traced.status, 0) << traced.err;
  // The recorded game was left alone until its hit on tick 242, so a new game with 242 ticks and
  // no keys is the same game.
  const SimRun scripted = RunSim("", "new\ntick 242\n");
  EXPECT_EQ(traced.out, scripted.out);
  const SimRun missing = RunSim("--trace '" + Path("none.dvr") + "'");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find(Path("none.dvr")), std::string::npos);
}

}  // namespace
}  // namespace dravik
