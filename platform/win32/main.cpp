// dravik.exe: the game in its window, on Windows.

#include <memory>

#include "platform/files/file_recording_store.h"
#include "platform/files/memory_recording_store.h"
#include "platform/files/recording_file.h"
#include "platform/win32/command_line.h"
#include "platform/win32/drawn_resources.h"
#include "platform/win32/files/win32_file_system.h"
#include "platform/win32/message_boxes.h"
#include "platform/win32/win32_audio.h"
#include "platform/win32/win32_main_window.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/windows_api.h"
#include "platform/win32/xinput_gamepads.h"
#include "replay/recording.h"
#include "resources/program_version.h"
#include "shell/replay_run.h"
#include "store/settings.h"

namespace {

constexpr int kUsageError = 2;

// %LOCALAPPDATA%\dravik\replays; without that folder, the recordings last for the run.
std::unique_ptr<dravik::RecordingStorePort> MakeRecordingStore(dravik::FileSystemPort& files) {
  PWSTR local = nullptr;
  std::unique_ptr<dravik::RecordingStorePort> store;
  if (::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &local) == S_OK) {
    store = std::make_unique<dravik::FileRecordingStore>(
        files, std::filesystem::path(local) / L"dravik" / L"replays");
  } else {
    store = std::make_unique<dravik::MemoryRecordingStore>();
  }
  ::CoTaskMemFree(local);
  return store;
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

int RunMessageLoop() {
  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

// A program without a console: what the command line asks to be told is told in a box.
int main() {
  using namespace dravik;
  const CommandLine commandLine = ReadCommandLine(ProgramArguments());
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      ShowMessageBox(nullptr, kUsage, "DRAVIK", MessageIcon::Information);
      return 0;
    case CommandLine::Action::Version:
      ShowMessageBox(nullptr, "dravik " DRAVIK_VERSION, "DRAVIK", MessageIcon::Information);
      return 0;
    case CommandLine::Action::Usage:
      ShowMessageBox(nullptr, commandLine.problem + "\n\n" + std::string(kUsage), "DRAVIK",
                     MessageIcon::Warning);
      return kUsageError;
    case CommandLine::Action::Play:
      break;
  }

  Win32FileSystem files;
  Win32Registry registry;
  Win32Audio audio(ProgramFolder());
  const std::unique_ptr<RecordingStorePort> recordings = MakeRecordingStore(files);
  const DrawnResources pictures;
  DrawnResources loadable;
  Win32MainWindow window(pictures);
  App app(Ports{window, window.canvas(), loadable, audio, registry, *recordings});
  window.SetApp(app);
  const std::optional<int> storedZoom = LoadZoom(registry);
  // Only a zoom the player chose is kept: a plain run stores what it always stored.
  window.SetDestroyedHandler([&] {
    if (app.settingsLoaded && window.chosenZoom() && window.chosenZoom() != storedZoom) {
      SaveZoom(*window.chosenZoom(), registry);
    }
  });
  if (!window.Create(storedZoom)) {
    // No owner: there is no window left to own the box.
    ShowMessageBox(nullptr, "No Window", "Oh Oh...", MessageIcon::Warning);
    return 1;
  }
  XInputGamepads gamepads;
  window.UseGamepads(gamepads);
  if (commandLine.replayFile) {
    WatchAtStart(files, app, *commandLine.replayFile);
  }
  return RunMessageLoop();
}
