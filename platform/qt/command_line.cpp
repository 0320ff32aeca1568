/*
 * Turns the argument vector into one CommandLine value, and writes answer text to standard output
 * with a matching exit status. ReadCommandLine registers the program's options and Qt's, parses
 * once, then goes through the outcome in a fixed order: parse error, help, version, operands,
 * replay, language. The first case that applies returns, so --help wins over a stray operand but
 * not over an unknown option.
 */
#include "platform/qt/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shell/text/language_choice.h"

namespace dravik {

namespace {

// Options QApplication takes for itself; they go on to it untouched, with their values.
constexpr std::array<const char*, 11> kQtOptionsWithValue{
    "platform",   "platformpluginpath", "platformtheme", "plugin",      "display", "style",
    "stylesheet", "qwindowgeometry",    "qwindowtitle",  "qwindowicon", "session"};
// An option must be in the list that fits it: a flag listed among those with a value would swallow
// the argument after it.
constexpr std::array<const char*, 5> kQtFlags{"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The arguments go through the parser as Latin-1, one character per byte, so that a file's
// name comes back byte for byte whatever the locale's encoding.
QString FromBytes(const char* argument) {
  return QString::fromLatin1(argument);
}

// The inverse of FromBytes: byte 0xC3 became U+00C3 and comes back as 0xC3.
std::string ToBytes(const QString& text) {
  return text.toLatin1().toStdString();
}

CommandLine Usage(std::string problem) {
  return {CommandLine::Action::Usage, std::nullopt, std::move(problem), std::nullopt};
}

void AddQtOptions(QCommandLineParser& parser) {
  // Declaring the value makes the parser consume it: in "-style NAME", NAME would otherwise count
  // as an operand and be refused.
  for (const char* name : kQtOptionsWithValue) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("VALUE"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kQtFlags) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.append(FromBytes(argv[i]));
  }
  // The parser takes the first entry as the program's name, so an argc of 0 still needs one.
  if (arguments.isEmpty()) {
    arguments.append(QStringLiteral("dravik"));
  }
  QCommandLineParser parser;
  // Qt's options have one dash: "-platform" is the option "platform", not -p -l -a ...
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringLiteral("version"));
  const QCommandLineOption replay(QStringLiteral("replay"), QString(), QStringLiteral("FILE"));
  const QCommandLineOption language(QStringLiteral("language"), QString(), QStringLiteral("LANG"));
  parser.addOptions({help, version, replay, language});
  AddQtOptions(parser);
  // parse() reports failure through its result, where process() would print and end the program
  // itself.
  if (!parser.parse(arguments)) {
    return Usage(ToBytes(parser.errorText()));
  }
  if (parser.isSet(help)) {
    return {CommandLine::Action::Help, std::nullopt, {}, std::nullopt};
  }
  if (parser.isSet(version)) {
    return {CommandLine::Action::Version, std::nullopt, {}, std::nullopt};
  }
  if (const QStringList operands = parser.positionalArguments(); !operands.isEmpty()) {
    return Usage("extra argument '" + ToBytes(operands.front()) + "'");
  }
  // values() keeps every occurrence, so a repeated option can be told from a single one.
  const QStringList files = parser.values(replay);
  if (files.size() > 1) {
    return Usage("--replay given twice");
  }
  CommandLine line;
  if (!files.isEmpty()) {
    // "--replay=" counts as given, with an empty value, unlike an absent option.
    if (files.front().isEmpty()) {
      return Usage("--replay needs a FILE");
    }
    line.replayFile = ToBytes(files.front());
  }
  const QStringList languages = parser.values(language);
  if (languages.size() > 1) {
    return Usage("--language given twice");
  }
  if (!languages.isEmpty()) {
    line.language = NormaliseLanguageTag(ToBytes(languages.front()));
    if (line.language->empty()) {
      return Usage("--language needs a language such as de or pt_BR, not '" +
                   ToBytes(languages.front()) + "'");
    }
  }
  return line;
}

int PrintAnswer(std::string_view text) {
  // Cleared so that a nonzero value below comes from this output and not from an earlier call.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // Output may sit in the buffer until the flush, so both results count; the flush comes first in
  // the condition to run even after a short write.
  if (std::fflush(stdout) == 0 && written) {
    return 0;
  }
  // Saved before fprintf, which may change errno itself.
  const int error = errno;
  std::fprintf(stderr, "dravik: cannot write to standard output: %s\n",
               error != 0 ? std::strerror(error) : "write error");
  return 1;
}

}  // namespace dravik
