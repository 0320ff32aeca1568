/*
 * Reads a compiled gettext message catalogue from bytes in memory and answers lookups of its
 * translations. Catalogue::Read takes each string through MoData, which checks offsets against the
 * size of the data, and copies the messages into a map; a single malformed entry rejects the whole
 * catalogue. The header entry supplies the plural rule, which FindPlural later uses to pick among
 * a message's forms. Read and both lookups must agree on the form of a key: context, separator,
 * then English text.
 */
#include "shell/text/catalogue.h"

#include "shell/text/utf8.h"

namespace dravik {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::size_t kHeaderSize = 28;
// The byte gettext itself puts between context and text in a stored key, so a key built by Key
// matches the file's bytes.
constexpr char kContextSeparator = '\x04';
// Far more than the program has texts: a count beyond it is a damaged file.
constexpr std::uint32_t kMaxMessages = 65536;

// A view that doesn't own the bytes, so they must outlive it. ReadByteOrder has to succeed before
// At or String is used, since both read words in the order it found.
class MoData {
 public:
  explicit MoData(std::span<const std::uint8_t> data) : data_(data) {}

  bool ReadByteOrder() {
    if (data_.size() < kHeaderSize) {
      return false;
    }
    if (Word(0, false) == kMagic) {
      bigEndian_ = false;
      return true;
    }
    if (Word(0, true) == kMagic) {
      bigEndian_ = true;
      return true;
    }
    return false;
  }

  std::optional<std::uint32_t> At(std::size_t offset) const {
    // Subtracting after the first test keeps a huge offset from wrapping round: with 30 bytes,
    // offset 27 leaves 3 and is refused.
    if (offset > data_.size() || data_.size() - offset < 4) {
      return std::nullopt;
    }
    return Word(offset, bigEndian_);
  }

  // The string of a descriptor table's entry: its length, then its offset; the byte after it
  // must be the NUL that msgfmt writes.
  std::optional<std::string_view> String(std::size_t table, std::uint32_t index) const {
    const std::size_t entry = table + 8 * static_cast<std::size_t>(index);
    const auto length = At(entry);
    const auto offset = At(entry + 4);
    // The <= keeps room for the closing NUL: in 100 bytes, a string at offset 90 may have length
    // 9, its NUL at 99, but not 10.
    if (!length || !offset || *offset > data_.size() || data_.size() - *offset <= *length ||
        data_[*offset + *length] != 0) {
      return std::nullopt;
    }
    return std::string_view(reinterpret_cast<const char*>(data_.data()) + *offset, *length);
  }

 private:
  // Has no bounds check; callers make sure that four bytes are there. Bytes 01 00 00 00 give 1 in
  // little-endian order and 0x01000000 in big-endian.
  std::uint32_t Word(std::size_t offset, bool bigEndian) const {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::size_t at = offset + static_cast<std::size_t>(bigEndian ? i : 3 - i);
      value = (value << 8) | data_[at];
    }
    return value;
  }

  std::span<const std::uint8_t> data_;
  bool bigEndian_ = false;
};

// The result has at least one part, an empty one for empty text, which is why Find may call
// front() unchecked.
std::vector<std::string> SplitAtNul(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\0', start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) {
      return parts;
    }
    start = end + 1;
  }
}

// The value of one "Name: value" line of the header entry.
std::optional<std::string_view> HeaderField(std::string_view header, std::string_view name) {
  std::size_t start = 0;
  while (start < header.size()) {
    // The last line may lack a newline; min then ends it at the header's end.
    const std::size_t end = std::min(header.find('\n', start), header.size());
    const std::string_view line = header.substr(start, end - start);
    if (line.size() > name.size() && line.substr(0, name.size()) == name &&
        line[name.size()] == ':') {
      return line.substr(name.size() + 1);
    }
    start = end + 1;
  }
  return std::nullopt;
}

bool DeclaresUtf8(std::string_view header) {
  const auto type = HeaderField(header, "Content-Type");
  if (!type) {
    return true;  // no declaration: the build's catalogues are all UTF-8
  }
  const std::size_t at = type->find("charset=");
  if (at == std::string_view::npos) {
    return true;
  }
  std::string_view charset = type->substr(at + 8);
  charset = charset.substr(0, charset.find_first_of("; \t"));
  return charset == "UTF-8" || charset == "utf-8";
}

}  // namespace

std::optional<Catalogue> Catalogue::Read(std::span<const std::uint8_t> data) {
  MoData mo(data);
  if (!mo.ReadByteOrder()) {
    return std::nullopt;
  }
  const auto revision = mo.At(4);
  const auto count = mo.At(8);
  const auto originals = mo.At(12);
  const auto translations = mo.At(16);
  // Only revision 0 (and its compatible minor revisions) has the layout read here.
  if (!revision || (*revision >> 16) != 0 || !count || *count > kMaxMessages || !originals ||
      !translations) {
    return std::nullopt;
  }
  Catalogue catalogue;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto original = mo.String(*originals, i);
    const auto translation = mo.String(*translations, i);
    if (!original || !translation || !IsValidUtf8(*original) || !IsValidUtf8(*translation)) {
      return std::nullopt;
    }
    // The entry with the empty original is the catalogue's header, so it sets the plural rule and
    // isn't stored as a message.
    if (original->empty()) {
      if (!DeclaresUtf8(*translation)) {
        return std::nullopt;
      }
      if (const auto forms = HeaderField(*translation, "Plural-Forms")) {
        auto parsed = ParsePluralForms(*forms);
        if (!parsed) {
          return std::nullopt;
        }
        catalogue.plurals_ = std::move(*parsed);
      }
      continue;
    }
    // A plural message is keyed by its singular; the plural English text goes unused.
    const std::string_view key = original->substr(0, original->find('\0'));
    // emplace refuses a key already present, so a duplicate message fails the read.
    if (!catalogue.messages_.emplace(std::string(key), SplitAtNul(*translation)).second) {
      return std::nullopt;
    }
  }
  return catalogue;
}

std::string Catalogue::Key(std::string_view context, std::string_view english) {
  if (context.empty()) {
    return std::string(english);
  }
  std::string key;
  key.reserve(context.size() + 1 + english.size());
  key.append(context).push_back(kContextSeparator);
  key.append(english);
  return key;
}

const std::string* Catalogue::Find(std::string_view context, std::string_view english) const {
  const auto found = messages_.find(Key(context, english));
  // An empty translation counts as untranslated, the same as a missing message.
  if (found == messages_.end() || found->second.front().empty()) {
    return nullptr;
  }
  return &found->second.front();
}

const std::string* Catalogue::FindPlural(std::string_view context, std::string_view singular,
                                         std::uint64_t n) const {
  const auto found = messages_.find(Key(context, singular));
  if (found == messages_.end()) {
    return nullptr;
  }
  const std::uint64_t form = plurals_.rule.Evaluate(n);
  const auto& forms = found->second;
  // The rule's result must lie below the declared count and also below the number of forms this
  // message really has: form 1 of a message with one string gives null.
  if (form >= plurals_.count || form >= forms.size()) {
    return nullptr;
  }
  const std::string& chosen = forms[static_cast<std::size_t>(form)];
  return chosen.empty() ? nullptr : &chosen;
}

}  // namespace dravik
