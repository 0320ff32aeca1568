#pragma once

#include <map>
#include <string>

#include "platform/win32/shown_texts.h"
#include "ports/resource_port.h"

namespace dravik {

// The program's pictures, drawn once at start by the art's own code: the very pictures that
// resources/pictures holds as PNG files for the Linux program. A picture with texts in it
// (KEY, the How to Play picture) is loaded with them in the language followed.
class DrawnResources final : public ResourcePort {
 public:
  DrawnResources();
  std::optional<Bitmap> LoadBitmap(std::string_view name) override;
  // From now on; English until told.
  void FollowLanguageOf(const ShownTexts& shown) { shown_ = &shown; }
  // The picture itself, without a copy; null when there is none of that name.
  const Bitmap* Find(std::string_view name) const;

 private:
  std::map<std::string, Bitmap, std::less<>> pictures_;
  const ShownTexts* shown_ = nullptr;
};

}  // namespace dravik
