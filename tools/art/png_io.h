#pragma once

#include <optional>
#include <string>

#include "ports/bitmap.h"

namespace dravik::art {

// PNG files through QtGui's image reader and writer; nothing else of Qt is used.

// Opaque pictures are written as RGB, the others with their alpha channel.
bool WritePng(const Bitmap& picture, bool hasAlpha, const std::string& path);
// Every pixel as 0xAARRGGBB (alpha 0xff in an opaque file); none when unreadable.
std::optional<Bitmap> ReadPng(const std::string& path);

}  // namespace dravik::art
