#include "shell/text/pseudo_language.h"

#include <array>

#include "shell/text/utf8.h"

namespace dravik {
namespace {

// Each ASCII letter's accented form, lower case then upper case; all are in the fonts that
// cover Latin text.
constexpr std::array<char32_t, 26> kLower{U'á', U'ƀ', U'ç', U'ð', U'é', U'ƒ', U'ĝ', U'ĥ', U'í',
                                          U'ĵ', U'ķ', U'ĺ', U'ɱ', U'ñ', U'ó', U'þ', U'ǫ', U'ŕ',
                                          U'š', U'ţ', U'ú', U'ṽ', U'ŵ', U'ẋ', U'ý', U'ž'};
constexpr std::array<char32_t, 26> kUpper{U'Å', U'Ɓ', U'Ç', U'Ð', U'É', U'Ƒ', U'Ĝ', U'Ĥ', U'Í',
                                          U'Ĵ', U'Ķ', U'Ĺ', U'Ṁ', U'Ñ', U'Ó', U'Þ', U'Ǫ', U'Ŕ',
                                          U'Š', U'Ţ', U'Ú', U'Ṽ', U'Ŵ', U'Ẋ', U'Ý', U'Ž'};

// Lengthened to at least 140 % of the English characters, as long translations run.
constexpr std::size_t kGrowthPercent = 40;

// The length of the placeholder at the start of text ("%d", "%1$s", "%%"), 0 if none.
std::size_t DirectiveLength(std::string_view text) {
  std::size_t i = 1;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    ++i;
  }
  if (i > 1 && i < text.size() && text[i] == '$') {
    ++i;
  }
  if (i < text.size() && std::string_view("diusc%").find(text[i]) != std::string_view::npos) {
    return i + 1;
  }
  return 0;
}

void AppendAccented(std::string& out, char c) {
  if (c >= 'a' && c <= 'z') {
    AppendUtf8(out, kLower[static_cast<std::size_t>(c - 'a')]);
  } else if (c >= 'A' && c <= 'Z') {
    AppendUtf8(out, kUpper[static_cast<std::size_t>(c - 'A')]);
  } else {
    out.push_back(c);
  }
}

std::string PseudoPart(std::string_view part) {
  if (part.empty()) {
    return {};
  }
  std::string out = "[";
  std::size_t i = 0;
  while (i < part.size()) {
    if (part[i] == '&' && i + 1 < part.size()) {
      out.append(part.substr(i, 2));  // the access letter stays the key that chooses it
      i += 2;
    } else if (const std::size_t length = part[i] == '%' ? DirectiveLength(part.substr(i)) : 0) {
      out.append(part.substr(i, length));
      i += length;
    } else {
      AppendAccented(out, part[i]);
      ++i;
    }
  }
  const std::size_t characters = CountCharacters(part);
  const std::size_t padding = (characters * kGrowthPercent + 99) / 100;
  out.push_back(' ');
  out.append(padding > 1 ? padding - 1 : 1, '!');
  out.push_back(']');
  return out;
}

}  // namespace

std::string PseudoTranslate(std::string_view english) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = english.find('\t', start);
    out += PseudoPart(english.substr(start, tab - start));
    if (tab == std::string_view::npos) {
      return out;
    }
    out.push_back('\t');
    start = tab + 1;
  }
}

}  // namespace dravik
