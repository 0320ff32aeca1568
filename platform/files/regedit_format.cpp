#include "platform/files/regedit_format.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/files/utf16_text.h"

namespace dravik {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kVersion5Header = "Windows Registry Editor Version 5.00";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeByteOrderMark = "\xFF\xFE";
constexpr std::string_view kBlanks = " \t";
constexpr char kHexDigits[] = "0123456789abcdef";
// The registry editor breaks a binary value once its line has reached this many
// characters, before the trailing backslash, so that no line passes 80 columns.
constexpr std::size_t kHexLineLimit = 77;
constexpr std::string_view kContinuationIndent = "  ";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualNames(text.substr(0, prefix.size()), prefix);
}

std::optional<int> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return std::nullopt;
}

// Version 5 exports are UTF-16LE; the rest of the reader works on 8-bit text.
std::string TextOf(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LeByteOrderMark)) {
    return Utf16LeToUtf8(bytes.substr(kUtf16LeByteOrderMark.size()));
  }
  return std::string(bytes);
}

bool IsHeader(std::string_view line) {
  return EqualNames(line, kHeader) || EqualNames(line, kVersion5Header);
}

bool IsOverBounds(const RegeditDocument& document) {
  return document.keys.size() > kMaxRegeditKeys || document.pathBytes > kMaxRegeditPathBytes;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
  }
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    if (end == std::string_view::npos) {
      break;
    }
    text.remove_prefix(end + 1);
  }
  return lines;
}

// "[path]" names the key that the values below it belong to. A header that cannot be read
// (no closing bracket, an empty level, a "[-path]" deletion) names no key, so that its
// values are dropped rather than added to the key above.
std::optional<std::size_t> ReadKeyHeader(std::string_view line, RegeditDocument& document) {
  if (!line.ends_with(']')) {
    return std::nullopt;
  }
  const std::string_view path = line.substr(1, line.size() - 2);
  if (path.starts_with('-') || !IsValidKeyPath(path)) {
    return std::nullopt;
  }
  const RegeditKey& key = AddKey(document, path);
  return static_cast<std::size_t>(&key - document.keys.data());
}

// Reads a quoted name with its \" and \\ escapes and removes it from the front of text.
std::optional<std::string> TakeQuotedName(std::string_view& text) {
  std::string name;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '"') {
      text.remove_prefix(i + 1);
      return name;
    }
    if (text[i] == '\\' && i + 1 < text.size()) {
      ++i;
    }
    name += text[i];
  }
  return std::nullopt;
}

std::optional<std::string> TakeValueName(std::string_view& text) {
  if (text.starts_with('@')) {
    text.remove_prefix(1);
    return std::string();
  }
  return TakeQuotedName(text);
}

// Comma-separated pairs of hex digits; one bad pair spoils the whole value.
std::optional<std::vector<std::uint8_t>> ReadHexBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  if (Trim(text).empty()) {
    return bytes;
  }
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view pair = Trim(text.substr(0, comma));
    if (pair.size() != 2) {
      return std::nullopt;
    }
    const std::optional<int> high = HexDigitValue(pair[0]);
    const std::optional<int> low = HexDigitValue(pair[1]);
    if (!high || !low) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<std::uint8_t>(*high * 16 + *low));
    if (comma == std::string_view::npos) {
      return bytes;
    }
    text.remove_prefix(comma + 1);
  }
}

// One whole value entry, its continuation lines already joined.
void ReadValue(std::string_view entry, RegeditKey& key) {
  std::optional<std::string> name = TakeValueName(entry);
  if (!name || !IsValidValueName(*name)) {
    return;
  }
  entry = Trim(entry);
  if (!entry.starts_with('=')) {
    return;
  }
  entry = Trim(entry.substr(1));
  // hex(3) is the binary type spelled out; every other type is not ours to read.
  for (std::string_view type : {std::string_view("hex:"), std::string_view("hex(3):")}) {
    if (StartsWithIgnoringCase(entry, type)) {
      if (auto bytes = ReadHexBytes(entry.substr(type.size()))) {
        PutValue(key, *name, *bytes);
      }
      return;
    }
  }
}

// A continued value goes on with a line of hex digits. Anything else (end of file, a blank
// line, a new key or value) means the value was cut short.
bool IsContinuation(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  return !trimmed.empty() && HexDigitValue(trimmed.front()).has_value();
}

void AppendQuotedName(std::string& out, std::string_view name) {
  out += '"';
  for (char c : name) {
    if (c == '"' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  out += '"';
}

void AppendValue(std::string& out, const RegeditValue& value) {
  const std::size_t lineStart = out.size();
  if (value.name.empty()) {
    out += '@';
  } else {
    AppendQuotedName(out, value.name);
  }
  out += "=hex:";
  std::size_t lineLength = out.size() - lineStart;
  for (std::size_t i = 0; i < value.data.size(); ++i) {
    out += kHexDigits[value.data[i] >> 4];
    out += kHexDigits[value.data[i] & 0x0f];
    if (i + 1 == value.data.size()) {
      break;
    }
    out += ',';
    lineLength += 3;
    if (lineLength >= kHexLineLimit) {
      out += "\\\n";
      out += kContinuationIndent;
      lineLength = kContinuationIndent.size();
    }
  }
  out += '\n';
}

}  // namespace

ParsedRegedit ReadRegedit(std::string_view bytes) {
  const std::string text = TextOf(bytes);
  ParsedRegedit parsed;
  RegeditDocument& document = parsed.document;
  bool recognised = false;
  bool blank = true;
  std::optional<std::size_t> currentKey;
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = Trim(lines[i]);
    blank = blank && line.empty();
    if (line.starts_with('[')) {
      currentKey = ReadKeyHeader(line, document);
      recognised = recognised || currentKey.has_value();
      if (IsOverBounds(document)) {
        return {RegeditReading::kTooLarge, {}};
      }
    } else if (line.starts_with('"') || line.starts_with('@')) {
      std::string entry(line);
      bool complete = true;
      while (complete && entry.ends_with('\\')) {
        entry.pop_back();
        complete = i + 1 < lines.size() && IsContinuation(lines[i + 1]);
        if (complete) {
          entry += Trim(lines[++i]);
        }
      }
      if (complete && currentKey) {
        ReadValue(entry, document.keys[*currentKey]);
      }
    } else {
      // Anything else (blank lines, comments, lines of no known form) is skipped.
      recognised = recognised || IsHeader(line);
    }
  }
  if (!recognised && !blank) {
    return {RegeditReading::kUnrecognised, {}};
  }
  return parsed;
}

std::string WriteRegedit(const RegeditDocument& document) {
  std::string out(kHeader);
  out += '\n';
  for (const RegeditKey& key : document.keys) {
    if (key.values.empty() && HasSubkeys(document, key)) {
      continue;
    }
    out += "\n[";
    out += key.path;
    out += "]\n";
    for (const RegeditValue& value : key.values) {
      AppendValue(out, value);
    }
  }
  out += '\n';
  return out;
}

}  // namespace dravik
