#include "virtual_pad.h"

namespace dravik::testing {
namespace {

constexpr Uint32 AllBelow(int count) {
  return (Uint32{1} << count) - 1;
}

// The device index of a joystick moves as others come and go; its instance id stays.
int DeviceIndexOf(SDL_JoystickID instance) {
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == instance) {
      return index;
    }
  }
  return -1;
}

}  // namespace

VirtualPad::VirtualPad() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) {
    return;
  }
  SDL_VirtualJoystickDesc description{};
  description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  description.naxes = SDL_CONTROLLER_AXIS_MAX;
  description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // With every bit set, SDL maps joystick button n to controller button n, and so the axes.
  description.button_mask = AllBelow(SDL_CONTROLLER_BUTTON_MAX);
  description.axis_mask = AllBelow(SDL_CONTROLLER_AXIS_MAX);
  description.name = "DRAVIK test pad";
  const int index = SDL_JoystickAttachVirtualEx(&description);
  if (index >= 0) {
    joystick_ = SDL_JoystickOpen(index);
  }
}

VirtualPad::~VirtualPad() {
  if (joystick_) {
    const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(DeviceIndexOf(instance));
  }
  if (started_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

void VirtualPad::Hold(SDL_GameControllerButton button, bool held) {
  SDL_JoystickSetVirtualButton(joystick_, button, held ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::Lean(SDL_GameControllerAxis axis, int value) {
  SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
}

}  // namespace dravik::testing
