#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dravik {

// Where each name sits in a list, by its case-folded spelling, so that a file of many keys
// or values is read in linear time.
using NameIndex = std::unordered_map<std::string, std::size_t>;

// One binary value of a key. The name keeps the spelling it was first given.
struct RegeditValue {
  std::string name;  // empty for the key's default value
  std::vector<std::uint8_t> data;

  bool operator==(const RegeditValue&) const = default;
};

// One key, named by its full path from the root, e.g. "HKEY_LOCAL_MACHINE\Software".
struct RegeditKey {
  std::string path;
  std::vector<RegeditValue> values;  // in the order read or made
  NameIndex valueIndex;              // kept by PutValue

  bool operator==(const RegeditKey&) const = default;
};

// Every key of the settings file, in the order read or made, each parent before its children.
// Keys and values are added through AddKey and PutValue, which keep the indexes.
struct RegeditDocument {
  std::vector<RegeditKey> keys;
  NameIndex keyIndex;
  std::unordered_set<std::string> parentPaths;  // folded path of every key with a key below it
  std::size_t pathBytes = 0;  // the length of all paths, to bound what a file can cost
  std::size_t heldBytes = 0;  // about what the keys and values take in memory, indexes and all
};

// What one more key or value takes in memory at most, its names counted apart: the records,
// the index entries, and the room a growing list keeps free.
inline constexpr std::size_t kKeyHeldBytes = 384;
inline constexpr std::size_t kValueHeldBytes = 320;

inline std::size_t HeldBytesOfValue(std::string_view name, std::size_t dataSize) {
  return kValueHeldBytes + 2 * name.size() + dataSize;
}

// As deep as the platform's registry lets a key lie below its root.
inline constexpr std::size_t kMaxKeyDepth = 512;

inline constexpr char kKeySeparator = '\\';

// Names compare without regard to ASCII case, as the platform's registry compares them.
bool EqualNames(std::string_view a, std::string_view b);

// A name that fits on one line of the file: no NUL, CR or LF. A key name is also not empty
// and holds no backslash, which separates the levels of a path.
bool IsValidValueName(std::string_view name);
bool IsValidKeyName(std::string_view name);

// A full path: a root name and at most kMaxKeyDepth names below it, each a valid key name.
bool IsValidKeyPath(std::string_view path);

RegeditKey* FindKey(RegeditDocument& document, std::string_view path);
const RegeditKey* FindKey(const RegeditDocument& document, std::string_view path);

// What reading the document back from its file would hold (heldBytes, counted afresh).
std::size_t HeldBytesOf(const RegeditDocument& document);

// The key at a valid path, made when missing, its missing parents made first. The
// reference holds until the next key is added.
RegeditKey& AddKey(RegeditDocument& document, std::string_view path);
// The same, unless making the missing levels would take heldBytes past the limit: then none,
// and only the levels that fitted are made. Checked before each level, so that one deep key
// of long names can never take more than the limit.
RegeditKey* AddKeyWithin(RegeditDocument& document, std::string_view path, std::size_t limit);

// True when some other key of the document lies below this one.
bool HasSubkeys(const RegeditDocument& document, const RegeditKey& key);

const RegeditValue* FindValue(const RegeditKey& key, std::string_view name);

// Replaces the value's bytes, keeping its place and spelling, or adds it at the end.
void PutValue(RegeditKey& key, std::string_view name, std::span<const std::uint8_t> data);

}  // namespace dravik
