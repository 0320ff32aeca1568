#pragma once

#include <vector>

#include "tools/sounds/midi_file.h"

namespace dravik {

inline constexpr int kPieceDivision = 480;  // ticks per quarter note

// The background music: a tense little piece in A minor, about 80 seconds long, as the tracks
// of a format 1 file (tempo track, bass, lead, second lead, pad, drums on channel 10).
std::vector<MidiTrack> ComposePiece();

}  // namespace dravik
