#pragma once

#include <compare>
#include <optional>
#include <string_view>
#include <vector>

namespace dravik {

// One kind of note a piece plays: the instrument its channel has chosen then (as the
// synthesiser chooses it: the bank of the last bank select before the program change, bank
// 128 on the drum channel, program 0 until a program change) and its key and velocity.
struct PlayedNote {
  bool drum = false;
  int bank = 0;
  int program = 0;
  int key = 0;
  int velocity = 0;
  auto operator<=>(const PlayedNote&) const = default;
};

// Every kind of note in a standard MIDI file, each once, in order. None when the file is not
// one, or holds what could choose instruments in ways not followed here (a system exclusive
// message, which may reset the synthesiser or make a channel a drum channel).
std::optional<std::vector<PlayedNote>> ReadPlayedNotes(std::string_view midiFile);

}  // namespace dravik
