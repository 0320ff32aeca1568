#include "platform/files/regedit_format.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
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

bool IsHeader(std::string_view line) {
  return EqualNames(line, kHeader) || EqualNames(line, kVersion5Header);
}

bool IsOverBounds(const RegeditDocument& document, std::size_t heldLimit) {
  return document.keys.size() > kMaxRegeditKeys || document.pathBytes > kMaxRegeditPathBytes ||
         document.heldBytes > heldLimit;
}

// The lines of the text one at a time, without their line ends, so that a file of many short
// lines costs nothing for each.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : rest_(text) {
    if (rest_.starts_with(kByteOrderMark)) {
      rest_.remove_prefix(kByteOrderMark.size());
    }
  }
  bool AtEnd() const { return done_; }
  std::string_view Peek() const { return Cut().first; }
  std::string_view Next() {
    const auto [line, next] = Cut();
    if (next == std::string_view::npos) {
      done_ = true;
    } else {
      rest_.remove_prefix(next);
      done_ = rest_.empty();
    }
    return line;
  }

 private:
  std::pair<std::string_view, std::size_t> Cut() const {
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    return {line, end == std::string_view::npos ? end : end + 1};
  }

  std::string_view rest_;
  bool done_ = rest_.empty();
};

// "[path]" names the key that the values below it belong to. A header that cannot be read
// (no closing bracket, an empty level, a "[-path]" deletion) names no key, so that its
// values are dropped rather than added to the key above. None too, with overLimit set, when
// the key would take the document past its limit.
std::optional<std::size_t> ReadKeyHeader(std::string_view line, RegeditDocument& document,
                                         std::size_t heldLimit, bool& overLimit) {
  if (!line.ends_with(']')) {
    return std::nullopt;
  }
  const std::string_view path = line.substr(1, line.size() - 2);
  if (path.starts_with('-') || !IsValidKeyPath(path)) {
    return std::nullopt;
  }
  const RegeditKey* key = AddKeyWithin(document, path, heldLimit);
  if (key == nullptr) {
    overLimit = true;
    return std::nullopt;
  }
  return static_cast<std::size_t>(key - document.keys.data());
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

// One whole value entry, its continuation lines already joined; false when it is left out.
bool ReadValue(std::string_view entry, RegeditKey& key, std::size_t& heldBytes) {
  std::optional<std::string> name = TakeValueName(entry);
  if (!name || !IsValidValueName(*name)) {
    return false;
  }
  entry = Trim(entry);
  if (!entry.starts_with('=')) {
    return false;
  }
  entry = Trim(entry.substr(1));
  // hex(3) is the binary type spelled out; every other type is not ours to read.
  for (std::string_view type : {std::string_view("hex:"), std::string_view("hex(3):")}) {
    if (StartsWithIgnoringCase(entry, type)) {
      auto bytes = ReadHexBytes(entry.substr(type.size()));
      if (!bytes) {
        return false;
      }
      heldBytes += HeldBytesOfValue(*name, bytes->size());
      PutValue(key, *name, *bytes);
      return true;
    }
  }
  return false;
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

void AppendValue(std::string& out, const RegeditValue& value, RegeditLayout layout) {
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
    if (layout == RegeditLayout::kWrapped && lineLength >= kHexLineLimit) {
      out += "\\\n";
      out += kContinuationIndent;
      lineLength = kContinuationIndent.size();
    }
  }
  out += '\n';
}

}  // namespace

std::size_t HeldBytesLimit(std::size_t fileBytes) {
  return std::max(kHeldBytesFloor, kHeldBytesPerFileByte * fileBytes);
}

ParsedRegedit ReadRegedit(std::string_view bytes) {
  // Version 5 exports are UTF-16LE; the rest of the reader works on 8-bit text.
  std::string decoded;
  std::string_view text = bytes;
  if (bytes.starts_with(kUtf16LeByteOrderMark)) {
    decoded = Utf16LeToUtf8(bytes.substr(kUtf16LeByteOrderMark.size()));
    text = decoded;
  }
  const std::size_t heldLimit = HeldBytesLimit(bytes.size());
  ParsedRegedit parsed;
  RegeditDocument& document = parsed.document;
  bool recognised = false;
  bool blank = true;
  std::optional<std::size_t> currentKey;
  LineReader lines(text);
  while (!lines.AtEnd()) {
    const std::string_view line = Trim(lines.Next());
    blank = blank && line.empty();
    bool read = true;
    if (line.starts_with('[')) {
      bool overLimit = false;
      currentKey = ReadKeyHeader(line, document, heldLimit, overLimit);
      recognised = recognised || currentKey.has_value();
      read = currentKey.has_value();
      if (overLimit || IsOverBounds(document, heldLimit)) {
        return {RegeditReading::kTooLarge, {}, false};
      }
    } else if (line.starts_with('"') || line.starts_with('@')) {
      std::string entry(line);
      bool complete = true;
      while (complete && entry.ends_with('\\')) {
        entry.pop_back();
        complete = !lines.AtEnd() && IsContinuation(lines.Peek());
        if (complete) {
          entry += Trim(lines.Next());
        }
      }
      read = complete && currentKey &&
             ReadValue(entry, document.keys[*currentKey], document.heldBytes);
      if (IsOverBounds(document, heldLimit)) {
        return {RegeditReading::kTooLarge, {}, false};
      }
    } else {
      // Blank lines, comments and the header lose nothing; a line of no known form does.
      const bool header = IsHeader(line);
      recognised = recognised || header;
      read = line.empty() || line.starts_with(';') || header;
    }
    parsed.leftSomethingOut = parsed.leftSomethingOut || !read;
  }
  if (!recognised && !blank) {
    return {RegeditReading::kUnrecognised, {}, false};
  }
  return parsed;
}

std::string WriteRegedit(const RegeditDocument& document, RegeditLayout layout) {
  const bool wrapped = layout == RegeditLayout::kWrapped;
  std::string out(kHeader);
  out += '\n';
  for (const RegeditKey& key : document.keys) {
    if (key.values.empty() && HasSubkeys(document, key)) {
      continue;
    }
    out += wrapped ? "\n[" : "[";
    out += key.path;
    out += "]\n";
    for (const RegeditValue& value : key.values) {
      AppendValue(out, value, layout);
    }
  }
  if (wrapped) {
    out += '\n';
  }
  return out;
}

}  // namespace dravik
