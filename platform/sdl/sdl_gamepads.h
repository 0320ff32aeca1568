#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include "ports/gamepad_port.h"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace dravik {

// The game controllers that SDL knows, through its game-controller API: its built-in mapping
// database plus whatever SDL_GAMECONTROLLERCONFIG adds. Controllers plugged in or out are
// opened and closed at the next Read. When SDL's controller subsystem cannot start, there are
// simply never any controllers.
class SdlGamepads final : public GamepadPort {
 public:
  // How far the left stick must lean along an axis (of 32767) to count as that direction.
  static constexpr int kStickDeadZone = 8000;

  SdlGamepads();
  ~SdlGamepads() override;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  GamepadState Read() override;
  bool AnyPlugged() const override { return !controllers_.empty(); }
  // From SDL's own device events, as SDL adds them to its queue: at once for a controller
  // made in the program (a virtual one), at the next Read for the system's.
  void WatchDevices(std::function<void()> changed) override;

  bool started() const { return started_; }
  int count() const { return static_cast<int>(controllers_.size()); }

 private:
  void TakeEvents(GamepadState& pressed);
  void Open(int deviceIndex);
  void Close(std::int32_t instance);
  static int OnEvent(void* self, SDL_Event* event);

  bool started_ = false;
  // By SDL's instance id, which stays the same for as long as the controller is plugged in.
  std::map<std::int32_t, SDL_GameController*> controllers_;
  std::mutex watchMutex_;  // SDL may add events on any thread
  std::function<void()> changed_;
};

}  // namespace dravik
