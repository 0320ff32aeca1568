#include "platform/sdl/sdl_gamepads.h"

#include <SDL.h>

namespace dravik {
namespace {

struct ButtonUse {
  SDL_GameControllerButton button;
  bool GamepadState::*held;
};
constexpr ButtonUse kButtonUses[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, &GamepadState::left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, &GamepadState::right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, &GamepadState::up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, &GamepadState::down},
    {SDL_CONTROLLER_BUTTON_START, &GamepadState::start},
    {SDL_CONTROLLER_BUTTON_BACK, &GamepadState::back},
    {SDL_CONTROLLER_BUTTON_A, &GamepadState::accept},
    {SDL_CONTROLLER_BUTTON_B, &GamepadState::cancel},
};

void AddButtons(SDL_GameController* controller, GamepadState& state) {
  for (const ButtonUse& use : kButtonUses) {
    if (SDL_GameControllerGetButton(controller, use.button) != 0) {
      state.*use.held = true;
    }
  }
}

// A button pressed since the last reading counts as held in this one, even when it has been
// let go again already: a quick tap between two readings is not lost.
void AddPress(Uint8 button, GamepadState& state) {
  for (const ButtonUse& use : kButtonUses) {
    if (use.button == button) {
      state.*use.held = true;
    }
  }
}

// The left stick steers like the D-pad: each axis on its own, so a stick leaning far enough
// between two directions holds both, as two arrows can be held.
void AddStick(SDL_GameController* controller, GamepadState& state) {
  const int x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  const int y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
  state.left = state.left || x < -SdlGamepads::kStickDeadZone;
  state.right = state.right || x > SdlGamepads::kStickDeadZone;
  state.up = state.up || y < -SdlGamepads::kStickDeadZone;  // SDL counts y downward
  state.down = state.down || y > SdlGamepads::kStickDeadZone;
}

}  // namespace

SdlGamepads::SdlGamepads() {
  // SDL would otherwise take over SIGINT and SIGTERM for its event queue.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL has no window of the program to tell whether it has the focus; the window decides.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Independent of the audio: either may start without the other.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (started_) {
    SDL_AddEventWatch(&SdlGamepads::OnEvent, this);
  }
}

void SdlGamepads::WatchDevices(std::function<void()> changed) {
  std::lock_guard lock(watchMutex_);
  changed_ = std::move(changed);
}

int SdlGamepads::OnEvent(void* self, SDL_Event* event) {
  switch (event->type) {
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto* pads = static_cast<SdlGamepads*>(self);
      std::lock_guard lock(pads->watchMutex_);
      if (pads->changed_) {
        pads->changed_();
      }
      break;
    }
    default:
      break;
  }
  return 1;  // the event stays in the queue
}

SdlGamepads::~SdlGamepads() {
  if (started_) {
    SDL_DelEventWatch(&SdlGamepads::OnEvent, this);
  }
  for (const auto& [instance, controller] : controllers_) {
    SDL_GameControllerClose(controller);
  }
  if (started_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

GamepadState SdlGamepads::Read() {
  GamepadState state;
  if (!started_) {
    return state;
  }
  TakeEvents(state);
  for (const auto& [instance, controller] : controllers_) {
    AddButtons(controller, state);
    AddStick(controller, state);
  }
  return state;
}

// Also brings SDL's idea of every button and axis up to date. The program reads no other SDL
// event, so the rest are let go.
void SdlGamepads::TakeEvents(GamepadState& pressed) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
      Open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
      Close(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
      AddPress(event.cbutton.button, pressed);
    }
  }
}

void SdlGamepads::Open(int deviceIndex) {
  // Controllers present at the start are announced too, and may already be open.
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (instance < 0 || controllers_.contains(instance)) {
    return;
  }
  if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
    controllers_.emplace(instance, controller);
  }
}

void SdlGamepads::Close(std::int32_t instance) {
  const auto found = controllers_.find(instance);
  if (found == controllers_.end()) {
    return;
  }
  SDL_GameControllerClose(found->second);
  controllers_.erase(found);
}

}  // namespace dravik
