#include "platform/qt/program.h"

#include "platform/qt/message_box.h"

namespace dravik {

Program::Program(AudioPort& audio, RegistryPort& registry) : Program(audio, registry, embedded_) {}

Program::Program(AudioPort& audio, RegistryPort& registry, ResourcePort& resources)
    : app_(Ports{window_, window_.client(), resources, audio, registry}), events_(app_) {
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

void Program::UseGamepads(GamepadPort& pads) {
  gamepads_ = std::make_unique<GamepadBridge>(pads, window_, events_);
}

}  // namespace dravik
