#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ports/bitmap.h"

namespace dravik::art {

struct Picture {
  std::string name;  // the resource name; the file is name + ".png"
  Bitmap bitmap;
  bool hasAlpha = false;  // icons and the cursor; every other picture is opaque
};

// Every picture of the program, made from scratch, in a fixed order.
std::vector<Picture> MakeAllPictures();
// The picture of that name alone, as MakeAllPictures makes it; with a sprite (or its mask,
// MONO and the sprite's name) both come. Empty for a name no picture has.
std::vector<Picture> MakePicture(std::string_view name);

}  // namespace dravik::art
