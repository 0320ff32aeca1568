// The command line: help and version print and end, an unknown option is a usage error, Qt's
// own options go on to Qt, and no arguments at all is a plain start.

#include "platform/qt/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace dravik {
namespace {

// Puts a program name in front, as argv[0], so that a case lists only what is typed after it. The
// vector comes in by value, so the insertion does not reach the case's own list, which is printed
// on a failure.
CommandLine Read(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "dravik");
  return ReadCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, LanguageNamesTheLanguageOfTheRun) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<const char*> arguments;
    Action action;
    std::optional<std::string> language;
  };
  // The language comes back in a settled form: "pt-BR" has its hyphen turned into an underscore,
  // and "qps-ploc" keeps only the part before it. An empty value, one of digits and a second
  // --language are usage errors.
  const Case cases[] = {
      {{}, Action::Play, std::nullopt},
      {{"--language=de"}, Action::Play, "de"},
      {{"--language", "pt-BR"}, Action::Play, "pt_BR"},
      {{"--language=C"}, Action::Play, "C"},
      {{"--language=qps-ploc", "--replay", "a.dvr"}, Action::Play, "qps"},
      {{"--language="}, Action::Usage, std::nullopt},
      {{"--language=12"}, Action::Usage, std::nullopt},
      {{"--language=de", "--language=fr"}, Action::Usage, std::nullopt},
  };
  for (const Case& c : cases) {
    const CommandLine line = Read(c.arguments);
    EXPECT_EQ(line.action, c.action) << ::testing::PrintToString(c.arguments);
    // Compared for usage errors too: with "--language=de --language=fr" the first value must not
    // be left behind in the result.
    EXPECT_EQ(line.language, c.language) << ::testing::PrintToString(c.arguments);
  }
}

TEST(CommandLine, EachArgumentAsksForWhatItSays) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<const char*> arguments;
    Action action;
    std::optional<std::string> replayFile;
  };
  // An option with a value uses up the argument after it, whatever that looks like. So "--replay
  // --help" plays a file called --help, and in "-platform offscreen" the second word belongs to
  // Qt's option, where a stray "game.dvr" is a usage error.
  const Case cases[] = {
      {{}, Action::Play, std::nullopt},
      {{"--help"}, Action::Help, std::nullopt},
      {{"-h"}, Action::Help, std::nullopt},
      {{"--version"}, Action::Version, std::nullopt},
      {{"--replay", "game.dvr"}, Action::Play, "game.dvr"},
      {{"--replay=my game.dvr"}, Action::Play, "my game.dvr"},
      {{"--replay", "--help"}, Action::Play, "--help"},  // a file may be called anything
      {{"-platform", "offscreen", "--replay", "a.dvr"}, Action::Play, "a.dvr"},
      {{"--platform", "xcb", "-reverse"}, Action::Play, std::nullopt},
      {{"--replay", "a.dvr", "--version"}, Action::Version, std::nullopt},
      {{"--replay"}, Action::Usage, std::nullopt},
      {{"--replay="}, Action::Usage, std::nullopt},
      {{"--replay", "a.dvr", "--replay", "b.dvr"}, Action::Usage, std::nullopt},
      {{"--fullscreen"}, Action::Usage, std::nullopt},
      {{"-x"}, Action::Usage, std::nullopt},
      {{"game.dvr"}, Action::Usage, std::nullopt},
      {{"-platform"}, Action::Usage, std::nullopt},
      {{"--", "--replay", "a.dvr"}, Action::Usage, std::nullopt},  // operands, not options
      {{"--replay", "a.dvr", "--"}, Action::Play, "a.dvr"},
      {{"--replay", "a.dvr", "extra"}, Action::Usage, std::nullopt},
      {{"--replay=caf\xe9 \xff.dvr"}, Action::Play, "caf\xe9 \xff.dvr"},  // byte for byte
      {{"-replay", "a.dvr"}, Action::Play, "a.dvr"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Read(c.arguments);
    std::string shown;
    for (const char* argument : c.arguments) {
      shown += std::string(argument) + " ";
    }
    EXPECT_EQ(line.action, c.action) << shown;
    // A usage error must explain itself, in whatever words. The file is compared for Play alone,
    // so "--replay a.dvr --version" settles only that the version wins.
    if (line.action == Action::Usage) {
      EXPECT_FALSE(line.problem.empty()) << shown;
    } else if (line.action == Action::Play) {
      EXPECT_EQ(line.replayFile, c.replayFile) << shown;
    }
  }
}

}  // namespace
}  // namespace dravik
