// dravik.exe: the game in its window, on Windows.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/files/file_recording_store.h"
#include "platform/files/memory_recording_store.h"
#include "platform/files/recording_file.h"
#include "platform/files/settings_lock.h"
#include "platform/win32/command_line.h"
#include "platform/win32/drawn_resources.h"
#include "platform/win32/files/win32_file_system.h"
#include "platform/win32/message_boxes.h"
#include "platform/win32/win32_audio.h"
#include "platform/win32/win32_main_window.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/window_language.h"
#include "platform/win32/windows_api.h"
#include "platform/win32/xinput_gamepads.h"
#include "ports/marked_text.h"
#include "replay/recording.h"
#include "resources/program_version.h"
#include "shell/replay_run.h"
#include "shell/text/language_choice.h"
#include "shell/text/languages.h"
#include "store/settings.h"

namespace {

constexpr int kUsageError = 2;
// The game ended, but what this run changed of the table and the switches is not kept.
constexpr int kResultsUnsaved = 3;

// %LOCALAPPDATA%\dravik\replays: the recordings and where the copies of the game running at
// the same time share their lock (dravik\replays.lock), which also keeps one copy's save of
// the settings in the registry from undoing another's.
std::optional<std::filesystem::path> RecordingFolder() {
  PWSTR local = nullptr;
  std::optional<std::filesystem::path> folder;
  if (::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &local) == S_OK) {
    folder = std::filesystem::path(local) / L"dravik" / L"replays";
  }
  ::CoTaskMemFree(local);
  return folder;
}

// Without that folder, the recordings last for the run.
std::unique_ptr<dravik::RecordingStorePort> MakeRecordingStore(
    dravik::FileSystemPort& files, const std::optional<std::filesystem::path>& folder,
    dravik::SettingsLock& lock) {
  if (folder) {
    return std::make_unique<dravik::FileRecordingStore>(files, *folder, &lock);
  }
  return std::make_unique<dravik::MemoryRecordingStore>();
}

// The recording named on the command line; a file that cannot be watched is said in a box,
// and the game starts as usual.
void WatchAtStart(dravik::FileSystemPort& files, dravik::App& app,
                  const std::filesystem::path& file) {
  auto loaded = dravik::LoadRecordingFile(files, file);
  if (const auto* problem = std::get_if<std::string>(&loaded)) {
    dravik::ShowRecordingProblem(app, *problem);
    return;
  }
  dravik::StartReplay(app, std::get<dravik::Recording>(std::move(loaded)));
}

// The language those boxes follow: the window's while it is there, English before and after.
class BoxLanguage {
 public:
  const dravik::ShownTexts& shown() const { return *shown_; }

  // Follows the window's language for as long as the returned object lives.
  class Following {
   public:
    Following(BoxLanguage& language, const dravik::ShownTexts& shown) : language_(language) {
      language_.shown_ = &shown;
    }
    ~Following() { language_.shown_ = &dravik::ShownTexts::English(); }
    Following(const Following&) = delete;
    Following& operator=(const Following&) = delete;

   private:
    BoxLanguage& language_;
  };

 private:
  const dravik::ShownTexts* shown_ = &dravik::ShownTexts::English();
};

int RunMessageLoop() {
  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

// A program without a console of its own: what the command line asks to be told goes to the
// console it was started from, or into a box.
int main() {
  using namespace dravik;
  const CommandLine commandLine = ReadCommandLine(ProgramArguments());
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      return Tell(kUsage, Telling::Answer, 0);
    case CommandLine::Action::Version:
      return Tell(kVersionText, Telling::Answer, 0);
    case CommandLine::Action::Usage:
      return Tell(
          "dravik: " + commandLine.problem + "\nTry 'dravik --help' for more information.\n",
          Telling::Problem, kUsageError);
    case CommandLine::Action::Play:
      break;
  }

  Win32FileSystem files;
  BoxLanguage boxLanguage;
  // Results that could not be kept are the player's loss: said with the key and the system's
  // reason.
  Win32Registry registry(HKEY_CURRENT_USER, [&boxLanguage](const std::string& message) {
    ShowSentenceBox(message, MessageIcon::Warning, boxLanguage.shown());
  });
  Win32Audio audio(ProgramFolder());
  const std::optional<std::filesystem::path> recordingFolder = RecordingFolder();
  // Another copy that holds the lock far longer than a save takes: said once the wait is given
  // up, as there is no console to say it on.
  SettingsLock lock(files, recordingFolder, [&boxLanguage](const std::string& message) {
    ShowSentenceBox(message, MessageIcon::Information, boxLanguage.shown());
  });
  const std::unique_ptr<RecordingStorePort> recordings =
      MakeRecordingStore(files, recordingFolder, lock);
  // Drawn once (about a third of a second): for the window and dialogs and for the game.
  DrawnResources pictures;
  Win32MainWindow window(pictures);
  const BoxLanguage::Following boxesFollowTheWindow(boxLanguage, window.shown());
  pictures.FollowLanguageOf(window.shown());
  App app(Ports{window, window.canvas(), pictures, audio, registry, *recordings});
  window.SetApp(app);
  const std::optional<int> storedZoom = LoadZoom(registry);
  WindowLanguage language(window, registry,
                          ChooseLanguage(PreferredLanguagesOfThisUser(), ChoosableLanguageCodes()));
  if (commandLine.language) {
    const std::string asked[] = {*commandLine.language};
    language.UseLanguageOfTheRun(ChooseLanguage(asked, ChoosableLanguageCodes()));
  }
  language.Load();
  // Only a zoom the player chose is kept: a plain run stores what it always stored.
  window.SetDestroyedHandler([&] {
    if (app.settingsLoaded && window.chosenZoom() && window.chosenZoom() != storedZoom) {
      SaveZoom(*window.chosenZoom(), registry);
    }
    if (app.settingsLoaded) {
      language.Save();
    }
  });
  if (!window.Create(storedZoom)) {
    // No owner: there is no window left to own the box.
    // TRANSLATORS: a box when the game's window cannot be made, so that the game ends (on the
    // page, a notice).
    ShowMessageBox(nullptr, SHOWN_TEXT("No Window"), SHOWN_TEXT("Oh Oh..."), MessageIcon::Warning,
                   window.shown());
    return 1;
  }
  XInputGamepads gamepads;
  window.UseGamepads(gamepads);
  if (commandLine.replayFile) {
    window.Run([&](App& watching) { WatchAtStart(files, watching, *commandLine.replayFile); });
  }
  const int status = RunMessageLoop();
  return app.settingsUnsaved ? kResultsUnsaved : status;
}
