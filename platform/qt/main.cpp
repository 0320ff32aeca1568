// dravik: the game in its window.

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/files/file_recording_store.h"
#include "platform/files/file_registry.h"
#include "platform/files/recording_file.h"
#include "platform/files/registry_path.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/command_line.h"
#include "platform/qt/display_check.h"
#include "platform/qt/polite_end.h"
#include "platform/qt/program.h"
#include "platform/qt/unsaved_results.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_gamepads.h"
#include "replay/recording.h"
#include "shell/replay_run.h"
#include "shell/text/language_choice.h"
#include "shell/text/languages.h"

namespace {

constexpr int kUsageError = 2;
// The game ended, but what this run changed of the table and the switches is not kept.
constexpr int kResultsUnsaved = 3;

// Beside the settings file; without a settings folder, the recordings last for the run.
std::unique_ptr<dravik::RecordingStorePort> MakeRecordingStore(
    dravik::FileSystemPort& files, const std::optional<std::filesystem::path>& settingsFile,
    dravik::SettingsLock& lock) {
  if (settingsFile) {
    return std::make_unique<dravik::FileRecordingStore>(
        files, dravik::RecordingFolderBeside(*settingsFile), &lock);
  }
  return std::make_unique<dravik::MemoryRecordingStore>();
}

// The recording named on the command line; a file that cannot be watched is said on
// standard error and in a box, and the game starts as usual.
void WatchAtStart(dravik::FileSystemPort& files, dravik::Program& program,
                  const std::string& file) {
  auto loaded = dravik::LoadRecordingFile(files, file);
  if (const auto* problem = std::get_if<std::string>(&loaded)) {
    std::cerr << "dravik: " << *problem << '\n';
    program.Run([&](dravik::App& app) { dravik::ShowRecordingProblem(app, *problem); });
    return;
  }
  program.Run([&](dravik::App& app) {
    dravik::StartReplay(app, std::get<dravik::Recording>(std::move(loaded)));
  });
}

// Results that could not be kept are the player's loss: said on standard error and in a box
// of its own (the window may be closing), whose text names the file and the reason. When the
// system is ending the program no one is there to close a box, which would only hold up the
// logout: standard error and the exit status say it.
void ReportUnsavedResults(const std::string& message, bool playerPresent,
                          const dravik::Texts& texts) {
  dravik::ReportOnStandardError(message);
  if (playerPresent) {
    QMessageBox::warning(nullptr, QStringLiteral("DRAVIK"),
                         dravik::UnsavedResultsText(message, texts));
  }
}

// The program whose language a box follows, while it is there: the settings may yet be saved
// as the program ends, after it is gone.
class ProgramInUse {
 public:
  ProgramInUse(dravik::Program*& slot, dravik::Program& program) : slot_(slot) {
    slot_ = &program;
  }
  ~ProgramInUse() { slot_ = nullptr; }
  ProgramInUse(const ProgramInUse&) = delete;
  ProgramInUse& operator=(const ProgramInUse&) = delete;

 private:
  dravik::Program*& slot_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace dravik;
  const CommandLine commandLine = ReadCommandLine(argc, argv);
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      return PrintAnswer(kUsage);
    case CommandLine::Action::Version:
      return PrintAnswer(kVersionText);
    case CommandLine::Action::Usage:
      std::cerr << "dravik: " << commandLine.problem
                << "\nTry 'dravik --help' for more information.\n";
      return kUsageError;
    case CommandLine::Action::Play:
      break;
  }
  if (const auto problem = FindDisplayProblem(ReadDisplayEnvironment(argc, argv))) {
    ReportDisplayProblem(*problem);
    return 1;
  }
  std::unique_ptr<QApplication> application;
  {
    const PlatformStartGuard guard;
    application = std::make_unique<QApplication>(argc, argv);
  }
  QApplication::setApplicationName(QStringLiteral("dravik"));
  // No display name: Qt would add it to every title, and the titles are the program's own.
  QGuiApplication::setDesktopFileName(QStringLiteral("dravik"));

  // The device is open only while sound can play: Sound and Music start off.
  SdlAudioOptions audioOptions;
  audioOptions.device = DeviceUse::WhileSoundCanPlay;
  SdlAudio audio(std::move(audioOptions));
  SdlGamepads gamepads;
  const std::optional<std::filesystem::path> settingsFile = DefaultRegistryPathFromEnvironment();
  PosixFileSystem files;
  std::unique_ptr<PoliteEnd> politeEnd;
  Program* running = nullptr;
  FileRegistry registry(files, settingsFile, ReportOnStandardError,
                        [&](const std::string& message) {
                          ReportUnsavedResults(message, !politeEnd || !politeEnd->asked(),
                                               running ? running->window().shown().texts()
                                                       : Texts());
                        });
  const auto recordings = MakeRecordingStore(files, settingsFile, registry.lock());
  Program program(audio, registry, *recordings);
  const ProgramInUse inUse(running, program);
  program.UseSystemLanguage(ChooseLanguage(
      PreferredLanguagesFromEnvironment([](const char* name) { return std::getenv(name); }),
      ChoosableLanguageCodes()));
  if (commandLine.language) {
    const std::string asked[] = {*commandLine.language};
    program.UseLanguageOfTheRun(ChooseLanguage(asked, ChoosableLanguageCodes()));
  }
  // A logout, a closed terminal or Ctrl+C ends the game as Exit and Yes do.
  politeEnd = std::make_unique<PoliteEnd>([&program] { program.window().DestroyMainWindow(); });
  program.UseGamepads(gamepads);
  program.FollowSoundSwitch([&audio](bool on) { audio.ExpectCues(on); });
  // Boxes and dialogs carry the program's icon as well.
  QApplication::setWindowIcon(program.window().windowIcon());
  if (!program.Start()) {
    return 1;
  }
  if (commandLine.replayFile) {
    WatchAtStart(files, program, *commandLine.replayFile);
  }
  const int status = QApplication::exec();
  return program.app().settingsUnsaved ? kResultsUnsaved : status;
}
