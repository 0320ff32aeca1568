#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dravik {

struct SoundFontPlaces {
  std::vector<std::filesystem::path> preferred;  // tried in order
  std::vector<std::filesystem::path> folders;    // then any .sf2 or .sf3 below these, by name
};

// Debian's General MIDI fonts first, then whatever lies in the usual folders.
SoundFontPlaces DefaultSoundFontPlaces();

// The soundfont to hand to the MIDI synthesiser. None when `sdlSetting` (the value of
// SDL_SOUNDFONTS, null when unset) already names one, since SDL then uses it by itself, and
// none when nothing is found: the music is then silent and the rest goes on.
std::optional<std::string> ChooseSoundFont(const char* sdlSetting, const SoundFontPlaces& places);

}  // namespace dravik
