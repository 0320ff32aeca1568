/*
 * Boils a MIDI file down to the distinct notes it strikes, each with the bank and program in force
 * at that moment. ReadPlayedNotes walks the chunks and has ReadTrack gather the channel events of
 * each track into one shared list, then sorts that list and replays it against per-channel
 * instrument state. Bytes that cannot be followed make the whole result nullopt rather than a
 * partial list, since a missing note would be missing from a soundfont cut down to the list.
 */
#include "platform/sdl/piece_notes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>

namespace dravik {

namespace {

constexpr std::size_t kDrumChannel = 9;
constexpr int kDrumBank = 128;

// The events that choose instruments or play them, of every track, in the order the player
// sends them: by time, and at one time track by track.
struct ChannelEvent {
  std::uint64_t tick = 0;
  std::size_t track = 0;
  std::size_t order = 0;
  std::uint8_t status = 0;
  std::uint8_t first = 0;
  std::uint8_t second = 0;
};

// A forward cursor over borrowed bytes. Byte, Peek, BigEndian and Take check nothing, so callers
// ask Has or AtEnd first; that keeps at_ within the size and the subtraction in Has from wrapping.
class Bytes {
 public:
  explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  bool Has(std::size_t count) const { return bytes_.size() - at_ >= count; }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(bytes_[at_++]); }
  std::uint8_t Peek() const { return static_cast<std::uint8_t>(bytes_[at_]); }
  std::uint32_t BigEndian(int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
      value = (value << 8) | Byte();
    }
    return value;
  }
  // Seven bits a byte, high bit set while more follow: 0x81 0x48 gives (1 << 7) | 0x48 = 200. A
  // fourth byte that still has the high bit set is refused.
  std::optional<std::uint32_t> VariableLength() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      if (AtEnd()) {
        return std::nullopt;
      }
      const std::uint8_t byte = Byte();
      value = (value << 7) | (byte & 0x7f);
      if ((byte & 0x80) == 0) {
        return value;
      }
    }
    return std::nullopt;
  }
  bool Skip(std::size_t count) {
    if (!Has(count)) {
      return false;
    }
    at_ += count;
    return true;
  }
  std::string_view Take(std::size_t count) {
    const std::string_view taken = bytes_.substr(at_, count);
    at_ += count;
    return taken;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

bool ReadTrack(std::string_view track, std::size_t index, std::vector<ChannelEvent>& events) {
  Bytes in(track);
  std::uint64_t tick = 0;
  std::uint8_t running = 0;
  while (!in.AtEnd()) {
    const auto delta = in.VariableLength();
    if (!delta || in.AtEnd()) {
      return false;
    }
    tick += *delta;
    std::uint8_t status = in.Peek();
    if (status == 0xff) {  // meta event: tempo, text, end of track
      in.Byte();
      if (in.AtEnd()) {
        return false;
      }
      in.Byte();
      const auto length = in.VariableLength();
      if (!length || !in.Skip(*length)) {
        return false;
      }
      continue;
    }
    if (status >= 0xf0) {
      return false;  // system exclusive, or what a file should not hold
    }
    // Running status: a byte below 0x80 is already the first data byte, so it stays unread and the
    // previous status applies. After 90 3C 40, a delta and then 3E 40 strike a second note.
    if (status & 0x80) {
      in.Byte();
      running = status;
    } else if (running == 0) {
      return false;
    }
    status = running;
    const std::size_t size = (status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0 ? 1 : 2;
    if (!in.Has(size)) {
      return false;
    }
    const std::uint8_t first = in.Byte();
    const std::uint8_t second = size == 2 ? in.Byte() : 0;
    // The list's size so far serves as the order, which keeps a program change ahead of a note at
    // the same tick in its track; std::sort alone would not.
    events.push_back({tick, index, events.size(), status, first, second});
  }
  return true;
}

}  // namespace

std::optional<std::vector<PlayedNote>> ReadPlayedNotes(std::string_view midiFile) {
  Bytes in(midiFile);
  // Four bytes of id, four of length and the six of the shortest header.
  if (!in.Has(14) || in.Take(4) != "MThd") {
    return std::nullopt;
  }
  const std::uint32_t headerSize = in.BigEndian(4);
  if (headerSize < 6 || !in.Skip(headerSize)) {
    return std::nullopt;
  }
  std::vector<ChannelEvent> events;
  std::size_t track = 0;
  while (in.Has(8)) {
    const std::string_view id = in.Take(4);
    const std::uint32_t size = in.BigEndian(4);
    if (!in.Has(size)) {
      return std::nullopt;
    }
    const std::string_view body = in.Take(size);
    if (id == "MTrk" && !ReadTrack(body, track++, events)) {
      return std::nullopt;
    }
  }
  std::sort(events.begin(), events.end(), [](const ChannelEvent& a, const ChannelEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.track != b.track ? a.track < b.track
                                                                  : a.order < b.order;
  });
  // A bank select only waits in bank; the next program change moves it to chosenBank. Notes struck
  // between the two still use the old bank.
  std::array<int, 16> bank{};
  std::array<int, 16> chosenBank{};
  std::array<int, 16> program{};
  chosenBank[kDrumChannel] = kDrumBank;
  std::set<PlayedNote> notes;
  for (const ChannelEvent& event : events) {
    const std::size_t channel = event.status & 0x0fu;
    const bool drum = channel == kDrumChannel;
    switch (event.status & 0xf0) {
      case 0xb0:
        if (event.first == 0) {
          bank[channel] = event.second;
        }
        break;
      case 0xc0:
        program[channel] = event.first;
        chosenBank[channel] = drum ? kDrumBank : bank[channel];
        break;
      case 0x90:
        // A note-on with velocity 0 is a note-off.
        if (event.second > 0) {
          notes.insert({drum, chosenBank[channel], program[channel], event.first, event.second});
        }
        break;
      default:
        break;
    }
  }
  return std::vector<PlayedNote>(notes.begin(), notes.end());
}

}  // namespace dravik
