// dravik on a web page: the same shell as the window's, over the page's own ports.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_recording_store.h"
#include "platform/files/file_registry.h"
#include "platform/posix/posix_file_system.h"
#include "platform/web/kept_settings.h"
#include "platform/web/page.h"
#include "platform/web/page_notices.h"
#include "platform/web/synced_file_system.h"
#include "platform/web/tick_bench.h"
#include "platform/web/watch_link.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_main_window.h"
#include "platform/web/web_resources.h"
#include "ports/marked_text.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "shell/replay_run.h"
#include "shell/text/language_choice.h"
#include "shell/text/languages.h"
#include "store/settings.h"

namespace {

// The folder the page mirrors in IndexedDB (site/storage.js mounts it before the program runs).
const std::filesystem::path kSettingsFile = "/dravik/registry.reg";

constexpr const char* kNotKept = SHOWN_TEXT(
    "This browser does not let the page keep anything: you can play, but your results "
    "and settings will not be kept after this visit.");

// The browser's languages in their order, the first shipped one chosen as the core chooses.
std::string BrowserLanguage() {
  std::vector<std::string> preferred;
  for (const std::string& tag : dravik::page::BrowserLanguages()) {
    preferred.push_back(dravik::NormaliseLanguageTag(tag));
  }
  return dravik::ChooseLanguage(preferred, dravik::ChoosableLanguageCodes());
}

// The language shown: the one the address asks for (?lang=xx, for this visit alone), else
// the one chosen in the Language menu and kept, else the browser's. What the player chooses
// is shown at once and kept at once, beside the zoom.
class LanguageChoice {
 public:
  LanguageChoice(const dravik::App& app, dravik::WebMainWindow& window,
                 dravik::RegistryPort& registry, dravik::WebResources& resources)
      : app_(app), window_(window), registry_(registry), resources_(resources) {}

  // Runs after each change of the language shown.
  void WhenChanged(std::function<void()> changed) { changed_ = std::move(changed); }

  void Start() {
    stored_ = dravik::LoadLanguage(registry_);
    if (const std::string asked = dravik::page::AddressLanguage(); !asked.empty()) {
      const std::vector<std::string> preferred{dravik::NormaliseLanguageTag(asked)};
      ofTheVisit_ = dravik::ChooseLanguage(preferred, dravik::ChoosableLanguageCodes());
    }
    Show(stored_.value_or(""));
    window_.SetLanguageChosenHandler([this](std::string_view code) {
      chosen_ = std::string(code);
      ofTheVisit_.reset();
      Show(*chosen_);
      Save();
    });
  }

  void Save() {
    if (app_.settingsLoaded && chosen_ && chosen_ != stored_.value_or("")) {
      dravik::SaveLanguage(*chosen_, registry_);
      stored_ = chosen_;
    }
  }

 private:
  void Show(const std::string& chosen) {
    window_.SetLanguage(ofTheVisit_ ? *ofTheVisit_ : chosen.empty() ? system_ : chosen, chosen);
    resources_.UseUnlabelledKey(!window_.shown().IsEnglish());
    if (changed_) {
      changed_();
    }
  }

  const dravik::App& app_;
  dravik::WebMainWindow& window_;
  dravik::RegistryPort& registry_;
  dravik::WebResources& resources_;
  std::string system_ = BrowserLanguage();
  std::optional<std::string> ofTheVisit_;
  std::optional<std::string> stored_;  // as the settings file held it
  std::optional<std::string> chosen_;  // in this visit; "" for the browser's
  std::function<void()> changed_;
};

}  // namespace

int main() {
  using namespace dravik;
  WebAudio audio;
  PosixFileSystem posixFiles;
  SyncedFileSystem files(posixFiles);
  WebMainWindow window;
  PageNotices notices(window.shown());
  FileRegistry registry(files, kSettingsFile,
                        [&notices](const std::string& message) { notices.SayAsItIs(message); });
  // The recordings share the settings' lock, which the page's tabs share in turn.
  FileRecordingStore recordings(files, RecordingFolderBeside(kSettingsFile), &registry.lock());
  WebResources resources;
  WebCanvas canvas;
  App app(Ports{window, canvas, resources, audio, registry, recordings});
  window.Attach(app);
  LanguageChoice language(app, window, registry, resources);
  language.Start();
  if (!window.Create()) {
    notices.Say(SHOWN_TEXT("No Window"));
    page::ShowClosed();
    return 1;
  }
  if (!page::StorageKept()) {
    notices.Say(kNotKept);
  }
  KeptSettings kept(app, window, registry, registry.lock());
  kept.Start();
  window.SetDestroyedHandler([&] { kept.SaveChanges(); });
  // Closing or reloading the tab is the window's close box, but the page is not waited for:
  // what changed is kept already, and the game goes on (paused, as by any lost focus).
  window.SetLeavingHandler([&] {
    kept.SaveChanges(true);
    registry.Flush();
  });

  if (const int ticks = page::BenchTicks(); ticks > 0) {
    RunTickBench(app, ticks);
  }

  WatchedLink watched(window.shown());
  language.WhenChanged([&] {
    notices.SayAgain();
    watched.SayAgain();
  });
  // The first tick of a played game's explosion tells the page of the crash.
  bool exploding = false;
  window.SetAfterTick([&] {
    watched.AfterTick(app);
    if (app.world.crashActive != 0 && !exploding && !app.replay) {
      page::TellCrash();
    }
    exploding = app.world.crashActive != 0;
  });
  // A recording opened from a file is watched once no box is open.
  bool fileOpened = false;
  window.SetPageEventHandler([&](const page::Event& event) {
    if (event.kind == page::EventKind::WatchFile) {
      fileOpened = true;
    } else if (event.kind == page::EventKind::StoredElsewhere) {
      kept.NoteStoredElsewhere();
    }
  });
  window.SetAfterTurn([&](bool outermost) {
    kept.AfterTurn(outermost);
    if (outermost && fileOpened && app.openBrackets == 0) {
      fileOpened = false;
      if (const std::optional<page::OpenedFile> file = page::TakeOpenedFile()) {
        watched.Start(app, *file);
      }
    }
  });
  if (const std::optional<page::WatchLink> link = page::TakeWatchLink()) {
    watched.Start(app, *link);
  }
  window.Run();
  return 0;
}
