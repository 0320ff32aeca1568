#pragma once

#include <map>
#include <string>

#include "ports/resource_port.h"

namespace dravik {

// The program's pictures, drawn once at start by the art's own code: the very pictures that
// resources/pictures holds as PNG files for the Linux program.
class DrawnResources final : public ResourcePort {
 public:
  DrawnResources();
  std::optional<Bitmap> LoadBitmap(std::string_view name) override;
  // The picture itself, without a copy; null when there is none of that name.
  const Bitmap* Find(std::string_view name) const;

 private:
  std::map<std::string, Bitmap, std::less<>> pictures_;
};

}  // namespace dravik
