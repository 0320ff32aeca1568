#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// Value names as the registry compares them: letters of either case are the same.
struct RegistryNameLess {
  bool operator()(std::string_view a, std::string_view b) const;
  using is_transparent = void;
};

// The binary values that one save sets in a key, by name.
using ValueChanges = std::map<std::string, std::vector<std::uint8_t>, RegistryNameLess>;

// A save's values written first as one value of their key, which the registry sets whole or
// not at all. Once it stands, the save is done: the values are then set one by one and the
// journal deleted, and a save cut off on the way (a kill, a power cut) is finished by the next
// program that opens the key, which reads the key as the journal says meanwhile.
inline constexpr std::string_view kJournalValueName = "UnfinishedSave";

// The key a save sets its values in: each call a single write, which the registry makes
// whole or not at all. Set answers the system's error code, 0 when done.
class ValueWriter {
 public:
  virtual ~ValueWriter() = default;
  virtual long Set(std::string_view name, std::span<const std::uint8_t> data) = 0;
  virtual void Delete(std::string_view name) = 0;
};

// Makes the save: the journal, then each value, then the journal deleted (one value alone,
// with no cut-off save to finish, needs no journal). Answers 0 once the save is done, which
// it is from the moment the journal stands, or the error that kept it from standing.
// `unfinished`: a journal already stands in the key, and `values` take it in.
long CommitChanges(ValueWriter& key, const ValueChanges& values, bool unfinished);

// For each value: the length of its name (4 bytes, little-endian), the name, the length of
// its data (4 bytes, little-endian) and the data.
std::vector<std::uint8_t> EncodeJournal(const ValueChanges& values);
// None for bytes that are not a whole journal: such a value is no save of the program's.
std::optional<ValueChanges> DecodeJournal(std::span<const std::uint8_t> bytes);

}  // namespace dravik
