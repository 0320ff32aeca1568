#pragma once

#include <cstdint>

#include "ports/main_window_port.h"

namespace dravik {

// The check mark on the item of this speed and none on the other two, in the order Slow,
// Medium, Fast.
void CheckSpeedMarks(MainWindowPort& window, std::int32_t speed);

}  // namespace dravik
