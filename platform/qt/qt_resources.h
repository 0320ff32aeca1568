#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <string_view>

#include "platform/qt/bitmap_image.h"
#include "platform/qt/shown_texts.h"
#include "ports/bitmap.h"
#include "ports/resource_port.h"

namespace dravik {

// The program's pictures, embedded at build time, loaded by name without regard to case.
class QtResources : public ResourcePort {
 public:
  QtResources();
  std::optional<Bitmap> LoadBitmap(std::string_view name) override;
  // The pictures with texts in them (KEY) are shown in this language from now on; English
  // until told.
  void FollowLanguageOf(const ShownTexts& shown) { shown_ = &shown; }

 private:
  const ShownTexts* shown_ = nullptr;
};

// The picture as it is stored (alpha kept), for the icon and the cursor; null when missing.
QImage LoadPicture(std::string_view name);

}  // namespace dravik
