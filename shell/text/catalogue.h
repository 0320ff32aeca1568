#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/text/plural_rule.h"

namespace dravik {

// One language's translations, keyed by the English text (with its context, where one
// English text needs two translations). Read from gettext's compiled form (a .mo file, which
// msgfmt makes from the PO file at build time), checked strictly: the data is the program's
// own, but a catalogue that does not read whole is refused rather than half used.
class Catalogue {
 public:
  // Null when the data is not a whole, well-formed little- or big-endian catalogue in UTF-8
  // with a readable Plural-Forms rule (or none, which means English's rule).
  static std::optional<Catalogue> Read(std::span<const std::uint8_t> data);

  // The translation, or null when the catalogue has none (or an empty one).
  const std::string* Find(std::string_view context, std::string_view english) const;
  // The translation that fits n, for a message with a singular and a plural English text.
  const std::string* FindPlural(std::string_view context, std::string_view singular,
                                std::uint64_t n) const;

  std::size_t size() const { return messages_.size(); }

 private:
  Catalogue() = default;

  // gettext's key: the context and the text joined by an EOT byte, or the text alone.
  static std::string Key(std::string_view context, std::string_view english);

  std::unordered_map<std::string, std::vector<std::string>> messages_;
  PluralForms plurals_;
};

}  // namespace dravik
