// Names in any script: the characters a player sees, and the nearest the 8-bit records come
// to them.
#include <gtest/gtest.h>

#include <string>

#include "shell/text/utf8.h"
#include "shell/text/windows_1252.h"

namespace dravik {
namespace {

// The two strings use different encodings: a single visible character may take many bytes in the
// name but takes one byte in the closest form.
struct NameCase {
  const char* name;  // UTF-8
  std::size_t visible;
  const char* closest;  // Windows-1252
};

// A character with no near equivalent becomes one '?' for each visible character, not for each
// code point, so a flag made of two code points gives a single '?'. Marks that Windows-1252 cannot
// hold are dropped, as in "en", but e followed by U+0308 is combined into the one byte 0xEB.
TEST(VisibleCharacters, AreCountedAsDrawnAndKeepTheirNearestEightBitForm) {
  const NameCase cases[] = {
      {"\xc5\x81ukasz", 6, "Lukasz"},                                 // Łukasz
      {"\xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7", 5, "?????"},       // Ελένη
      {"\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d", 3, "???"},             // 李小龍
      {"\xd9\x85\xd8\xad\xd9\x85\xd8\xaf", 4, "????"},                // محمد
      {"\xe0\xa4\xa6\xe0\xa5\x87\xe0\xa4\xb5\xe0\xa5\x80", 2, "??"},  // देवी
      {"Zo\xc3\xab", 3, "Zo\xeb"},                                    // Zoë
      {"Zoe\xcc\x88", 3, "Zo\xeb"},                                   // e and U+0308
      {"\xc5\x90rs", 3, "Ors"},                                       // Őrs
      {"\xe1\xbb\x87n", 2, "en"},                                     // ện
      {"\xe2\x82\xac \xc5\xa0", 3, "\x80 \x8a"},                      // € Š
      {"\xf0\x9f\x87\xb5\xf0\x9f\x87\xb1!", 2, "?!"},                 // a flag
      {"\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb", 1, "?"},       // joined emoji
      {"", 0, ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CountVisibleCharacters(c.name), c.visible);
    EXPECT_EQ(ClosestWindows1252(c.name), c.closest);
    // The list must have as many elements as the count says.
    EXPECT_EQ(VisibleCharacters(c.name).size(), c.visible);
  }
}

TEST(VisibleCharacters, ACutNeverSplitsACharacterFromItsMarks) {
  const std::string devi = "\xe0\xa4\xa6\xe0\xa5\x87\xe0\xa4\xb5\xe0\xa5\x80";  // दे वी
  // The first visible character is a consonant and its vowel sign, two code points in six bytes. A
  // cut after one code point would lose the sign.
  EXPECT_EQ(FirstVisibleCharacters(devi, 1), "\xe0\xa4\xa6\xe0\xa5\x87");
  EXPECT_EQ(FirstVisibleCharacters(devi, 2), devi);
  // Asking for more characters than there are returns the whole text.
  EXPECT_EQ(FirstVisibleCharacters(devi, 5), devi);
  EXPECT_EQ(FirstVisibleCharacters("Zoe\xcc\x88y", 3), "Zoe\xcc\x88");
}

TEST(Windows1252, EveryByteReadsAsItsCharacterAndBackUnchanged) {
  std::string all;
  // The counter is an int so that it can reach 256 and end the loop.
  for (int byte = 1; byte < 256; ++byte) {
    all.push_back(static_cast<char>(byte));
  }
  const std::string utf8 = Windows1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  // The byte 0x81 has no character in Windows-1252 and becomes the control code U+0081. That keeps
  // it distinct, so the way back below can restore it.
  EXPECT_EQ(Windows1252ToUtf8("\x80\x81\x9f"), "\xe2\x82\xac\xc2\x81\xc5\xb8");
  EXPECT_EQ(ClosestWindows1252(utf8), all);
}

}  // namespace
}  // namespace dravik
