/*
 * Merges the controllers XInput reports into one GamepadState. The constructor looks up
 * XInputGetState at run time; Read calls it for the slots that are due, maps the answers through
 * GamepadStateOf and ORs them together. A slot that fails to answer is left alone for a while,
 * counted per slot across calls.
 */
#include "platform/win32/xinput_gamepads.h"

namespace dravik {

namespace {
constexpr int kReadsBetweenLooksAtAnEmptySlot = 60;  // about a second of polling
}  // namespace

GamepadState GamepadStateOf(const XINPUT_GAMEPAD& pad) {
  const auto held = [&](WORD button) { return (pad.wButtons & button) != 0; };
  constexpr int kDead = XInputGamepads::kStickDeadZone;
  GamepadState state;
  // The edge of the dead zone still counts as centred: -8000 is not left, -8001 is.
  state.left = held(XINPUT_GAMEPAD_DPAD_LEFT) || pad.sThumbLX < -kDead;
  state.right = held(XINPUT_GAMEPAD_DPAD_RIGHT) || pad.sThumbLX > kDead;
  state.up = held(XINPUT_GAMEPAD_DPAD_UP) || pad.sThumbLY > kDead;  // XInput counts y upward
  state.down = held(XINPUT_GAMEPAD_DPAD_DOWN) || pad.sThumbLY < -kDead;
  state.start = held(XINPUT_GAMEPAD_START);
  state.back = held(XINPUT_GAMEPAD_BACK);
  state.accept = held(XINPUT_GAMEPAD_A);
  state.cancel = held(XINPUT_GAMEPAD_B);
  return state;
}

XInputGamepads::XInputGamepads() {
  for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
    // Only the system folder is searched, so a DLL of the same name beside the program is not
    // picked up.
    library_ = ::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library_ != nullptr) {
      getState_ = reinterpret_cast<GetState>(
          reinterpret_cast<void*>(::GetProcAddress(library_, "XInputGetState")));
      break;
    }
  }
}

XInputGamepads::~XInputGamepads() {
  if (library_ != nullptr) {
    ::FreeLibrary(library_);
  }
}

// With several controllers, a button counts as held when any holds it.
GamepadState XInputGamepads::Read() {
  GamepadState all;
  if (getState_ == nullptr) {
    return all;
  }
  for (DWORD user = 0; user < XUSER_MAX_COUNT; ++user) {
    int& wait = waitBeforeAsking_[user];
    if (wait > 0) {
      --wait;
      continue;
    }
    XINPUT_STATE state{};
    if (getState_(user, &state) != ERROR_SUCCESS) {
      // A controller just unplugged ends up here too. The next 60 reads skip the slot and the 61st
      // asks again.
      wait = kReadsBetweenLooksAtAnEmptySlot;
      continue;
    }
    const GamepadState one = GamepadStateOf(state.Gamepad);
    all.left = all.left || one.left;
    all.right = all.right || one.right;
    all.up = all.up || one.up;
    all.down = all.down || one.down;
    all.start = all.start || one.start;
    all.back = all.back || one.back;
    all.accept = all.accept || one.accept;
    all.cancel = all.cancel || one.cancel;
  }
  return all;
}

}  // namespace dravik
