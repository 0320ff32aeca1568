// Writes the program's own sound files: make_sounds [FOLDER] (default: the current folder).
// The committed files in resources/sounds are this program's output; run it there after
// changing a sound or the piece.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/sounds/sound_files.h"

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
  for (const dravik::GeneratedFile& file : dravik::MakeSoundFiles()) {
    const std::filesystem::path path = folder / file.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()),
              static_cast<std::streamsize>(file.bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s (%zu bytes)\n", path.c_str(), file.bytes.size());
  }
  return 0;
}
