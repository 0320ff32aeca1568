/*
 * Builds and searches the in-memory tree of keys and values, stored as flat lists with hash
 * indexes beside them. Lookups fold the name and go through an index to a position in the list, so
 * entries must not be reordered or erased without rebuilding it. New keys pass through
 * AddKeyWithin, which makes missing parents first and checks the memory estimate before each
 * level; PutValue does the same indexing for the values of one key.
 */
#include "platform/files/regedit_document.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace dravik {

namespace {

// Only ASCII letters change, whatever the locale; other bytes, such as those of UTF-8 letters,
// compare exactly.
char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HasLineBreakOrNul(std::string_view name) {
  // The length is given because the set begins with a NUL: without it the view would end there and
  // match nothing.
  return name.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos;
}

// The path with its last level cut off; empty for a root.
std::string_view ParentPath(std::string_view path) {
  const std::size_t cut = path.rfind(kKeySeparator);
  return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

// The spelling under which a name is indexed: names that compare equal fold alike.
std::string Folded(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
  return folded;
}

// The path is kept three times: as given, folded in the index, and folded as a parent.
std::size_t HeldBytesOfKey(std::string_view path) {
  // A path of 27 characters, such as "HKEY_LOCAL_MACHINE\Software", counts as 384 + 3 * 27 = 465
  // bytes.
  return kKeyHeldBytes + 3 * path.size();
}

void AppendKey(RegeditDocument& document, std::string_view path) {
  // The list's size before the push is the new key's position, so this must come before push_back.
  document.keyIndex.emplace(Folded(path), document.keys.size());
  if (const std::string_view parent = ParentPath(path); !parent.empty()) {
    document.parentPaths.insert(Folded(parent));
  }
  document.pathBytes += path.size();
  document.heldBytes += HeldBytesOfKey(path);
  document.keys.push_back(RegeditKey{std::string(path), {}, {}});
}

}  // namespace

bool EqualNames(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

bool IsValidValueName(std::string_view name) {
  return !HasLineBreakOrNul(name);
}

bool IsValidKeyName(std::string_view name) {
  return !name.empty() && name.find(kKeySeparator) == std::string_view::npos &&
         !HasLineBreakOrNul(name);
}

bool IsValidKeyPath(std::string_view path) {
  // The count starts at the root, so 513 names pass and a 514th fails. A leading, trailing or
  // doubled backslash gives an empty name, which is refused.
  for (std::size_t depth = 0; depth <= kMaxKeyDepth; ++depth) {
    const std::size_t cut = path.find(kKeySeparator);
    if (!IsValidKeyName(path.substr(0, cut))) {
      return false;
    }
    if (cut == std::string_view::npos) {
      return true;
    }
    path.remove_prefix(cut + 1);
  }
  return false;
}

RegeditKey* FindKey(RegeditDocument& document, std::string_view path) {
  const auto found = document.keyIndex.find(Folded(path));
  return found == document.keyIndex.end() ? nullptr : &document.keys[found->second];
}

const RegeditKey* FindKey(const RegeditDocument& document, std::string_view path) {
  // The cast is sound because the other overload only looks up, and the result is const again.
  return FindKey(const_cast<RegeditDocument&>(document), path);
}

RegeditKey& AddKey(RegeditDocument& document, std::string_view path) {
  // With the largest possible limit no level is refused, so the pointer is not null.
  return *AddKeyWithin(document, path, std::numeric_limits<std::size_t>::max());
}

RegeditKey* AddKeyWithin(RegeditDocument& document, std::string_view path, std::size_t limit) {
  if (RegeditKey* existing = FindKey(document, path)) {
    return existing;
  }
  // The missing levels from the bottom up, then made from the top down, so that every
  // parent comes before its children.
  std::vector<std::string_view> missing{path};
  // The climb can stop at the first ancestor found, since a key is only added after its own
  // parents.
  for (std::string_view parent = ParentPath(path); !parent.empty() && !FindKey(document, parent);
       parent = ParentPath(parent)) {
    missing.push_back(parent);
  }
  for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
    // The first test keeps the subtraction from wrapping below zero. With a limit of 1000 and 600
    // held, a key of 465 is refused, as 600 is more than 535.
    if (HeldBytesOfKey(*level) > limit || document.heldBytes > limit - HeldBytesOfKey(*level)) {
      return nullptr;
    }
    AppendKey(document, *level);
  }
  // The requested path was first in the missing list and so is appended last.
  return &document.keys.back();
}

// Counted from the lists because PutValue sees only its key and leaves the document's heldBytes
// unchanged.
std::size_t HeldBytesOf(const RegeditDocument& document) {
  std::size_t held = 0;
  for (const RegeditKey& key : document.keys) {
    held += HeldBytesOfKey(key.path);
    for (const RegeditValue& value : key.values) {
      held += HeldBytesOfValue(value.name, value.data.size());
    }
  }
  return held;
}

bool HasSubkeys(const RegeditDocument& document, const RegeditKey& key) {
  return document.parentPaths.contains(Folded(key.path));
}

const RegeditValue* FindValue(const RegeditKey& key, std::string_view name) {
  const auto found = key.valueIndex.find(Folded(name));
  return found == key.valueIndex.end() ? nullptr : &key.values[found->second];
}

void PutValue(RegeditKey& key, std::string_view name, std::span<const std::uint8_t> data) {
  // An existing entry is left as it is by emplace, so place gives the value's position whether it
  // is old or new.
  const auto [place, added] = key.valueIndex.emplace(Folded(name), key.values.size());
  if (added) {
    key.values.push_back(RegeditValue{std::string(name), {data.begin(), data.end()}});
  } else {
    key.values[place->second].data.assign(data.begin(), data.end());
  }
}

}  // namespace dravik
