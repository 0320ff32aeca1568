#pragma once

#include <SDL.h>

namespace dravik::testing {

// A game controller that lives only in this process (one of SDL's virtual joysticks) with
// every button and axis of SDL's standard controller, set by hand. Made: plugged in; gone:
// pulled out. The new state reaches SDL at its next update of the controllers.
class VirtualPad {
 public:
  VirtualPad();
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool plugged() const { return joystick_ != nullptr; }
  void Hold(SDL_GameControllerButton button, bool held = true);
  void Let(SDL_GameControllerButton button) { Hold(button, false); }
  void Lean(SDL_GameControllerAxis axis, int value);

 private:
  bool started_ = false;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace dravik::testing
