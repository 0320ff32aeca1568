// drawn_pictures: writes every picture as dravik.exe draws it at start, for
// compare_pictures.py to hold against the committed PNG files. Each picture is a line
// "NAME WIDTH HEIGHT" and then its pixels, 4 bytes each (0xAARRGGBB, little-endian).
//
//   drawn_pictures OUT

#include <fstream>
#include <iostream>

#include "tools/art/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: drawn_pictures OUT\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  for (const dravik::art::Picture& picture : dravik::art::MakeAllPictures()) {
    out << picture.name << ' ' << picture.bitmap.width << ' ' << picture.bitmap.height << '\n';
    out.write(reinterpret_cast<const char*>(picture.bitmap.pixels.data()),
              static_cast<std::streamsize>(picture.bitmap.pixels.size() * sizeof(dravik::Pixel)));
  }
  return out ? 0 : 1;
}
