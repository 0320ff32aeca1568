#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <string_view>

#include "platform/resource_port.h"
#include "render/bitmap.h"

namespace dravik {

// The program's pictures, embedded at build time, loaded by name without regard to case.
class QtResources : public ResourcePort {
 public:
  QtResources();
  std::optional<Bitmap> LoadBitmap(std::string_view name) override;
};

// The picture as it is stored (alpha kept), for the icon and the cursor; null when missing.
QImage LoadPicture(std::string_view name);
// A picture in the display's format: 0xffRRGGBB in every pixel.
Bitmap ToBitmap(const QImage& image);
// A view of the bitmap's pixels, not a copy: it and every QImage or QPixmap made from it
// without a deep copy read the bitmap's memory, so nothing kept may be made from it.
QImage ImageView(const Bitmap& bitmap);
// The same, for drawing into the bitmap.
QImage WritableImageView(Bitmap& bitmap);

}  // namespace dravik
