/*
 * Builds MIDI tracks as lists of timed events and encodes them into the bytes of a MIDI file. The
 * Add functions only append, with absolute ticks, so calls may come in any time order. EncodeMidi
 * writes the header, then AppendTrackChunk sorts a copy of each track's events and turns the ticks
 * into the differences the format stores.
 */
#include "tools/sounds/midi_file.h"

#include <algorithm>
#include <iterator>

#include "platform/sdl/byte_writer.h"

namespace dravik {
namespace {

std::uint8_t Byte(int value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}

std::uint8_t DataByte(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 127));
}

// Seven bits to a byte, highest group first, with the top bit set on all but the last byte. 200
// splits into the groups 0x48 and 0x01 and is written as 81 48; 0 still takes one byte.
void AppendVariableLength(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  std::uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (count > 1) {
    bytes.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
  }
  bytes.push_back(groups[0]);
}

// A note-on with velocity 0 counts as a note-off in MIDI, so it sorts like one.
bool IsNoteOff(const MidiEvent& event) {
  const int kind = event.data.empty() ? 0 : event.data[0] & 0xF0;
  return kind == 0x80 || (kind == 0x90 && event.data.size() == 3 && event.data[2] == 0);
}

void AppendTrackChunk(std::vector<std::uint8_t>& bytes, const MidiTrack& track) {
  std::vector<MidiEvent> events;
  if (!track.name.empty()) {
    MidiEvent name;
    name.data.push_back(0xFF);
    name.data.push_back(0x03);  // track name
    AppendText(name.data, track.name);
    events.push_back(std::move(name));
  }
  // The name went in first at tick 0, and the stable sort keeps it ahead of tempo, program and
  // controller events at that tick.
  events.insert(events.end(), track.events.begin(), track.events.end());
  std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
    if (a.tick != b.tick) {
      return a.tick < b.tick;
    }
    return IsNoteOff(a) && !IsNoteOff(b);
  });

  std::vector<std::uint8_t> body;
  std::uint32_t now = 0;
  for (const MidiEvent& event : events) {
    // The unsigned subtraction relies on the sort above: an earlier tick after a later one would
    // wrap to a huge delta.
    AppendVariableLength(body, event.tick - now);
    now = event.tick;
    if (event.data[0] == 0xFF) {
      body.push_back(0xFF);
      body.push_back(event.data[1]);
      // The payload length leaves out the 0xFF and the type byte.
      AppendVariableLength(body, static_cast<std::uint32_t>(event.data.size() - 2));
      AppendRange(body, event.data.begin() + 2, event.data.end());
    } else {
      AppendRange(body, event.data.begin(), event.data.end());
    }
  }
  const std::uint8_t endOfTrack[] = {0x00, 0xFF, 0x2F, 0x00};
  AppendRange(body, std::begin(endOfTrack), std::end(endOfTrack));

  AppendText(bytes, "MTrk");
  // The length comes before the body, which is why the body is built in its own vector first.
  AppendBig(bytes, static_cast<std::uint32_t>(body.size()), 4);
  AppendRange(bytes, body.begin(), body.end());
}

}  // namespace

void AddNote(MidiTrack& track, int channel, int pitch, std::uint32_t start, std::uint32_t length,
             int velocity) {
  // The channel is merged into the low four bits of the status byte, so it must be 0 to 15.
  track.events.push_back({start, {Byte(0x90 | channel), DataByte(pitch), DataByte(velocity)}});
  track.events.push_back({start + length, {Byte(0x80 | channel), DataByte(pitch), 64}});
}

void AddProgram(MidiTrack& track, int channel, int program, std::uint32_t tick) {
  track.events.push_back({tick, {Byte(0xC0 | channel), DataByte(program)}});
}

void AddController(MidiTrack& track, int channel, int controller, int value, std::uint32_t tick) {
  track.events.push_back({tick, {Byte(0xB0 | channel), DataByte(controller), DataByte(value)}});
}

void AddTempo(MidiTrack& track, int beatsPerMinute, std::uint32_t tick) {
  // 140 beats per minute give 428571 microseconds, written as 06 8A 1B. The tempo must be at least
  // 4 for the value to fit in three bytes.
  const auto microsPerBeat = static_cast<std::uint32_t>(60'000'000 / beatsPerMinute);
  track.events.push_back(
      {tick,
       {0xFF, 0x51, Byte(static_cast<int>(microsPerBeat >> 16)),
        Byte(static_cast<int>(microsPerBeat >> 8)), Byte(static_cast<int>(microsPerBeat))}});
}

void AddTimeSignature(MidiTrack& track, int beatsPerBar, std::uint32_t tick) {
  // Quarter-note beats, 24 clocks per click, 8 thirty-seconds per quarter.
  track.events.push_back({tick, {0xFF, 0x58, Byte(beatsPerBar), 2, 24, 8}});
}

std::vector<std::uint8_t> EncodeMidi(const std::vector<MidiTrack>& tracks, int division) {
  std::vector<std::uint8_t> bytes;
  AppendText(bytes, "MThd");
  AppendBig(bytes, 6, 4);
  AppendBig(bytes, 1, 2);  // format 1: simultaneous tracks
  AppendBig(bytes, static_cast<std::uint32_t>(tracks.size()), 2);
  AppendBig(bytes, static_cast<std::uint32_t>(division), 2);
  for (const MidiTrack& track : tracks) {
    AppendTrackChunk(bytes, track);
  }
  return bytes;
}

}  // namespace dravik
