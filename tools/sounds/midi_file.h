#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dravik {

// One event of a track at an absolute time in ticks; `data` is the status byte and its data
// bytes, or 0xFF, the meta type and the meta payload (its length is written by the encoder).
struct MidiEvent {
  std::uint32_t tick = 0;
  std::vector<std::uint8_t> data;
};

struct MidiTrack {
  std::string name;
  std::vector<MidiEvent> events;
};

void AddNote(MidiTrack& track, int channel, int pitch, std::uint32_t start, std::uint32_t length,
             int velocity);
void AddProgram(MidiTrack& track, int channel, int program, std::uint32_t tick);
void AddController(MidiTrack& track, int channel, int controller, int value, std::uint32_t tick);
void AddTempo(MidiTrack& track, int beatsPerMinute, std::uint32_t tick);
void AddTimeSignature(MidiTrack& track, int beatsPerBar, std::uint32_t tick);

// A Standard MIDI File of format 1 with the given tracks, `division` ticks per quarter note.
// Events are written in time order; at equal times a note-off goes before a note-on, so that a
// repeated note is not cut by its own predecessor's end.
std::vector<std::uint8_t> EncodeMidi(const std::vector<MidiTrack>& tracks, int division);

}  // namespace dravik
