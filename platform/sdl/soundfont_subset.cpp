/*
 * Cuts a SoundFont 2 file down to the presets, instruments and samples a list of notes needs, and
 * gives back the smaller file as a string. The font's RIFF lists are walked first: the INFO and
 * pdta lists are read into memory, while for the sample data just its place is noted. Then come
 * presets, instruments and samples, in that order, since each step numbers what the next one has
 * to write. Sample data is read from the font as it is copied, so the file must stay open until
 * the end. Input that cannot be followed gives no result rather than a partial font.
 */
#include "platform/sdl/soundfont_subset.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <utility>

namespace dravik {

namespace {

// Generators that decide a zone, as the SoundFont 2.04 file format defines them.
constexpr std::uint16_t kKeyRange = 43;
constexpr std::uint16_t kVelocityRange = 44;
constexpr std::uint16_t kInstrument = 41;
constexpr std::uint16_t kSampleId = 53;
constexpr int kDrumBank = 128;
constexpr std::uint32_t kGuardSamples = 46;  // zero samples after each sample's data
// A bit of the sample type; WriteSamples gives up on a sample that has it, as such data cannot be
// copied by counting two bytes to a sample.
constexpr std::uint16_t kCompressedSample = 0x10;

// Bytes in a record of each list. Records are found by index times size, and their fields by fixed
// offsets within them.
constexpr std::size_t kPresetSize = 38;
constexpr std::size_t kBagSize = 4;
constexpr std::size_t kModulatorSize = 10;
constexpr std::size_t kGeneratorSize = 4;
constexpr std::size_t kInstrumentSize = 22;
constexpr std::size_t kSampleSize = 46;

// Little-endian whatever the host: bytes 0x2C 0x01 give 300. The casts to unsigned keep a byte of
// 0x80 or more from spreading its sign into the high half. The caller makes sure that at + 1 is
// inside.
std::uint16_t U16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
  return U16(bytes, at) | (static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16);
}

void PutU16(std::string& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<char>(value & 0xff);
  out[at + 1] = static_cast<char>(value >> 8);
}

void PutU32(std::string& out, std::size_t at, std::uint32_t value) {
  PutU16(out, at, static_cast<std::uint16_t>(value & 0xffff));
  PutU16(out, at + 2, static_cast<std::uint16_t>(value >> 16));
}

void AppendU32(std::string& out, std::uint32_t value) {
  out.append(4, '\0');
  PutU32(out, out.size() - 4, value);
}

// The size written leaves out the padding: a body of 5 bytes takes 14 in all (4 id, 4 size, 5
// body, 1 zero) and says 5. RIFF chunks start at even offsets, so a reader skips the zero by
// itself.
void AppendChunk(std::string& out, std::string_view id, std::string_view body) {
  out += id;
  AppendU32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
  if (body.size() % 2 != 0) {
    out += '\0';
  }
}

// A short read counts as a failure, which is also how the walk over the chunks notices the end of
// the file.
bool ReadAt(std::FILE* file, long offset, std::size_t size, std::string& into) {
  into.assign(size, '\0');
  return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(into.data(), 1, size, file) == size;
}

// The lists of the preset data, as read: records of fixed sizes, each ending in a terminal.
struct PresetData {
  // Views into the pdta string, which must outlive them.
  std::string_view phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;

