#pragma once

#include <string>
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

}  // namespace dravik::art
