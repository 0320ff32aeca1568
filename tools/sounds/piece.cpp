/*
 * Composes a piece of music from short text notations and returns it as MIDI tracks. ComposePiece
 * sets up the channels, then walks kSections and hands each one to AddSection with its start tick.
 * There the chord names drive the bass, pad and drums bar by bar, while the melody text fills the
 * lead and, where asked, the echo. The helpers all append to one shared Tracks object at absolute
 * ticks, and a chord name or melody length that does not fit stops the run with a logic_error.
 */
#include "tools/sounds/piece.h"

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dravik {
namespace {

constexpr int kTempo = 140;
// Whole ticks are needed here, so kPieceDivision should divide by 4; the note gaps and bass
// lengths below split a sixteenth further.
constexpr std::uint32_t kSixteenth = kPieceDivision / 4;
constexpr std::uint32_t kBar = 16 * kSixteenth;

constexpr int kBassChannel = 0;
constexpr int kLeadChannel = 1;
constexpr int kEchoChannel = 2;
constexpr int kPadChannel = 3;
constexpr int kDrumChannel = 9;  // channel 10, the General MIDI percussion channel

// General MIDI programs, counted from 0.
constexpr int kSynthBass1 = 38;
constexpr int kSquareLead = 80;
constexpr int kSawLead = 81;
constexpr int kWarmPad = 89;

constexpr int kKick = 36;
constexpr int kSnare = 38;
constexpr int kClosedHat = 42;
constexpr int kOpenHat = 46;
constexpr int kLowTom = 45;
constexpr int kHighTom = 50;
constexpr int kCrash = 49;

struct Chord {
  int root;  // the bass note, around the second octave
  // Semitones above the root, 3 for a minor chord and 4 for a major one. The fifth is 7 in both,
  // so it is not stored.
  int third;
};

// A new chord name in kSections needs an entry here, or composing throws.
Chord ChordNamed(std::string_view name) {
  if (name == "Am")
    return {45, 3};
  if (name == "F")
    return {41, 4};
  if (name == "G")
    return {43, 4};
  if (name == "Dm")
    return {50, 3};
  if (name == "E")
    return {40, 4};
  if (name == "Em")
    return {40, 3};
  throw std::logic_error("unknown chord " + std::string(name));
}

enum class Groove { Sparse, Driving, HalfTime, Ending };

// The number of chords sets the section's length in bars, and the melody must add up to 16
// sixteenths for each of them.
struct Section {
  const char* chords;  // one chord per bar
  const char* melody;  // note/sixteenths, "r" a rest
  Groove groove;
  int leadShift;   // semitones added to the melody
  bool echo;       // the second lead doubles the melody an octave down
  bool rollAtEnd;  // a snare roll in the last bar leads into the next section
};

// The melodies, two bars to a line.
constexpr const char* kIntroMelody = "r/64";

// Eight bars, so the lengths must total 128 sixteenths. The wider gaps only mark the bars for the
// reader.
constexpr const char* kThemeA =
    "E5/4 A4/2 B4/2 C5/4 B4/2 A4/2  E5/6 D5/2 C5/4 B4/4 "
    "A4/4 C5/2 F5/2 E5/4 C5/4  D5/6 B4/2 G4/4 B4/4 "
    "E5/4 A5/2 G5/2 E5/4 C5/2 D5/2  E5/8 r/4 C5/2 D5/2 "
    "F5/4 E5/2 D5/2 A4/4 D5/4  G#4/4 B4/4 E5/4 G#5/4";

constexpr const char* kThemeB =
    "E5/2 E5/2 A4/2 B4/2 C5/2 D5/2 C5/2 B4/2  E5/4 G5/2 F5/2 E5/2 D5/2 C5/2 B4/2 "
    "A4/2 C5/2 F5/4 E5/2 F5/2 E5/2 C5/2  D5/4 B4/2 G4/2 B4/2 D5/2 G5/4 "
    "A5/4 G5/2 E5/2 C5/4 E5/2 G5/2  A5/8 G5/2 E5/2 D5/2 C5/2 "
    "D5/2 F5/2 A5/4 G5/2 F5/2 E5/2 D5/2  E5/4 B4/2 G#4/2 E4/8";

constexpr const char* kBridge =
    "C5/8 A4/4 C5/4  D5/8 B4/4 D5/4 "
    "E5/12 D5/2 C5/2  C5/8 A4/8 "
    "F5/8 E5/4 C5/4  D5/8 G5/8 "
    "G#5/8 E5/4 B4/4  G#4/16";

constexpr const char* kOutro = "E5/4 C5/4 A4/8  r/16  B4/8 G#4/8  A4/16";

// Played in this order, 4 + 5 * 8 + 4 = 48 bars, which is 192 beats or about 82 seconds at kTempo.
const Section kSections[] = {
    {"Am Am Am Am", kIntroMelody, Groove::Sparse, 0, false, false},
    {"Am Am F G Am Am Dm E", kThemeA, Groove::Driving, 0, false, false},
    {"Am Am F G Am Am Dm E", kThemeB, Groove::Driving, 0, false, true},
    {"F G Em Am F G E E", kBridge, Groove::HalfTime, 0, true, true},
    {"Am Am F G Am Am Dm E", kThemeA, Groove::Driving, 12, true, false},
    {"Am Am F G Am Am Dm E", kThemeB, Groove::Driving, 0, true, true},
    {"Am Am E Am", kOutro, Groove::Ending, 0, false, false},
};

// Splits at any run of whitespace, so double spaces in the notation yield no empty words.
std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

// "C5" is 72, middle C being C4 = 60; a rest is -1.
int PitchNamed(std::string_view name) {
  if (name == "r") {
    return -1;
  }
  // Semitones above C, indexed by letter from A, so the name must start with a capital A to G.
  // Octaves turn over at C: A4 is 69 and B4 is 71, but C5 is 72.
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int pitch = kSteps[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++pitch;
    ++at;
  } else if (name[at] == 'b') {
    --pitch;
    ++at;
  }
  // For "G#4" the step is 7, the sharp makes it 8, and 8 + 12 * 5 gives 68.
  return pitch + 12 * (std::stoi(std::string(name.substr(at))) + 1);
}

struct Tracks {
  MidiTrack tempo{"DRAVIK", {}};
  MidiTrack bass{"Bass", {}};
  MidiTrack lead{"Lead", {}};
  MidiTrack echo{"Echo", {}};
  MidiTrack pad{"Pad", {}};
  MidiTrack drums{"Drums", {}};
};

// Call this before any notes are added: the encoder keeps the order of events at equal ticks, so
// at tick 0 the programs and controllers then reach the synthesizer ahead of the first notes.
void SetUpChannels(Tracks& tracks) {
  AddTempo(tracks.tempo, kTempo, 0);
  AddTimeSignature(tracks.tempo, 4, 0);
  struct Setup {
    // A reference, so the loop below writes into the caller's tracks.
    MidiTrack& track;
    int channel;
    int program;
    int volume;
    int pan;
    int reverb;
  };
  const Setup setups[] = {
      {tracks.bass, kBassChannel, kSynthBass1, 80, 64, 20},
      {tracks.lead, kLeadChannel, kSquareLead, 72, 72, 50},
      {tracks.echo, kEchoChannel, kSawLead, 50, 44, 70},
      {tracks.pad, kPadChannel, kWarmPad, 55, 64, 90},
      {tracks.drums, kDrumChannel, 0, 76, 64, 30},
  };
  for (const Setup& s : setups) {
    AddProgram(s.track, s.channel, s.program, 0);
    AddController(s.track, s.channel, 7, s.volume, 0);
    AddController(s.track, s.channel, 10, s.pan, 0);
    AddController(s.track, s.channel, 91, s.reverb, 0);
  }
}

void AddMelody(Tracks& tracks, const Section& section, std::uint32_t start, std::size_t bars) {
  std::uint32_t at = start;
  for (const std::string& word : Words(section.melody)) {
    const std::size_t slash = word.find('/');
    const int pitch = PitchNamed(std::string_view(word).substr(0, slash));
    const auto length = static_cast<std::uint32_t>(std::stoi(word.substr(slash + 1))) * kSixteenth;
    if (pitch >= 0) {
      // Notes that start on a quarter beat are played louder than those between beats.
      const bool onBeat = (at - start) % (4 * kSixteenth) == 0;
      const int velocity = onBeat ? 100 : 84;
      const std::uint32_t sounding = length - kSixteenth / 4;  // a little air between notes
      AddNote(tracks.lead, kLeadChannel, pitch + section.leadShift, at, sounding, velocity);
      if (section.echo) {
        // Taken from the written pitch, without leadShift. Where the lead is raised by 12, the
        // echo therefore lies two octaves below it.
        AddNote(tracks.echo, kEchoChannel, pitch - 12, at, sounding, velocity - 20);
      }
    }
    // Rests move the time on as well; they just add no note.
    at += length;
  }
  // Catches a miscounted melody, which would otherwise drift against the chords or run into the
  // next section.
  if (at != start + bars * kBar) {
    throw std::logic_error(std::string("melody does not fill its bars: ") + section.melody);
  }
}

// The ostinato: a pulse of eighths on the root that jumps to the octave and the fifth.
void AddBassBar(Tracks& tracks, Groove groove, Chord chord, std::uint32_t bar, int fade) {
  if (groove == Groove::HalfTime) {
    // Root, fifth, octave, fifth, one note to a beat, each held for three of its four sixteenths.
    static constexpr int kSteps[] = {0, 7, 12, 7};
    for (std::uint32_t beat = 0; beat < 4; ++beat) {
      AddNote(tracks.bass, kBassChannel, chord.root + kSteps[beat], bar + beat * 4 * kSixteenth,
              3 * kSixteenth, 96);
    }
    return;
  }
  static constexpr int kSteps[] = {0, 0, 12, 0, 7, 0, 12, 7};
  for (std::uint32_t eighth = 0; eighth < 8; ++eighth) {
    // Eighths on the beat are stressed. With a fade of 24, in the third bar of the ending, the two
    // levels drop to 84 and 64.
    const int velocity = (eighth % 2 == 0 ? 108 : 88) - fade;
    AddNote(tracks.bass, kBassChannel, chord.root + kSteps[eighth], bar + eighth * 2 * kSixteenth,
            kSixteenth + kSixteenth / 2, velocity);
  }
}

void AddPadBar(Tracks& tracks, Chord chord, std::uint32_t bar) {
  // Lifts the triad above the bass: E goes from 40 to 52 and Dm from 50 to 62.
  const int root = chord.root + 12 < 52 ? chord.root + 24 : chord.root + 12;
  // For Am this gives 57, 60 and 64. The chord stops a sixteenth before the bar line, so the next
  // one starts afresh.
  for (int interval : {0, chord.third, 7}) {
    AddNote(tracks.pad, kPadChannel, root + interval, bar, kBar - kSixteenth, 52);
  }
}

// One character is one sixteenth, 'x' a hit and anything else a rest; an empty pattern adds
// nothing. Hits off the quarter beats are 14 softer, so the driving kick plays 116 on steps 0 and
// 8 but 102 on steps 6 and 14.
void AddHits(Tracks& tracks, int drum, std::string_view pattern, std::uint32_t bar, int velocity) {
  for (std::size_t step = 0; step < pattern.size(); ++step) {
    if (pattern[step] == 'x') {
      const int accent = step % 4 == 0 ? 0 : -14;
      AddNote(tracks.drums, kDrumChannel, drum, bar + static_cast<std::uint32_t>(step) * kSixteenth,
              kSixteenth, velocity + accent);
    }
  }
}

void AddDrumBar(Tracks& tracks, Groove groove, std::uint32_t bar, std::size_t index, bool roll) {
  switch (groove) {
    case Groove::Sparse:
      AddHits(tracks, kKick, "x.......x.......", bar, 110);
      AddHits(tracks, kClosedHat, "x.x.x.x.x.x.x.x.", bar, 70);
      // The snare waits until the third bar, so the opening builds up.
      if (index >= 2) {
        AddHits(tracks, kSnare, "....x.......x...", bar, 96);
      }
      break;
    case Groove::Driving:
      AddHits(tracks, kKick, "x.....x.x.....x.", bar, 116);
      AddHits(tracks, kSnare, "....x.......x...", bar, 104);
      // The last eighth is left free for the open hat on step 14.
      AddHits(tracks, kClosedHat, "x.x.x.x.x.x.x...", bar, 76);
      AddHits(tracks, kOpenHat, "..............x.", bar, 80);
      break;
    case Groove::HalfTime:
      AddHits(tracks, kKick, "x.........x.....", bar, 110);
      AddHits(tracks, kSnare, "........x.......", bar, 100);
      AddHits(tracks, kClosedHat, "x...x...x...x...", bar, 72);
      break;
    case Groove::Ending:
      // The ending's fourth bar has a single kick and no hats, under the held last chord. The 3 is
      // tied to that section having four bars.
      AddHits(tracks, kKick, index == 3 ? "x..............." : "x.......x.......", bar, 110);
      AddHits(tracks, kClosedHat, index == 3 ? "" : "x...x...x...x...", bar, 64);
      break;
  }
  if (roll) {
    // The last bar of the section: the snare rolls in sixteenths and the toms answer.
    for (std::uint32_t step = 8; step < 16; ++step) {
      // The velocity climbs by 5 a step, from 70 on step 8 to 105 on step 15.
      AddNote(tracks.drums, kDrumChannel, kSnare, bar + step * kSixteenth, kSixteenth,
              70 + 5 * static_cast<int>(step - 8));
    }
    AddHits(tracks, kHighTom, "........x.x.....", bar, 100);
    AddHits(tracks, kLowTom, "............x.x.", bar, 104);
  }
}

// Opens with a crash on the first beat, softer over the sparse groove, then lays down one bar per
// chord.
void AddSection(Tracks& tracks, const Section& section, std::uint32_t start) {
  const std::vector<std::string> chords = Words(section.chords);
  AddNote(tracks.drums, kDrumChannel, kCrash, start, kBar / 2,
          section.groove == Groove::Sparse ? 80 : 110);
  for (std::size_t index = 0; index < chords.size(); ++index) {
    const Chord chord = ChordNamed(chords[index]);
    const std::uint32_t bar = start + static_cast<std::uint32_t>(index) * kBar;
    const bool last = index + 1 == chords.size();
    // Each bar of the ending takes another 12 off the bass velocity.
    const int fade = section.groove == Groove::Ending ? 12 * static_cast<int>(index) : 0;
    // The final bar swaps the bass pulse for one held root and a second crash, so the piece comes
    // to rest.
    if (section.groove == Groove::Ending && last) {
      AddNote(tracks.bass, kBassChannel, chord.root, bar, kBar, 100);
      AddNote(tracks.drums, kDrumChannel, kCrash, bar, kBar, 100);
    } else {
      AddBassBar(tracks, section.groove, chord, bar, fade);
    }
    AddPadBar(tracks, chord, bar);
    AddDrumBar(tracks, section.groove, bar, index, section.rollAtEnd && last);
  }
  // Passing the chord count as the bar count makes AddMelody check the tune against the harmony.
  AddMelody(tracks, section, start, chords.size());
}

}  // namespace

std::vector<MidiTrack> ComposePiece() {
  Tracks tracks;
  SetUpChannels(tracks);
  std::uint32_t start = 0;
  for (const Section& section : kSections) {
    AddSection(tracks, section, start);
    // Advances by the same chord count that AddSection used, so sections join without a gap or
    // overlap.
    start += static_cast<std::uint32_t>(Words(section.chords).size()) * kBar;
  }
  // The tempo track goes first, where a format 1 file keeps its tempo map.
  return {tracks.tempo, tracks.bass, tracks.lead, tracks.echo, tracks.pad, tracks.drums};
}

}  // namespace dravik
