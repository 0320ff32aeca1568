/*
 * Keeps registry keys as a flat list of full paths, and finds keys and values by walking it and
 * comparing names without regard to ASCII case. Nesting exists only in the paths. AddKey and
 * PutValue do not check the names they are given; the IsValid functions are there to be asked
 * first.
 */
#include "platform/registry/regedit_document.h"

#include <algorithm>

namespace dravik {

namespace {

char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HasLineBreakOrNul(std::string_view name) {
  // The length is given because the literal starts with a NUL, where a view made from the bare
  // literal would end.
  return name.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos;
}

// The path with its last level cut off; empty for a root.
std::string_view ParentPath(std::string_view path) {
  const std::size_t cut = path.rfind(kKeySeparator);
  return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

}  // namespace

bool EqualNames(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

bool IsValidValueName(std::string_view name) {
  return !HasLineBreakOrNul(name);
}

bool IsValidKeyName(std::string_view name) {
  return !name.empty() && name.find(kKeySeparator) == std::string_view::npos &&
         !HasLineBreakOrNul(name);
}

bool IsValidKeyPath(std::string_view path) {
  while (true) {
    const std::size_t cut = path.find(kKeySeparator);
    // With no separator left, substr takes the rest, so the last level is checked too. A leading,
    // trailing or doubled separator leaves an empty level, which is refused.
    if (!IsValidKeyName(path.substr(0, cut))) {
      return false;
    }
    if (cut == std::string_view::npos) {
      return true;
    }
    path.remove_prefix(cut + 1);
  }
}

RegeditKey* FindKey(RegeditDocument& document, std::string_view path) {
  auto found = std::ranges::find_if(
      document.keys, [&](const RegeditKey& key) { return EqualNames(key.path, path); });
  return found == document.keys.end() ? nullptr : &*found;
}

const RegeditKey* FindKey(const RegeditDocument& document, std::string_view path) {
  // The other overload changes nothing, so const is dropped for the search alone and is back on
  // the result.
  return FindKey(const_cast<RegeditDocument&>(document), path);
}

RegeditKey& AddKey(RegeditDocument& document, std::string_view path) {
  if (RegeditKey* existing = FindKey(document, path)) {
    return *existing;
  }
  // Parents go in first: a path of three levels in an empty document pushes the root, then the
  // second level, then the third.
  const std::string_view parent = ParentPath(path);
  if (!parent.empty()) {
    AddKey(document, parent);
  }
  document.keys.push_back(RegeditKey{std::string(path), {}});
  return document.keys.back();
}

bool HasSubkeys(const RegeditDocument& document, const RegeditKey& key) {
  return std::ranges::any_of(document.keys, [&](const RegeditKey& other) {
    // The separator must follow the prefix, or "Foobar" would count as a subkey of "Foo". The size
    // test comes first to keep the index in range.
    return other.path.size() > key.path.size() && other.path[key.path.size()] == kKeySeparator &&
           EqualNames(std::string_view(other.path).substr(0, key.path.size()), key.path);
  });
}

const RegeditValue* FindValue(const RegeditKey& key, std::string_view name) {
  auto found = std::ranges::find_if(
      key.values, [&](const RegeditValue& value) { return EqualNames(value.name, name); });
  return found == key.values.end() ? nullptr : &*found;
}

void PutValue(RegeditKey& key, std::string_view name, std::span<const std::uint8_t> data) {
  auto found = std::ranges::find_if(
      key.values, [&](const RegeditValue& value) { return EqualNames(value.name, name); });
  if (found != key.values.end()) {
    // The value keeps its place and the spelling of its name; only the data changes.
    found->data.assign(data.begin(), data.end());
  } else {
    key.values.push_back(RegeditValue{std::string(name), {data.begin(), data.end()}});
  }
}

}  // namespace dravik
