#pragma once

#include <optional>
#include <string_view>

#include "ports/bitmap.h"

namespace dravik {

// The program's own pictures, by resource name ("BACKGROUND", "SHIP1", "MONOSHIP1", ...).
class ResourcePort {
 public:
  virtual ~ResourcePort() = default;
  // None when the picture is missing or cannot be read.
  virtual std::optional<Bitmap> LoadBitmap(std::string_view name) = 0;
};

}  // namespace dravik