  // The terminal record is counted too, so the real entries are one fewer.
  std::size_t Count(std::string_view list, std::size_t size) const { return list.size() / size; }
  bool Valid() const {
    const std::pair<std::string_view, std::size_t> lists[] = {
        {phdr, kPresetSize},    {pbag, kBagSize},        {pmod, kModulatorSize},
        {pgen, kGeneratorSize}, {inst, kInstrumentSize}, {ibag, kBagSize},
        {imod, kModulatorSize}, {igen, kGeneratorSize},  {shdr, kSampleSize}};
    // Whole records, and at least one of them: Count - 1 then cannot wrap below zero. A list that
    // was not in the file is still empty here and fails.
    return std::all_of(std::begin(lists), std::end(lists), [](const auto& list) {
      return list.first.size() % list.second == 0 && list.first.size() >= list.second;
    });
  }
};

// Both ends belong to the range. The default takes in every MIDI value, so a zone without a range
// generator holds any note.
struct Range {
  int low = 0;
  int high = 127;
  bool Holds(int value) const { return value >= low && value <= high; }
};

// One zone: its generators and modulators (as index ranges) and what it decides.
struct Zone {
  // The end indices are one past the last record; equal indices mean none.
  std::size_t firstGenerator = 0, endGenerator = 0;
  std::size_t firstModulator = 0, endModulator = 0;
  Range keys;
  Range velocities;
  // Without one, the first zone of a preset or instrument is its global zone, and a later zone is
  // dropped.
  std::optional<std::uint16_t> target;  // instrument or sample
  bool Holds(int key, int velocity) const { return keys.Holds(key) && velocities.Holds(velocity); }
};

// The zones of preset or instrument `index`, from its bag list; false when the indices do not
// hold together.
bool ReadZones(std::string_view headers, std::size_t headerSize, std::size_t bagAt,
               std::string_view bags, std::string_view generators, std::string_view modulators,
               std::size_t index, std::uint16_t targetGenerator, std::vector<Zone>& zones) {
  zones.clear();
  // An entry stores just its first bag; its end is the first bag of the next record. The terminal
  // record does this for the last real entry, so `index` must not be the terminal itself.
  const std::size_t firstBag = U16(headers, index * headerSize + bagAt);
  const std::size_t endBag = U16(headers, (index + 1) * headerSize + bagAt);
  // endBag must be an existing record, because the loop reads bag + 1 for the end of each zone: of
  // 10 bags, 9 is the highest it may be.
  if (firstBag > endBag || endBag >= bags.size() / kBagSize) {
    return false;
  }
  for (std::size_t bag = firstBag; bag < endBag; ++bag) {
    Zone zone;
    zone.firstGenerator = U16(bags, bag * kBagSize);
    zone.endGenerator = U16(bags, (bag + 1) * kBagSize);
    zone.firstModulator = U16(bags, bag * kBagSize + 2);
    zone.endModulator = U16(bags, (bag + 1) * kBagSize + 2);
    if (zone.firstGenerator > zone.endGenerator ||
        zone.endGenerator > generators.size() / kGeneratorSize ||
        zone.firstModulator > zone.endModulator ||
        zone.endModulator > modulators.size() / kModulatorSize) {
      return false;
    }
    // A key range counts only first, a velocity range only first or after it, as the format
    // says and the synthesiser holds to; elsewhere they are ignored.
    bool rangesMayFollow = true;
    for (std::size_t g = zone.firstGenerator; g < zone.endGenerator; ++g) {
      const std::uint16_t oper = U16(generators, g * kGeneratorSize);
      // For a range, the two bytes of the generator's amount are its low and high ends.
      const auto low = static_cast<std::uint8_t>(generators[g * kGeneratorSize + 2]);
      const auto high = static_cast<std::uint8_t>(generators[g * kGeneratorSize + 3]);
      const bool first = g == zone.firstGenerator;
      if (oper == kKeyRange && first) {
        zone.keys = {low, high};
      } else if (oper == kVelocityRange && rangesMayFollow) {
        zone.velocities = {low, high};
      } else if (oper == targetGenerator) {
        zone.target = U16(generators, g * kGeneratorSize + 2);
      }
      // True after a leading key range and false after anything else. So key range, velocity range
      // sets both, while in key range, another generator, velocity range the last one is ignored.
      rangesMayFollow = rangesMayFollow && first && oper == kKeyRange;
    }
    zones.push_back(zone);
  }
  return true;
}

using NoteSet = std::set<std::pair<int, int>>;  // key, velocity

// The lists of the cut-down file being written.
struct Lists {
  std::string headers, bags, modulators, generators;

