#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/piece_notes.h"

namespace dravik {

// A SoundFont 2 file cut down to what the notes play: the presets they choose (with the
// synthesiser's stand-ins for one it lacks, and its first choices, bank 0 and the drum bank's
// program 0), of each preset and instrument only the zones a note falls in, and only their
// samples. A synthesiser makes the same sound of those notes from it as from the whole file,
// which may be a hundred times larger. None when the file is not one this reads (a
// compressed SF3, 24-bit samples, a damaged file): the whole file is then to be used.
std::optional<std::string> SubsetSoundFont(std::FILE* font, const std::vector<PlayedNote>& notes);

}  // namespace dravik
