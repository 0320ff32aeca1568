#include "platform/qt/program.h"

#include "platform/qt/message_box.h"
#include "ports/marked_text.h"
#include "store/settings.h"

namespace dravik {

Program::Program(AudioPort& audio, RegistryPort& registry) : Program(audio, registry, embedded_) {}

Program::Program(AudioPort& audio, RegistryPort& registry, ResourcePort& resources)
    : Program(audio, registry, resources, recordingsOfTheRun_) {}

Program::Program(AudioPort& audio, RegistryPort& registry, RecordingStorePort& recordings)
    : Program(audio, registry, embedded_, recordings) {}

Program::Program(AudioPort& audio, RegistryPort& registry, ResourcePort& resources,
                 RecordingStorePort& recordings)
    : registry_(registry),
      app_(Ports{window_, window_.client(), resources, audio, registry, recordings}),
      events_(app_) {
  window_.SetEvents(events_);
  embedded_.FollowLanguageOf(window_.shown());
  window_.SetDestroyedHandler([this] {
    SaveZoomChoice();
    SaveLanguageChoice();
  });
  window_.SetLanguageChosenHandler([this](std::string_view chosen) { ChooseLanguage(chosen); });
  events_.FollowTicksMatter([this](bool matter) { window_.LetTimerRest(!matter); });
}

bool Program::Start() {
  storedLanguage_ = LoadLanguage(registry_);
  const std::string stored = storedLanguage_.value_or("");
  window_.ShowLanguageChoice(stored);
  window_.SetLanguage(languageOfTheRun_ ? *languageOfTheRun_
                      : stored.empty()  ? systemLanguage_
                                        : stored);
  if (!window_.Create()) {
    // No owner: there is no window left to own the box.
    // TRANSLATORS: a box when the game's window cannot be made, so that the game ends (on the
    // page, a notice).
    ShowMessageBox(nullptr, window_.shown(), SHOWN_TEXT("No Window"),
                   // TRANSLATORS: the title of that box: a cry of dismay.
                   SHOWN_TEXT("Oh Oh..."), MessageIcon::Warning);
    return false;
  }
  storedZoom_ = LoadZoom(registry_);
  window_.RestoreZoom(storedZoom_);
  window_.ShowCentred();
  return true;
}

// Shown at once; kept when the window goes, beside the zoom.
void Program::ChooseLanguage(std::string_view chosen) {
  chosenLanguage_ = std::string(chosen);
  window_.ShowLanguageChoice(chosen);
  window_.SetLanguage(chosen.empty() ? systemLanguage_ : chosen);
}

void Program::SaveLanguageChoice() {
  if (app_.settingsLoaded && chosenLanguage_ && chosenLanguage_ != storedLanguage_.value_or("")) {
    SaveLanguage(*chosenLanguage_, registry_);
  }
}

void Program::UseGamepads(GamepadPort& pads) {
  gamepads_ = std::make_unique<GamepadBridge>(pads, window_, events_);
}

// Only a zoom the player chose is kept: a plain run stores what it always stored. A choice
// the file already holds needs no second write after the settings' own.
void Program::SaveZoomChoice() {
  if (app_.settingsLoaded && window_.chosenZoom() && window_.chosenZoom() != storedZoom_) {
    SaveZoom(*window_.chosenZoom(), registry_);
  }
}

}  // namespace dravik