  // Copies the zone, with its target generator pointing at `target`.
  void AddZone(const Zone& zone, std::string_view fromGenerators, std::string_view fromModulators,
               std::uint16_t targetGenerator, std::optional<std::uint16_t> target) {
    // The bag goes first: it records where the zone's generators and modulators start, which is
    // the lists' length before they are added.
    AppendBag();
    for (std::size_t g = zone.firstGenerator; g < zone.endGenerator; ++g) {
      std::string generator(fromGenerators.substr(g * kGeneratorSize, kGeneratorSize));
      // A global zone comes without a new target and is copied as it is.
      if (target && U16(generator, 0) == targetGenerator) {
        PutU16(generator, 2, *target);
      }
      generators += generator;
    }
    modulators += fromModulators.substr(zone.firstModulator * kModulatorSize,
                                        (zone.endModulator - zone.firstModulator) * kModulatorSize);
  }
  void AppendBag() {
    std::string bag(kBagSize, '\0');
    PutU16(bag, 0, static_cast<std::uint16_t>(generators.size() / kGeneratorSize));
    PutU16(bag, 2, static_cast<std::uint16_t>(modulators.size() / kModulatorSize));
    bags += bag;
  }
  std::uint16_t BagCount() const { return static_cast<std::uint16_t>(bags.size() / kBagSize); }
  // The terminal records.
  void End(std::string terminalHeader, std::size_t bagAt) {
    // The order matters: the header points at the terminal bag about to be added, and that bag at
    // the end of the real generators and modulators, before their own terminals lengthen the
    // lists.
    PutU16(terminalHeader, bagAt, BagCount());
    headers += terminalHeader;
    AppendBag();
    modulators.append(kModulatorSize, '\0');
    generators.append(kGeneratorSize, '\0');
  }
};

// What the synthesiser takes for a note of a preset the font lacks.
std::pair<int, int> ChosenPreset(const std::set<std::pair<int, int>>& present,
                                 const PlayedNote& note) {
  // A note for bank 8, program 24 falls back to bank 0, program 24, and then to bank 0, program 0.
  // The last resorts are not checked against the font; when it lacks them, ChoosePresets finds no
  // preset to keep for the note.
  const std::pair<int, int> asked{note.bank, note.program};
  if (present.contains(asked)) {
    return asked;
  }
  if (note.drum) {
    return {kDrumBank, 0};
  }
  if (present.contains({0, note.program})) {
    return {0, note.program};
  }
  return {0, 0};
}

// Instruments and samples are numbered anew in the order first met, and listed in it: the
// old indices by their new numbers.
std::vector<std::size_t> ByNewNumber(const std::map<std::size_t, std::uint16_t>& numbers) {
  // The numbers run from 0 without gaps, since each new entry gets the map's size at that moment,
  // so every place is filled.
  std::vector<std::size_t> old(numbers.size());
  for (const auto& [index, number] : numbers) {
    old[number] = index;
  }
  return old;
}

// Good for one Build: the members gather output as the steps run. The font and the preset data are
// borrowed and must outlive it.
class Subset {
 public:
  Subset(std::FILE* font, long samplesAt, std::uint32_t sampleCount, const PresetData& data)
      : font_(font), samplesAt_(samplesAt), sampleCount_(sampleCount), data_(data) {}

  std::optional<std::string> Build(std::string_view info, const std::vector<PlayedNote>& notes);

 private:
  bool ChoosePresets(const std::vector<PlayedNote>& notes);
  bool WritePresets();
  bool WriteInstruments();
  bool WriteSamples();

