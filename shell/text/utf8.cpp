#include "shell/text/utf8.h"

namespace dravik {

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xe0) == 0xc0) {
      length = 2, value = lead & 0x1fu, smallest = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
      length = 3, value = lead & 0x0fu, smallest = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
      length = 4, value = lead & 0x07u, smallest = 0x10000;
    } else {
      return false;
    }
    if (text.size() - i < length) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) {
        return false;
      }
      value = (value << 6) | (next & 0x3fu);
    }
    if (value < smallest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) {
      return false;
    }
    i += length;
  }
  return true;
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) {
      ++count;
    }
  }
  return count;
}

void AppendUtf8(std::string& text, char32_t c) {
  const auto byte = [](char32_t value) {
    return static_cast<char>(static_cast<unsigned char>(value));
  };
  if (c < 0x80) {
    text.push_back(byte(c));
  } else if (c < 0x800) {
    text.push_back(byte(0xc0 | (c >> 6)));
    text.push_back(byte(0x80 | (c & 0x3f)));
  } else if (c < 0x10000) {
    text.push_back(byte(0xe0 | (c >> 12)));
    text.push_back(byte(0x80 | ((c >> 6) & 0x3f)));
    text.push_back(byte(0x80 | (c & 0x3f)));
  } else {
    text.push_back(byte(0xf0 | (c >> 18)));
    text.push_back(byte(0x80 | ((c >> 12) & 0x3f)));
    text.push_back(byte(0x80 | ((c >> 6) & 0x3f)));
    text.push_back(byte(0x80 | (c & 0x3f)));
  }
}

}  // namespace dravik
