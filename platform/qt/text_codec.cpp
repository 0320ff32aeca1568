#include "platform/qt/text_codec.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace dravik {
namespace {

// 0x80..0x9f; the rest of the code page is Latin-1. Encoding needs this table (Qt's encoder
// puts its own substitute, not '?', for what the page lacks), and decoding falls back on it
// where Qt has no Windows-1252 (a build without ICU).
constexpr std::array<char16_t, 32> kHighControls{
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

char32_t DecodeByte(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xa0) {
    return kHighControls[byte - 0x80u];
  }
  return byte;
}

// The byte for a character, or none (-1).
int FindByte(char32_t character) {
  if (character < 0x80 || (character >= 0xa0 && character <= 0xff)) {
    return static_cast<int>(character);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == character) {
      return static_cast<int>(0x80 + i);
    }
  }
  return -1;
}

}  // namespace

QString DecodeText(std::string_view text) {
  // Plain ASCII, as the panes' texts on every tick, reads the same in every code page and
  // needs no codec made for it.
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  }
  // Qt's own codec reads the page as the table does, byte for byte (the tests check all 256).
  if (QStringDecoder decoder("windows-1252"); decoder.isValid()) {
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  }
  return DecodeWithTable(text);
}

QString DecodeWithTable(std::string_view text) {
  QString decoded;
  decoded.reserve(static_cast<qsizetype>(text.size()));
  for (char c : text) {
    decoded.append(QChar(static_cast<char16_t>(DecodeByte(static_cast<unsigned char>(c)))));
  }
  return decoded;
}

char EncodeChar(char32_t character) {
  const int byte = FindByte(character);
  return byte < 0 ? '?' : static_cast<char>(static_cast<unsigned char>(byte));
}

std::string EncodeText(const QString& text) {
  std::string encoded;
  for (char32_t character : text.toUcs4()) {
    encoded.push_back(EncodeChar(character));
  }
  return encoded;
}

}  // namespace dravik