  std::FILE* font_;
  long samplesAt_;
  std::uint32_t sampleCount_;
  const PresetData& data_;
  std::map<std::size_t, NoteSet> presetNotes_;      // by preset index
  std::map<std::size_t, NoteSet> instrumentNotes_;  // by instrument index
  // From the old index to the new number.
  std::map<std::size_t, std::uint16_t> newInstrument_;
  std::map<std::size_t, std::uint16_t> newSample_;
  Lists presets_, instruments_;
  std::string samples_, sampleHeaders_;
};

bool Subset::ChoosePresets(const std::vector<PlayedNote>& notes) {
  std::set<std::pair<int, int>> present;
  const std::size_t presetCount = data_.Count(data_.phdr, kPresetSize) - 1;
  for (std::size_t p = 0; p < presetCount; ++p) {
    // Bank at offset 22, program at 20. The terminal record was left out of the count, so it is
    // not taken for a preset.
    present.insert({U16(data_.phdr, p * kPresetSize + 22), U16(data_.phdr, p * kPresetSize + 20)});
  }
  // The two last resorts are wanted even when no note needs them. Without notes they keep their
  // header and at most a global zone.
  std::map<std::pair<int, int>, NoteSet> wanted{{{0, 0}, {}}, {{kDrumBank, 0}, {}}};
  for (const PlayedNote& note : notes) {
    wanted[ChosenPreset(present, note)].insert({note.key, note.velocity});
  }
  // Goes by the font's records, so presets sharing a bank and program are all kept, and in their
  // old order.
  for (std::size_t p = 0; p < presetCount; ++p) {
    const auto found =
        wanted.find({U16(data_.phdr, p * kPresetSize + 22), U16(data_.phdr, p * kPresetSize + 20)});
    if (found != wanted.end()) {
      presetNotes_[p] = found->second;
    }
  }
  return true;
}

// Each preset kept, with its global zone and the zones a note of it falls in; the notes each
// of those zones hands to its instrument.
bool Subset::WritePresets() {
  std::vector<Zone> zones;
  for (const auto& [preset, notes] : presetNotes_) {
    if (!ReadZones(data_.phdr, kPresetSize, 24, data_.pbag, data_.pgen, data_.pmod, preset,
                   kInstrument, zones)) {
      return false;
    }
    std::string header(data_.phdr.substr(preset * kPresetSize, kPresetSize));
    // Taken before the zones are added: with 5 bags written so far, this preset's zones start at
    // bag 5.
    PutU16(header, 24, presets_.BagCount());
    presets_.headers += header;
    for (std::size_t z = 0; z < zones.size(); ++z) {
      const Zone& zone = zones[z];
      if (!zone.target) {
        // Kept whatever the notes are, as its generators and modulators apply to the preset's
        // other zones.
        if (z == 0) {  // the global zone
          presets_.AddZone(zone, data_.pgen, data_.pmod, kInstrument, std::nullopt);
        }
        continue;
      }
      NoteSet held;
      for (const auto& [key, velocity] : notes) {
        if (zone.Holds(key, velocity)) {
          held.insert({key, velocity});
        }
      }
      // A zone no note falls in is left out, and its instrument is not asked for on its account.
      if (held.empty()) {
        continue;
      }
      const std::size_t instrument = *zone.target;
      // The last record is the terminal and no instrument: with 3 records, 0 and 1 are valid.
      if (instrument + 1 >= data_.Count(data_.inst, kInstrumentSize)) {
        return false;
      }
      // The size is read before the insertion, so the first instrument becomes 0, the next 1; one
      // already met keeps its number.
      const auto [at, added] =
          newInstrument_.try_emplace(instrument, static_cast<std::uint16_t>(newInstrument_.size()));
      // Notes from several zones and presets add up here, so a shared instrument keeps the zones
      // all of them need.
      instrumentNotes_[instrument].insert(held.begin(), held.end());
      presets_.AddZone(zone, data_.pgen, data_.pmod, kInstrument, at->second);
    }
  }
  std::string terminal(kPresetSize, '\0');
  std::memcpy(terminal.data(), "EOP", 3);
  presets_.End(std::move(terminal), 24);
  return true;
}

// Needs the numbers and notes that WritePresets leaves behind. Instruments are written in the
// order of their new numbers, because a preset zone refers to them by position in the list.
bool Subset::WriteInstruments() {
  std::vector<Zone> zones;
  for (const std::size_t instrument : ByNewNumber(newInstrument_)) {
    if (!ReadZones(data_.inst, kInstrumentSize, 20, data_.ibag, data_.igen, data_.imod, instrument,
                   kSampleId, zones)) {
      return false;
    }
    std::string header(data_.inst.substr(instrument * kInstrumentSize, kInstrumentSize));
    PutU16(header, 20, instruments_.BagCount());
    instruments_.headers += header;
    const NoteSet& notes = instrumentNotes_[instrument];
    for (std::size_t z = 0; z < zones.size(); ++z) {
      const Zone& zone = zones[z];
      if (!zone.target) {
        if (z == 0) {
          instruments_.AddZone(zone, data_.igen, data_.imod, kSampleId, std::nullopt);
        }
        continue;
      }
      // One note is enough to keep the zone; no note sets are passed on, since samples are kept
      // whole.
      const bool played = std::any_of(notes.begin(), notes.end(), [&zone](const auto& note) {
        return zone.Holds(note.first, note.second);
      });
      if (!played) {
        continue;
      }
      const std::size_t sample = *zone.target;
      if (sample + 1 >= data_.Count(data_.shdr, kSampleSize)) {
        return false;
      }
      const auto [at, added] =
          newSample_.try_emplace(sample, static_cast<std::uint16_t>(newSample_.size()));
      instruments_.AddZone(zone, data_.igen, data_.imod, kSampleId, at->second);
    }
  }
  std::string terminal(kInstrumentSize, '\0');
  std::memcpy(terminal.data(), "EOI", 3);
  instruments_.End(std::move(terminal), 20);
  return true;
}

// The data of each sample kept, one after another with the zeros the format asks for behind
// each, and its header moved along with it.
bool Subset::WriteSamples() {
  std::string data;
  for (const std::size_t sample : ByNewNumber(newSample_)) {
    std::string header(data_.shdr.substr(sample * kSampleSize, kSampleSize));
    const std::uint32_t start = U32(header, 20);
    const std::uint32_t end = U32(header, 24);
    // `end` is one past the last sample, so it may equal the count.
    if ((U16(header, 44) & kCompressedSample) != 0 || start > end || end > sampleCount_) {
      return false;
    }
    // In samples, as the header counts, while samples_ is in bytes.
    const auto at = static_cast<std::uint32_t>(samples_.size() / 2);
    if (!ReadAt(font_, samplesAt_ + 2 * static_cast<long>(start), 2 * std::size_t{end - start},
                data)) {
      return false;
    }
    samples_ += data;
    samples_.append(2 * kGuardSamples, '\0');
    // Every point of the sample moves by the same amount (a loop outside it, too).
    const auto moved = [&](std::uint32_t point) {
      // If the first sample kept had 500 samples, the next starts at 500 + 46 = 546; one that lay
      // at 1000 with its loop from 1100 then gets 546 and 646.
      return static_cast<std::uint32_t>(std::int64_t{point} - start + at);
    };
    // Start, end, loop start and loop end.
    for (const std::size_t field : {20u, 24u, 28u, 32u}) {
      PutU32(header, field, moved(U32(header, field)));
    }
    // The link holds an old sample index. All samples have their new numbers by now, so one
    // written later is found too; a linked sample that was not kept leaves 0.
    const auto link = newSample_.find(U16(header, 42));
    PutU16(header, 42, link != newSample_.end() ? link->second : 0);
    sampleHeaders_ += header;
  }
  std::string terminal(kSampleSize, '\0');
  std::memcpy(terminal.data(), "EOS", 3);
  sampleHeaders_ += terminal;
  return true;
}

std::optional<std::string> Subset::Build(std::string_view info,
                                         const std::vector<PlayedNote>& notes) {
  // Stops at the first step that fails; each later one relies on the maps filled before it.
  if (!ChoosePresets(notes) || !WritePresets() || !WriteInstruments() || !WriteSamples()) {
    return std::nullopt;
  }
  std::string samples;
  AppendChunk(samples, "smpl", samples_);
  std::string presetData;
  AppendChunk(presetData, "phdr", presets_.headers);
  AppendChunk(presetData, "pbag", presets_.bags);
  AppendChunk(presetData, "pmod", presets_.modulators);
  AppendChunk(presetData, "pgen", presets_.generators);
  AppendChunk(presetData, "inst", instruments_.headers);
  AppendChunk(presetData, "ibag", instruments_.bags);
  AppendChunk(presetData, "imod", instruments_.modulators);
  AppendChunk(presetData, "igen", instruments_.generators);
  AppendChunk(presetData, "shdr", sampleHeaders_);
  // The form type belongs to the RIFF chunk's body and is counted in its size.
  std::string body = "sfbk";
  // `info` still begins with its list type, INFO, so it is not added here as it is for the other
  // two.
  AppendChunk(body, "LIST", info);
  AppendChunk(body, "LIST", "sdta" + samples);
  AppendChunk(body, "LIST", "pdta" + presetData);
  std::string file;
  AppendChunk(file, "RIFF", body);
  return file;
}

// The lists of the pdta chunk by name.
std::optional<PresetData> ReadPresetData(std::string_view pdta) {
  PresetData data;
  const std::pair<std::string_view, std::string_view*> names[] = {
      {"phdr", &data.phdr}, {"pbag", &data.pbag}, {"pmod", &data.pmod},
      {"pgen", &data.pgen}, {"inst", &data.inst}, {"ibag", &data.ibag},
      {"imod", &data.imod}, {"igen", &data.igen}, {"shdr", &data.shdr}};
  std::size_t at = 4;  // "pdta"
  while (at + 8 <= pdta.size()) {
    const std::string_view id = pdta.substr(at, 4);
    const std::uint32_t size = U32(pdta, at + 4);
    // Compared by subtraction, which cannot wrap as the loop has checked that the 8 header bytes
    // fit.
    if (size > pdta.size() - at - 8) {
      return std::nullopt;
    }
    for (const auto& [name, list] : names) {
      if (id == name) {
        *list = pdta.substr(at + 8, size);
      }
    }
    at += 8 + size + size % 2;
  }
  return data.Valid() ? std::optional(data) : std::nullopt;
}

}  // namespace

