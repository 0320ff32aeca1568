// dravik.exe reads its command line as the Linux program reads its own: the same options, in
// the same forms, with the same answers.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/command_line.h"
#include "platform/win32/win32_text.h"

namespace dravik {
namespace {

// Runs ReadCommandLine over tables of argument lists and checks the CommandLine it returns. The
// lists hold no program name, so an empty one stands for a plain start and must give Play. The
// first test checks which action is chosen and, for Play, the replay file; the other two check the
// language and the exact wording of the problem. No state passes between rows, so a row can be
// added or moved without touching the others.
TEST(CommandLine, EachArgumentAsksForWhatItSays) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<std::wstring> arguments;
    Action action;
    // Compared only when the action read is Play. The nullopt beside Help, Version and Usage rows
    // therefore says nothing about what the reader leaves in this field.
    std::optional<std::wstring> replayFile;
  };
  // Rows with several arguments fix the precedence: a bad argument turns even a valid --help into
  // Usage, and -h after --version gives Help.
  const Case cases[] = {
      {{}, Action::Play, std::nullopt},
      {{L"--help"}, Action::Help, std::nullopt},
      {{L"-h"}, Action::Help, std::nullopt},
      {{L"--version"}, Action::Version, std::nullopt},
      {{L"--replay", L"game.dvr"}, Action::Play, L"game.dvr"},
      {{L"--replay=my game.dvr"}, Action::Play, L"my game.dvr"},
      {{L"--replay=a=b.dvr"}, Action::Play, L"a=b.dvr"},
      {{L"--replay", L"--help"}, Action::Play, L"--help"},  // a file may be called anything
      {{L"-replay", L"a.dvr"}, Action::Play, L"a.dvr"},
      {{L"--replay", L"a.dvr", L"--version"}, Action::Version, std::nullopt},
      {{L"--version", L"-h"}, Action::Help, std::nullopt},
      {{L"--replay", L"a.dvr", L"--"}, Action::Play, L"a.dvr"},
      {{L"--replay", L"C:\\Users\\\u00e9l\u00e8ve\\game.dvr"},
       Action::Play,
       L"C:\\Users\\\u00e9l\u00e8ve\\game.dvr"},
      {{L"--replay"}, Action::Usage, std::nullopt},
      {{L"--replay="}, Action::Usage, std::nullopt},
      {{L"--replay", L"a.dvr", L"--replay", L"b.dvr"}, Action::Usage, std::nullopt},
      {{L"--fullscreen"}, Action::Usage, std::nullopt},
      {{L"-x"}, Action::Usage, std::nullopt},
      {{L"--help=yes"}, Action::Usage, std::nullopt},
      {{L"--help", L"--frobnicate"}, Action::Usage, std::nullopt},
      {{L"game.dvr"}, Action::Usage, std::nullopt},
      {{L"-"}, Action::Usage, std::nullopt},
      {{L"--", L"--replay", L"a.dvr"}, Action::Usage, std::nullopt},  // operands, not options
      {{L"--replay", L"a.dvr", L"extra"}, Action::Usage, std::nullopt},
      {{L"--language=de"}, Action::Play, std::nullopt},
      {{L"--language", L"pt-BR", L"--replay", L"a.dvr"}, Action::Play, L"a.dvr"},
      {{L"--language"}, Action::Usage, std::nullopt},
      {{L"--language=de", L"--language=fr"}, Action::Usage, std::nullopt},
  };
  for (const Case& c : cases) {
    const CommandLine line = ReadCommandLine(c.arguments);
    std::wstring shown;
    for (const std::wstring& argument : c.arguments) {
      shown += argument + L" ";
    }
    // Lasts until the end of this pass of the loop, so a failure below names the arguments of its
    // own row.
    SCOPED_TRACE(testing::PrintToString(shown));
    EXPECT_EQ(line.action, c.action);
    // Usage must come with some problem text; Help and Version rows are checked for their action
    // alone.
    if (line.action == Action::Usage) {
      EXPECT_FALSE(line.problem.empty());
    } else if (line.action == Action::Play) {
      // Comparing optionals keeps "no file" distinct from a file with an empty name, and the file
      // is read only if there is one.
      EXPECT_EQ(line.replayFile ? std::optional(line.replayFile->wstring()) : std::nullopt,
                c.replayFile);
    }
  }
}

// The language of the run, in the catalogues' form, whatever form it was given in.
TEST(CommandLine, TheLanguageOfTheRunIsReadAsTheCataloguesNameIt) {
  // Hyphens become underscores and a script subtag is dropped: zh-Hans-CN gives zh_CN.
  const std::pair<std::wstring, std::string> cases[] = {{L"--language=de", "de"},
                                                        {L"--language=pt-BR", "pt_BR"},
                                                        {L"--language=C", "C"},
                                                        {L"--language=zh-Hans-CN", "zh_CN"},
                                                        {L"-language=qps", "qps"}};
  for (const auto& [argument, language] : cases) {
    EXPECT_EQ(ReadCommandLine({argument}).language, language) << Utf8FromWide(argument);
  }
}

// The problem is named in the Linux program's words.
TEST(CommandLine, AProblemIsNamedAsOnLinux) {
  // An empty value ("--replay=") is worded differently from a missing one ("--replay"). Of two
  // extra arguments the first is named, and an option counts as repeated even when its two forms
  // are mixed.
  const std::pair<std::vector<std::wstring>, std::string> cases[] = {
      {{L"--frobnicate"}, "Unknown option 'frobnicate'."},
      {{L"--replay"}, "Missing value after '--replay'."},
      {{L"--replay="}, "--replay needs a FILE"},
      {{L"--help=3"}, "Unexpected value after '--help'."},
      {{L"a", L"b"}, "extra argument 'a'"},
      {{L"--replay", L"a", L"--replay", L"b"}, "--replay given twice"},
      {{L"--language=de", L"--language", L"fr"}, "--language given twice"},
      {{L"--language=%%"}, "--language needs a language such as de or pt_BR, not '%%'"},
  };
  for (const auto& [arguments, problem] : cases) {
    EXPECT_EQ(ReadCommandLine(arguments).problem, problem);
  }
}

}  // namespace
}  // namespace dravik
