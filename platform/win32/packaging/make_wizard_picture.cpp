// make_wizard_picture: writes the picture at the side of the installer's last page (164 x 314
// pixels, a 24-bit .bmp, as the installer takes it): the program's icon on the dark blue of its
// disc of space, drawn by the art's own code.
//
//   make_wizard_picture OUT.bmp

#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/win32/packaging/little_endian.h"
#include "tools/art/icon_art.h"

namespace {

using dravik::packaging::Put16;
using dravik::packaging::Put32;

constexpr int kWidth = 164;
constexpr int kHeight = 314;
constexpr int kIconSize = 128;
constexpr int kIconTop = 40;
constexpr std::uint32_t kBackground = 0x0b1638;

std::uint32_t Channel(std::uint32_t colour, int shift) {
  return (colour >> shift) & 0xff;
}

// The icon's pixel laid over the background by its alpha.
std::uint32_t Over(std::uint32_t argb, std::uint32_t background) {
  const std::uint32_t alpha = argb >> 24;
  std::uint32_t mixed = 0;
  for (int shift : {0, 8, 16}) {
    const std::uint32_t channel =
        (Channel(argb, shift) * alpha + Channel(background, shift) * (255 - alpha) + 127) / 255;
    mixed |= channel << shift;
  }
  return mixed;
}

std::string Picture() {
  const dravik::Bitmap icon = dravik::art::MakeIcon(kIconSize);
  const int left = (kWidth - kIconSize) / 2;
  const std::uint32_t rowBytes = (kWidth * 3 + 3) / 4 * 4;
  std::string pixels;
  for (int y = kHeight - 1; y >= 0; --y) {  // bottom up
    std::string row;
    for (int x = 0; x < kWidth; ++x) {
      std::uint32_t colour = kBackground;
      if (x >= left && x < left + kIconSize && y >= kIconTop && y < kIconTop + kIconSize) {
        colour = Over(icon.at(x - left, y - kIconTop), kBackground);
      }
      for (int shift : {0, 8, 16}) {  // blue, green, red
        row.push_back(static_cast<char>(Channel(colour, shift)));
      }
    }
    row.resize(rowBytes, '\0');
    pixels += row;
  }
  std::string file = "BM";
  Put32(file, static_cast<std::uint32_t>(14 + 40 + pixels.size()));
  Put32(file, 0);
  Put32(file, 14 + 40);
  Put32(file, 40);
  Put32(file, kWidth);
  Put32(file, kHeight);
  Put16(file, 1);
  Put16(file, 24);
  for (int field = 0; field < 6; ++field) {
    Put32(file, 0);  // BI_RGB, and the sizes and colours worked out from the rest
  }
  return file + pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_wizard_picture OUT.bmp\n";
    return 2;
  }
  const std::string file = Picture();
  std::ofstream out(argv[1], std::ios::binary);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  return out ? 0 : 1;
}
