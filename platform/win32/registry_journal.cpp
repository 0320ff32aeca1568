/*
 * Makes a save of several registry values hold together by writing them all first as one journal
 * value. CommitChanges encodes the journal, sets the values from it one by one and deletes it once
 * they all stand. DecodeJournal reads the same bytes back and refuses them unless they divide
 * exactly into names and data.
 */
#include "platform/win32/registry_journal.h"

#include <algorithm>

namespace dravik {

namespace {

// Only the letters a to z are folded; other bytes compare as they are.
char Folded(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Lowest byte first: 300 becomes 2C 01 00 00.
void PutLength(std::vector<std::uint8_t>& out, std::size_t length) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  }
}

// Reads a length and as many bytes after it; none where the bytes end first.
std::optional<std::span<const std::uint8_t>> TakeField(std::span<const std::uint8_t>& rest) {
  if (rest.size() < 4) {
    return std::nullopt;
  }
  std::size_t length = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    length |= static_cast<std::size_t>(rest[i]) << (8 * i);
  }
  rest = rest.subspan(4);
  // A length equal to what remains is valid: it is the last field.
  if (length > rest.size()) {
    return std::nullopt;
  }
  const std::span<const std::uint8_t> field = rest.first(length);
  rest = rest.subspan(length);
  return field;
}

}  // namespace

bool RegistryNameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Folded(x) < Folded(y); });
}

// A value "A" with the single data byte 7 takes ten bytes: 01 00 00 00 41 01 00 00 00 07.
std::vector<std::uint8_t> EncodeJournal(const ValueChanges& values) {
  std::vector<std::uint8_t> bytes;
  for (const auto& [name, data] : values) {
    PutLength(bytes, name.size());
    bytes.insert(bytes.end(), name.begin(), name.end());
    PutLength(bytes, data.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
  }
  return bytes;
}

std::optional<ValueChanges> DecodeJournal(std::span<const std::uint8_t> bytes) {
  ValueChanges values;
  while (!bytes.empty()) {
    const auto name = TakeField(bytes);
    const auto data = name ? TakeField(bytes) : std::nullopt;
    // Empty data is accepted, an empty name is not.
    if (!data || name->empty()) {
      return std::nullopt;
    }
    values[std::string(name->begin(), name->end())].assign(data->begin(), data->end());
  }
  return values;
}

long CommitChanges(ValueWriter& key, const ValueChanges& values, bool unfinished) {
  // With a journal standing, even one value takes the long way: set directly, it would leave the
  // old journal to be applied over it.
  if (values.size() == 1 && !unfinished) {
    return key.Set(values.begin()->first, values.begin()->second);
  }
  if (!values.empty()) {
    // On failure no value has been touched yet.
    if (const long journaled = key.Set(kJournalValueName, EncodeJournal(values)); journaled != 0) {
      return journaled;
    }
  }
  bool allSet = true;
  for (const auto& [name, data] : values) {
    // Set stands before the && so that the remaining values are still tried after one fails.
    allSet = key.Set(name, data) == 0 && allSet;
  }
  // A value not set stays in the journal, for the next program that opens the key.
  if (allSet) {
    key.Delete(kJournalValueName);
  }
  return 0;
}

}  // namespace dravik
