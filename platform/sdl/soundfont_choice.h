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

// The system's chosen General MIDI font first, then Debian's own, then whatever sf2 or sf3
// font lies in the usual folders.
SoundFontPlaces DefaultSoundFontPlaces();

// Whether SDL_SOUNDFONTS (null when unset) names a soundfont: the player's choice, used as
// it stands.
bool NamesSoundFont(const char* sdlSetting);

// The soundfont to find for the MIDI synthesiser. None when `sdlSetting` (the value of
// SDL_SOUNDFONTS, null when unset) already names one, which is then used instead, and none
// when nothing is found: the music is then silent and the rest goes on.
std::optional<std::string> ChooseSoundFont(const char* sdlSetting, const SoundFontPlaces& places);

// The one line said on stderr when no soundfont is found, so that a player who hears no music
// learns why.
std::string MissingSoundFontNotice(const SoundFontPlaces& places);

}  // namespace dravik
