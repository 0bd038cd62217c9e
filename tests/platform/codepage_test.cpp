/*
 * Checks the conversions between UTF-8 and Windows-1251 and the UTF-8 helpers that go with them.
 * Expected values are mostly literal bytes, so an error made the same way in both directions still
 * shows. The strict validity check matters beyond its own test, because the decoding of file text
 * depends on it to choose between the two encodings.
 */
#include <gtest/gtest.h>

#include "platform/codepage.h"

using namespace platform;

TEST(Codepage, RussianTextAndPunctuationConvertBothWays) {
  struct Case {
    const char* utf8;
    const char* cp1251;
  };
  const Case cases[] = {
      {"Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
      {"Ёлка ёж", "\xA8\xEB\xEA\xE0 \xB8\xE6"},
      {"№ 5 — «Март» €", "\xB9 5 \x97 \xAB\xCC\xE0\xF0\xF2\xBB \x88"},
      {"Ґ ґ Ї ї Є є І і Ў ў", "\xA5 \xB4 \xAF \xBF \xAA \xBA \xB2 \xB3 \xA1 \xA2"},
      {"a\x01" "b\x04" "c\r\n", "a\x01" "b\x04" "c\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
    EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
  }
}

// Windows-1251 assigns no character to byte 0x98, yet that byte too must become one valid
// character and come back unchanged. The zero byte at the front means that lengths must be used,
// not terminators.
TEST(Codepage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Cp1251ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(Utf8ToCp1251(utf8), all);
  EXPECT_EQ(Utf8CharCount(utf8), 256u);
}

TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1251("x漢字y"), "x??y");
  EXPECT_EQ(Utf8ToCp1251("ä"), "?");  // Latin-1 letters are not in Windows-1251
  // The literal is split because the letter b would otherwise be read as another digit of the hex
  // escape.
  EXPECT_EQ(Utf8ToCp1251("a\xFF" "b"), "a?b");  // malformed UTF-8
  EXPECT_EQ(Utf8ToCp1251("\xF0\x9F\x98\x80"), "?");  // one character, one mark
}

TEST(Codepage, ValidUtf8IsStrict) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("Юпитер ♃"));
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
  EXPECT_FALSE(IsValidUtf8("\xD0"));          // cut sequence
  EXPECT_FALSE(IsValidUtf8("\xCF\xF0\xE8"));  // Windows-1251 "При"
}

TEST(Codepage, FileTextIsUtf8WhenValidElseWindows1251) {
  EXPECT_EQ(DecodeFileText("Москва"), "Москва");
  // CC announces a two-byte character but EE cannot continue it, so the text is taken as
  // Windows-1251.
  EXPECT_EQ(DecodeFileText("\xCC\xEE\xF1\xEA\xE2\xE0"), "Москва");
  EXPECT_EQ(DecodeFileText("\xEF\xBB\xBF[Section]"), "[Section]");
  EXPECT_EQ(DecodeFileText(""), "");
}

TEST(Codepage, PrefixKeepsWholeCharacters) {
  EXPECT_EQ(Utf8Prefix("Марс", 2), "Ма");
  EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
  EXPECT_EQ(Utf8Prefix("a\xFF" "bc", 2), "a\xFF");  // a malformed byte is one character
  EXPECT_EQ(Utf8CharCount("Марс ♂"), 6u);
}
