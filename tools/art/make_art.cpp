// make_art FOLDER: writes every picture of the program into FOLDER as NAME.png.
// The committed resources/pictures are its output; run it again after changing the art.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/art/pictures.h"
#include "tools/art/png_io.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_art FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  int failures = 0;
  for (const dravik::art::Picture& picture : dravik::art::MakeAllPictures()) {
    const std::string path = folder + "/" + picture.name + ".png";
    if (!dravik::art::WritePng(picture.bitmap, picture.hasAlpha, path)) {
      std::fprintf(stderr, "make_art: cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
