// dravik on a web page: the same shell as the window's, over the page's own ports.

#include <filesystem>
#include <optional>

#include "platform/files/file_recording_store.h"
#include "platform/files/file_registry.h"
#include "platform/posix/posix_file_system.h"
#include "platform/web/page.h"
#include "platform/web/synced_file_system.h"
#include "platform/web/tick_bench.h"
#include "platform/web/watch_link.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_main_window.h"
#include "platform/web/web_resources.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "shell/replay_run.h"
#include "store/settings.h"

namespace {

// The folder the page mirrors in IndexedDB (site/storage.js mounts it before the program runs).
const std::filesystem::path kSettingsFile = "/dravik/registry.reg";

constexpr const char* kNotKept =
    "This browser does not let the page keep anything: you can play, but your results and "
    "settings will not be kept after this visit.";

}  // namespace

int main() {
  using namespace dravik;
  WebAudio audio;
  PosixFileSystem posixFiles;
  SyncedFileSystem files(posixFiles);
  FileRegistry registry(files, kSettingsFile,
                        [](const std::string& message) { page::Say(message); });
  FileRecordingStore recordings(files, RecordingFolderBeside(kSettingsFile));
  WebResources resources;
  WebCanvas canvas;
  WebMainWindow window;
  App app(Ports{window, canvas, resources, audio, registry, recordings});
  window.Attach(app);
  if (!window.Create()) {
    page::Say("No Window");
    page::ShowClosed();
    return 1;
  }
  if (!page::StorageKept()) {
    page::Say(kNotKept);
  }
  // Only a zoom the player chose is kept: a plain visit stores what it always stored.
  const std::optional<int> storedZoom = LoadZoom(registry);
  window.RestoreZoom(storedZoom);
  // So is a vibration the player turned on or off.
  const bool storedVibration = LoadVibrateAtCrash(registry);
  page::ShowVibrationOption(storedVibration);
  const auto saveZoomChoice = [&] {
    if (app.settingsLoaded && window.chosenZoom() && window.chosenZoom() != storedZoom) {
      SaveZoom(*window.chosenZoom(), registry);
    }
    if (app.settingsLoaded && window.chosenVibration() &&
        window.chosenVibration() != storedVibration) {
      SaveVibrateAtCrash(*window.chosenVibration(), registry);
    }
  };
  window.SetDestroyedHandler(saveZoomChoice);
  // Closing or reloading the tab is the window's close box, but the page is not waited for:
  // the settings file gets what an Exit would write as soon as the tab is hidden or left,
  // and the game goes on (paused, as by any lost focus).
  window.SetLeavingHandler([&] {
    SaveSettingsNow(app);
    saveZoomChoice();
    registry.Flush();
  });

  if (const int ticks = page::BenchTicks(); ticks > 0) {
    RunTickBench(app, ticks);
  }

  WatchedLink watched;
  // The first tick of a played game's explosion tells the page of the crash.
  bool exploding = false;
  window.SetAfterTick([&] {
    watched.AfterTick(app);
    if (app.world.crashActive != 0 && !exploding && !app.replay) {
      page::TellCrash();
    }
    exploding = app.world.crashActive != 0;
  });
  if (const std::optional<page::WatchLink> link = page::TakeWatchLink()) {
    watched.Start(app, *link);
  }
  window.Run();
  return 0;
}