std::optional<std::string> SubsetSoundFont(std::FILE* font, const std::vector<PlayedNote>& notes) {
  std::string riff;
  if (!ReadAt(font, 0, 12, riff) || riff.substr(0, 4) != "RIFF" || riff.substr(8, 4) != "sfbk") {
    return std::nullopt;
  }
  std::string info;
  std::string pdta;
  long samplesAt = -1;
  std::uint32_t sampleBytes = 0;
  long at = 12;
  std::string chunk;
  // Twelve bytes take in the id, the size and the list type. The walk ends at the first chunk that
  // is not a LIST, or at the end of the file.
  while (ReadAt(font, at, 12, chunk) && chunk.substr(0, 4) == "LIST") {
    const std::uint32_t size = U32(chunk, 4);
    const std::string_view kind = std::string_view(chunk).substr(8, 4);
    if (kind == "INFO" && !ReadAt(font, at + 8, size, info)) {
      return std::nullopt;
    }
    if (kind == "pdta" && !ReadAt(font, at + 8, size, pdta)) {
      return std::nullopt;
    }
    if (kind == "sdta") {
      // Its sub-chunks: smpl, and sm24 for 24-bit samples, which this does not carry over.
      long inner = at + 12;
      std::string sub;
      while (inner < at + 8 + static_cast<long>(size) && ReadAt(font, inner, 8, sub)) {
        const std::uint32_t subSize = U32(sub, 4);
        if (sub.substr(0, 4) == "smpl") {
          // The sample data itself is left in the file until WriteSamples copies parts of it.
          samplesAt = inner + 8;
          sampleBytes = subSize;
        } else if (sub.substr(0, 4) == "sm24") {
          return std::nullopt;
        }
        // The size leaves out the padding byte, so an odd chunk is stepped over with one more.
        inner += 8 + static_cast<long>(subSize + subSize % 2);
      }
    }
    at += 8 + static_cast<long>(size + size % 2);
  }
  // samplesAt is still -1 when no smpl chunk was met.
  if (info.empty() || pdta.empty() || samplesAt < 0) {
    return std::nullopt;
  }
  // Version 3 files hold compressed samples.
  if (info.find("ifil") != std::string::npos) {
    const std::size_t ifil = info.find("ifil");
    // The major version follows the 4-byte id and 4-byte size: 2 for version 2.04, which passes.
    if (ifil + 10 <= info.size() && U16(info, ifil + 8) >= 3u) {
      return std::nullopt;
    }
  }
  const auto data = ReadPresetData(pdta);
  if (!data) {
    return std::nullopt;
  }
  // From bytes to 16-bit samples, the unit of the sample headers.
  Subset subset(font, samplesAt, sampleBytes / 2, *data);
  return subset.Build(info, notes);
}

}  // namespace dravik
