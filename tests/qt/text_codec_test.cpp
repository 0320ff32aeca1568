#include "platform/qt/text_codec.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <Qt>

#include "platform/qt/key_mapping.h"
#include "ports/command_ids.h"

namespace dravik {
namespace {

struct CodePoint {
  char32_t character;
  unsigned char byte;
};

// The bytes where Windows-1252 and Latin-1 part ways, and the edges of the shared ranges.
const CodePoint kCodePage[] = {
    {U'A', 0x41},      {U'\x7f', 0x7f},   {U'\u20ac', 0x80}, {U'\u201a', 0x82},
    {U'\u0160', 0x8a}, {U'\u2122', 0x99}, {U'\u0178', 0x9f}, {U'\u00a0', 0xa0},
    {U'\u00e9', 0xe9}, {U'\u00ff', 0xff}, {U'\u0081', 0x81}, {U'\u009d', 0x9d},
};

TEST(TextCodec, EveryByteOfTheCodePageHasItsCharacter) {
  for (const CodePoint& point : kCodePage) {
    SCOPED_TRACE(static_cast<int>(point.byte));
    const std::string byte(1, static_cast<char>(point.byte));
    EXPECT_EQ(DecodeText(byte).toUcs4().front(), point.character);
    EXPECT_EQ(EncodeText(DecodeText(byte)), byte);
    EXPECT_EQ(static_cast<unsigned char>(EncodeChar(point.character)), point.byte);
  }
}

TEST(TextCodec, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) {
    all.push_back(static_cast<char>(byte));
  }
  EXPECT_EQ(EncodeText(DecodeText(all)), all);
}

// The names are read with Qt's codec and written with the program's table: the two must read
// every byte alike, so that what is read is written back as it was.
TEST(TextCodec, QtsCodecAndTheTableReadEveryByteAlike) {
  if (!QStringDecoder("windows-1252").isValid()) {
    GTEST_SKIP() << "this Qt has no Windows-1252 codec; the table is used";
  }
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const std::string one(1, static_cast<char>(byte));
    QStringDecoder qt("windows-1252");
    EXPECT_EQ(qt.decode(QByteArrayView(one.data(), 1)), DecodeWithTable(one));
    EXPECT_EQ(DecodeText(one), DecodeWithTable(one));
  }
}

TEST(TextCodec, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // The C1 controls that 1252 puts printable characters on; Greek; a character outside the
  // basic plane, which is one '?' and not two.
  EXPECT_EQ(EncodeText(QString::fromUtf8("a\u0080b")), "a?b");
  EXPECT_EQ(EncodeText(QString::fromUtf8("\u03a9mega")), "?mega");
  EXPECT_EQ(EncodeText(QString::fromUtf8("x\U0001F600y")), "x?y");
  EXPECT_EQ(EncodeChar(U'\u03a9'), '?');
  EXPECT_EQ(EncodeChar(U'\u20ac'), '\x80');
}

struct KeyCase {
  int qtKey;
  std::optional<int> virtualKey;
};

TEST(KeyMapping, OnlyTheArrowsF1F2F4AndEscapeHaveVirtualKeys) {
  const KeyCase cases[] = {
      {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},
      {Qt::Key_Down, VK_DOWN},       {Qt::Key_F1, VK_F1},         {Qt::Key_F2, VK_F2},
      {Qt::Key_F4, VK_F4},           {Qt::Key_F3, std::nullopt},  {Qt::Key_N, std::nullopt},
      {Qt::Key_Space, std::nullopt}, {Qt::Key_Escape, VK_ESCAPE},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.qtKey);
    EXPECT_EQ(VirtualKeyFor(c.qtKey), c.virtualKey);
  }
}

TEST(KeyMapping, TheTypedCharacterIsTheFirstOfTheKeysTextIn8Bits) {
  EXPECT_EQ(CharacterFor(QStringLiteral("n")), 'n');
  EXPECT_EQ(CharacterFor(QStringLiteral("?")), '?');
  EXPECT_EQ(CharacterFor(QStringLiteral("ab")), 'a');
  EXPECT_EQ(CharacterFor(QString::fromUtf8("\u00e9")), static_cast<signed char>(0xe9));
  EXPECT_EQ(CharacterFor(QString::fromUtf8("\u20ac")), static_cast<signed char>(0x80));
  EXPECT_EQ(CharacterFor(QString::fromUtf8("\u0436")), '?');
  EXPECT_EQ(CharacterFor(QString()), std::nullopt);
}

}  // namespace
}  // namespace dravik
