#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/files/memory_recording_store.h"
#include "platform/qt/gamepad_bridge.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/shell_events.h"
#include "ports/audio_port.h"
#include "ports/gamepad_port.h"
#include "ports/registry_port.h"
#include "shell/app.h"

namespace dravik {

// The running program: the main window, the pictures, and the one App that the handlers work
// on, with the sound and the settings store given from outside. The window's zoom is kept in
// the same store, beside the program's own settings.
class Program {
 public:
  Program(AudioPort& audio, RegistryPort& registry);
  // With other pictures than the embedded ones.
  Program(AudioPort& audio, RegistryPort& registry, ResourcePort& resources);
  // Keeping its recordings there; the others keep them in memory, for the run only.
  Program(AudioPort& audio, RegistryPort& registry, RecordingStorePort& recordings);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Creates the window's contents and shows it. On failure the destruction handler has run,
  // "No Window" has been shown, and the result is false.
  bool Start();
  // The language the system asks for (see shell/text/language_choice.h), shown unless the
  // player chose one in the Language menu. Told before Start; English otherwise.
  void UseSystemLanguage(std::string language) { systemLanguage_ = std::move(language); }
  // The language asked for on the command line: shown for this run, whatever was chosen, and
  // not kept.
  void UseLanguageOfTheRun(std::string language) { languageOfTheRun_ = std::move(language); }

  // The game can also be played from these controllers, from now on.
  void UseGamepads(GamepadPort& pads);
  // Told whether cues can play, as the Sound switch stands (see ShellEvents).
  void FollowSoundSwitch(std::function<void(bool)> cuesCanPlay) {
    events_.FollowSoundSwitch(std::move(cuesCanPlay));
  }

  // Something of the program's own done to the App outside a window event (see ShellEvents).
  void Run(const std::function<void(App&)>& work) { events_.Run(work); }

  QtMainWindow& window() { return window_; }
  const GamepadBridge* gamepads() const { return gamepads_.get(); }
  App& app() { return app_; }

 private:
  Program(AudioPort& audio, RegistryPort& registry, ResourcePort& resources,
          RecordingStorePort& recordings);

  void SaveZoomChoice();
  void ChooseLanguage(std::string_view chosen);
  void SaveLanguageChoice();

  RegistryPort& registry_;
  std::optional<int> storedZoom_;  // as the settings file held it at the start
  std::string systemLanguage_{"en"};
  std::optional<std::string> languageOfTheRun_;
  std::optional<std::string> storedLanguage_;  // as the settings file held it at the start
  std::optional<std::string> chosenLanguage_;  // in this run; "" for the system's
  QtResources embedded_;
  MemoryRecordingStore recordingsOfTheRun_;
  QtMainWindow window_;
  App app_;
  ShellEvents events_;
  std::unique_ptr<GamepadBridge> gamepads_;
};

}  // namespace dravik
