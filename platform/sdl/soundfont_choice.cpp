/*
 * Picks one soundfont file by falling through three stages: a setting that names a font ends the
 * search with no result, then the preferred files are tried in list order, then the folders are
 * walked. The first stage that finds a file wins, and nothing is remembered between calls. Missing
 * files and folders count as not found, because the file system queries take an error code instead
 * of throwing.
 */
#include "platform/sdl/soundfont_choice.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace dravik {
namespace {

// Compares exact spellings, so a mixed one such as .Sf2 is passed over.
bool IsSoundFont(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".sf2" || extension == ".sf3" || extension == ".SF2" || extension == ".SF3";
}

std::optional<std::filesystem::path> FirstSoundFontBelow(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(
      folder, std::filesystem::directory_options::skip_permission_denied, error);
  // An error in the walk ends the loop, but the fonts found before it still count.
  for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // Kept apart from error, so that an entry whose type cannot be read is skipped without ending
    // the walk.
    std::error_code kindError;
    if (it->is_regular_file(kindError) && IsSoundFont(it->path())) {
      found.push_back(it->path());
    }
  }
  if (found.empty()) {
    return std::nullopt;
  }
  // Directory order is unspecified; taking the smallest path makes the choice repeatable.
  return *std::min_element(found.begin(), found.end());
}

}  // namespace

SoundFontPlaces DefaultSoundFontPlaces() {
  // default-GM.sf2 and default-GM.sf3 are the links of Debian's alternatives system: the font
  // the system's owner chose, or the best one installed.
  return {{"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
           "/usr/share/sounds/sf2/TimGM6mb.sf2"},
          {"/usr/share/sounds/sf2", "/usr/share/sounds/sf3", "/usr/share/soundfonts"}};
}

bool NamesSoundFont(const char* sdlSetting) {
  return sdlSetting != nullptr && *sdlSetting != '\0';
}

std::optional<std::string> ChooseSoundFont(const char* sdlSetting, const SoundFontPlaces& places) {
  if (NamesSoundFont(sdlSetting)) {
    return std::nullopt;
  }
  for (const std::filesystem::path& path : places.preferred) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
      return path.string();
    }
  }
  for (const std::filesystem::path& folder : places.folders) {
    if (auto path = FirstSoundFontBelow(folder)) {
      return path->string();
    }
  }
  return std::nullopt;
}

std::string MissingSoundFontNotice(const SoundFontPlaces& places) {
  std::string notice = "dravik: no General MIDI soundfont found in";
  for (const std::filesystem::path& folder : places.folders) {
    notice += ' ' + folder.string();
  }
  notice += "; the music stays silent (install one, or name one in SDL_SOUNDFONTS)\n";
  return notice;
}

}  // namespace dravik
