#include "platform/qt/program.h"

#include "platform/qt/message_box.h"

namespace dravik {

Program::Program(AudioPort& audio, RegistryPort& registry) : Program(audio, registry, embedded_) {}

Program::Program(AudioPort& audio, RegistryPort& registry, ResourcePort& resources)
    : Program(audio, registry, resources, recordingsOfTheRun_) {}

Program::Program(AudioPort& audio, RegistryPort& registry, RecordingStorePort& recordings)
    : Program(audio, registry, embedded_, recordings) {}

Program::Program(AudioPort& audio, RegistryPort& registry, ResourcePort& resources,
                 RecordingStorePort& recordings)
    : app_(Ports{window_, window_.client(), resources, audio, registry, recordings}),
      events_(app_) {
  window_.SetEvents(events_);
}

bool Program::Start() {
  if (!window_.Create()) {
    // No owner: there is no window left to own the box.
    ShowMessageBox(nullptr, "No Window", "Oh Oh...", MessageIcon::Warning);
    return false;
  }
  window_.ShowCentred();
  return true;
}

}  // namespace dravik
