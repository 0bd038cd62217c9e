/*
 * Pins the exact results of the number formatters, the parsers, the word and string helpers, the
 * clock conversions and the angle, position and period texts. Many of the tests walk a local table
 * of inputs and expected results and stream the input into the failure message, so a failing row
 * can be told from its neighbours. Parsers report through reference arguments, which the tests
 * preset with marker values to show whether a call wrote them. The tests share no changing state:
 * only the constant glyph settings are common, so they can run in any order.
 */
#include "foundation/text_toolbox.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/glyphs.h"
#include "foundation/missing_value.h"

using namespace foundation;

namespace {

// A const object with no initializer compiles only if its type sets its own members, so
// GlyphSettings has to keep doing that.
const GlyphSettings kGlyphs;
// Takes the expected glyph from the same settings that LongitudeToText receives, so a changed
// glyph table does not break the rows. The index is unchecked; callers here pass 1 to 12, where 1
// covers 0° to 30°.
std::string Sign(int s) { return GlyphText(kGlyphs.SignGlyph[s]); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Number formats

TEST(TextToolboxFormats, FixedRoundsHalvesAwayFromZero) {
  struct Case {
    double x;
    int width, decimals;
    const char* text;
  };
  // Rounding works on the stored binary value: 0.125 is exact and goes up, 1.005 is stored
  // slightly low and goes down. Width is a minimum: "1234.500" has 8 characters, so a width of 10
  // adds two blanks. MissingValue gets no special text and prints as a plain number.
  const Case cases[] = {
      {1.5, 0, 2, "1.50"},
      {0.125, 0, 2, "0.13"},      // an exact half
      {-0.125, 0, 2, "-0.13"},
      {2.5, 0, 0, "3"},
      {1.005, 0, 2, "1.00"},      // 1.00499999999999989...
      {9.999, 0, 2, "10.00"},
      {-0.001, 0, 2, "0.00"},     // no "-0.00"
      {0, 0, 2, "0.00"},
      {1234.5, 10, 3, "  1234.500"},
      {1234.5, 2, 3, "1234.500"}, // wider than Width: not cut
      {1e20, 0, 1, "100000000000000000000.0"},
      {0.000123, 0, 5, "0.00012"},
      {MissingValue, 0, 2, "10000000000.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.x, c.width, c.decimals), c.text) << c.x;
  // Without the optional arguments there are two decimals and no padding.
  EXPECT_EQ(FormatFixed(3.14159), "3.14");
}

TEST(TextToolboxFormats, GeneralHasFifteenDigits) {
  struct Case {
    double x;
    const char* text;
  };
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and
  // prints as 0.3. A 15-digit whole number stays plain, while 1e15 needs a sixteenth digit and
  // switches to exponent form, which has no plus sign and no padding.
  const Case cases[] = {
      {0, "0"},
      {1.5, "1.5"},
      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {100, "100"},
      {123456789012345, "123456789012345"},
      {1e15, "1E15"},
      {0.00001, "0.00001"},
      {1.5e-7, "1.5E-7"},
      {-1.25e20, "-1.25E20"},
      {MissingValue, "10000000000"},
      {0.9999999999999999, "1"},  // rounds up to a carry
  };
  for (const Case& c : cases) EXPECT_EQ(FormatGeneral(c.x), c.text) << c.x;
}

TEST(TextToolboxFormats, ScientificHasFourteenDecimalsAndThreeExponentDigits) {
  struct Case {
    double x;
    const char* text;
  };
  // One digit before the point and 14 after it make 15 significant digits. The exponent keeps its
  // sign and three digits even for 0.
  const Case cases[] = {
      {0, "0.00000000000000E+000"},
      {1500, "1.50000000000000E+003"},
      {-0.00025, "-2.50000000000000E-004"},
      {1.0 / 3, "3.33333333333333E-001"},
      {2.0 / 3, "6.66666666666667E-001"},
      {9.999999999999999, "1.00000000000000E+001"},  // the carry moves the exponent
      {1.5e-300, "1.50000000000000E-300"},
      {-1e100, "-1.00000000000000E+100"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatScientific(c.x), c.text) << c.x;
}

TEST(TextToolboxFormats, RealToTextChoosesDecimalsBySize) {
  struct Case {
    double x;
    const char* text;
    const char* fmt;
  };
  // The magnitude picks the decimals, not the sign. For RealToTextFmt, 12.5 gets two, -3 gets four
  // like 0.5, and 0.05 gets five.
  const Case cases[] = {
      {0, "0.0", "0.00000"},
      {1234.5, "1234.50000", "1234.50"},
      {0.00001, "0.0000100000", "0.00001"},
      {0.5, "0.500000", "0.5000"},
      {12.5, "12.50000", "12.50"},
      {-3, "-3.00000", "-3.0000"},
      {0.05, "0.050000", "0.05000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealToText(c.x), c.text) << c.x;
    EXPECT_EQ(RealToTextFmt(c.x), c.fmt) << c.x;
  }
  // Width and decimals come before the value here, the reverse of FormatFixed. "-1.500" has 6
  // characters, so two blanks fill the width of 8.
  EXPECT_EQ(RealToStrFixed(8, 3, -1.5), "  -1.500");
}

// ---------------------------------------------------------------------------------------------
// Parsing

TEST(TextToolboxParsing, IntegersReportTheFirstBadCharacter) {
  struct Case {
    const char* text;
    bool ok;
    // Holds the parsed value when ok is true, otherwise the 1-based position where parsing
    // stopped.
    int32_t n;
  };
  // A text that ends too early reports one past its end: "" gives 1 and "-" gives 2. Overflow is
  // reported at the digit that causes it, so 2147483648 fails at 10. Trailing blanks are accepted,
  // but in "1 2" the blank itself is the bad character.
  const Case cases[] = {
      {"12", true, 12},        {"12  ", true, 12},      {" -7", true, -7},
      {"$FF", true, 255},      {"-2147483648", true, INT32_MIN},
      {"12x", false, 3},       {"", false, 1},          {"-", false, 2},
      {"1 2", false, 2},       {"2147483648", false, 10},
  };
  for (const Case& c : cases) {
    // No row expects -99, so a call that leaves n unwritten fails the comparison.
    int32_t n = -99;
    EXPECT_EQ(ShortToInt(c.text, n), c.ok) << c.text;
    EXPECT_EQ(n, c.n) << c.text;
  }
}

TEST(TextToolboxParsing, RealsTakeEitherDecimalPoint) {
  struct Case {
    const char* text;
    bool ok;
    double x;
  };
  // Comma and point both serve as the decimal sign, but only once: "1,5,3" stops at the second
  // comma, character 4. As with integers, x carries the error position on failure, so "1e" gives
  // 3.
  const Case cases[] = {
      {"1,5", true, 1.5},   {"1.5 ", true, 1.5}, {"-2.5E3", true, -2500}, {".5", true, 0.5},
      {"1.5x", false, 4},   {"abc", false, 1},   {"1,5,3", false, 4},     {"1e", false, 3},
      {"", false, 1},
  };
  for (const Case& c : cases) {
    double x = -99;
    EXPECT_EQ(ShortToReal(c.text, x), c.ok) << c.text;
    EXPECT_EQ(x, c.x) << c.text;
    double y = -99;
    EXPECT_EQ(TextToReal(c.text, y), c.ok) << c.text;
    EXPECT_EQ(y, c.x) << c.text;
  }
  // Unlike the two parsers above, a failure stores the given default instead of a position. x
  // still holds 2.5 when "1,234.5" is rejected for its second separator, so the 7 must have been
  // written by that call.
  double x = 0;
  EXPECT_TRUE(TextToRealDef("2,5", x, 7));
  EXPECT_EQ(x, 2.5);
  EXPECT_TRUE(TextToRealDef("2.5", x, 7));
  EXPECT_EQ(x, 2.5);
  EXPECT_FALSE(TextToRealDef("1,234.5", x, 7));
  EXPECT_EQ(x, 7);
  EXPECT_FALSE(TextToRealDef("x", x, -1));
  EXPECT_EQ(x, -1);
}

TEST(TextToolboxParsing, ColoursByNumberOrName) {
  // Red sits in the lowest byte, so red is 0x0000FF. Case and blanks are ignored, even blanks
  // inside a name; digits are taken as the value itself, and an unknown name returns the second
  // argument.
  EXPECT_EQ(ColorByName("red", 5), 0x0000FF);
  EXPECT_EQ(ColorByName(" Li me ", 5), 0x00FF00);
  EXPECT_EQ(ColorByName("FUCHSIA", 5), 0xFF00FF);
  EXPECT_EQ(ColorByName("255", 5), 255);
  EXPECT_EQ(ColorByName("pink", 5), 5);
}

TEST(TextToolboxParsing, DateAndPlace) {
  int32_t day = 0, month = 0, year = 0;
  double time = 0, lat = 0, lon = 0;
  // The digits after the colon become hundredths, so 9:30 is 9.30 and not 9.5. West turns the
  // longitude negative. ASSERT stops the test here because the checks below mean nothing if
  // parsing failed.
  ASSERT_TRUE(ParseDatePlace("15.3.2004.9:30 (40.4251N, 74.0023W)", day, month, year, time, lat, lon));
  EXPECT_EQ(day, 15);
  EXPECT_EQ(month, 3);
  EXPECT_EQ(year, 2004);
  EXPECT_DOUBLE_EQ(time, 9.30);
  EXPECT_DOUBLE_EQ(lat, 40.4251);
  EXPECT_DOUBLE_EQ(lon, -74.0023);

  // The variables still hold the values from the first text, so this also shows that a missing
  // time is set to 12.0 and a missing place to 0, 0.
  ASSERT_TRUE(ParseDatePlace("1.2.2000", day, month, year, time, lat, lon));
  EXPECT_EQ(year, 2000);
  EXPECT_EQ(time, 12.0);
  EXPECT_EQ(lat, 0);
  EXPECT_EQ(lon, 0);

  ASSERT_TRUE(ParseDatePlace("1.2.2000 (33.5s, 151.1e)", day, month, year, time, lat, lon));
  EXPECT_DOUBLE_EQ(lat, -33.5);
  EXPECT_DOUBLE_EQ(lon, 151.1);
  EXPECT_TRUE(ParseDatePlace("1.2.2000 ()", day, month, year, time, lat, lon));

  // The texts fail at different stages: year, missing year, minutes, latitude and missing
  // longitude.
  for (const char* bad : {"15.3.x", "15.3", "15.3.2004.9:3x", "15.3.2004 (abcN, 1E)", "15.3.2004 (10N)"}) {
    // Each bad text begins with a valid day of 15, so a parser that stored fields as it went would
    // overwrite this marker.
    day = -1;
    EXPECT_FALSE(ParseDatePlace(bad, day, month, year, time, lat, lon)) << bad;
    EXPECT_EQ(day, -1) << bad;  // nothing changed on failure
  }
}

// ---------------------------------------------------------------------------------------------
// Strings and words

TEST(TextToolboxWords, RunsOfDelimitersAreOneSeparator) {
  // Words are numbered from 1, and delimiters at either end create no empty words. A number
  // outside the range gives an empty word, or position 0.
  EXPECT_EQ(WordCount(",,a,,b,", ","), 2);
  EXPECT_EQ(ExtractWord(1, ",,a,,b,", ","), "a");
  EXPECT_EQ(ExtractWord(2, ",,a,,b,", ","), "b");
  EXPECT_EQ(ExtractWord(3, ",,a,,b,", ","), "");
  EXPECT_EQ(ExtractWord(0, ",,a,,b,", ","), "");
  EXPECT_EQ(WordPosition(2, ",,a,,b,", ","), 6);
  EXPECT_EQ(WordPosition(3, ",,a,,b,", ","), 0);
  EXPECT_EQ(WordCount("", " "), 0);
  // Each character of the delimiter text separates on its own; it is not matched as a whole.
  EXPECT_EQ(WordCount("one two\tthree", " \t"), 3);
  // Positions count characters: the second word of "é;b" starts at character 3 (byte 4).
  EXPECT_EQ(WordPosition(2, "é;b", ";"), 3);
  // Long texts: the Str variants keep everything, the short ones cut to 255 characters.
  const std::string longWord(300, 'x');
  EXPECT_EQ(ExtractWordStr(2, "a " + longWord, " ").size(), 300u);
  EXPECT_EQ(ExtractWord(2, "a " + longWord, " ").size(), 255u);
  EXPECT_EQ(WordCountStr("a " + longWord + " b", " "), 3);
}

TEST(TextToolboxStrings, PaddingTrimmingAndDeleting) {
  // The width is a minimum, so a longer text comes back whole.
  EXPECT_EQ(PadLeft("7", '0', 2), "07");
  EXPECT_EQ(PadLeft("123", '0', 2), "123");
  EXPECT_EQ(PadRight("é", '.', 3), "é..");  // counts characters
  EXPECT_EQ(PadRightBlank("ab", 4), "ab  ");
  EXPECT_EQ(CharString('x', 3), "xxx");
  EXPECT_EQ(CharString('x', 0), "");
  EXPECT_EQ(TrimShort("\t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeftShort("  a "), "a ");
  // Control characters count as blanks when trimming, so \x01 goes together with the space before
  // it.
  EXPECT_EQ(TrimRightShort("  a \x01"), "  a");
  EXPECT_EQ(DelBlanks(" a b  c "), "abc");
  EXPECT_EQ(DelChar("a-b-c", '-'), "abc");
  EXPECT_EQ(DelCharSet("40.4251N", "ENSW"), "40.4251");
  EXPECT_EQ(DelCharSetStr("x1y2", "xy"), "12");
  // Nothing is deleted here; the loss from 300 to 255 characters comes from the short string limit
  // alone.
  EXPECT_EQ(DelBlanks(std::string(300, 'q')).size(), 255u);
}

TEST(TextToolboxStrings, ShorteningAndReplacing) {
  // The two dots count towards the limit: a limit of 4 keeps two characters. A text of exactly 4
  // is left alone.
  EXPECT_EQ(ShortenText("abcdef", 4), "ab..");
  EXPECT_EQ(ShortenText("abcd", 4), "abcd");
  EXPECT_EQ(ShortenText("абвгде", 4), "аб..");
  EXPECT_EQ(ReplaceFirst("b", "X", "abcb"), "aXcb");
  EXPECT_EQ(ReplaceFirst("z", "X", "abc"), "abc");
  EXPECT_EQ(ReplaceAll("x", "y", "xxx"), "yyy");
  // Replacing again while the text still holds Old: occurrences the replacement forms go too.
  EXPECT_EQ(ReplaceAll("ab", "", "aabb"), "");
  // Each replacement can pair with the letter after it: aaaa, aaa, aa, a.
  EXPECT_EQ(ReplaceAll("aa", "a", "aaaa"), "a");
  // A New that contains Old would never end: each occurrence is replaced once.
  EXPECT_EQ(ReplaceAll("a", "aa", "aXa"), "aaXaa");
  // An empty pattern would match at every position, so the text is returned as it was.
  EXPECT_EQ(ReplaceAll("", "z", "abc"), "abc");
}

TEST(TextToolboxStrings, ReplaceAllIsOnePass) {
  // A replacement that forms the pattern again with its neighbours and is not shorter than it
  // doubled the text at each step (2^40 bytes here): each occurrence of the text goes once.
  const std::string as(40, 'a');
  EXPECT_EQ(ReplaceAll("ab", "bba", as + "b"), std::string(39, 'a') + "bba");
  // Replacing the middle pair gives a, ba, b. The two new "ab" pairs stay, because the replacement
  // is as long as the pattern.
  EXPECT_EQ(ReplaceAll("ab", "ba", "aabb"), "abab");
  EXPECT_EQ(ReplaceAll("ab", "ab", "abab"), "abab");
  // Shorter replacements still remove what they form, across the whole text, in one pass over
  // it (200,000 nested pairs took quadratic time).
  const int n = 200000;
  EXPECT_EQ(ReplaceAll("ab", "", std::string(n, 'a') + std::string(n, 'b')), "");
  // The x keeps every a apart from every b, so nothing matches and the text must survive
  // unchanged.
  EXPECT_EQ(ReplaceAll("ab", "", std::string(n, 'a') + "x" + std::string(n, 'b')),
            std::string(n, 'a') + "x" + std::string(n, 'b'));
  // Each step uses up two a's and leaves the b for the next one. This ends in a bare "b" only
  // because n is even.
  EXPECT_EQ(ReplaceAll("aab", "b", std::string(n, 'a') + "b"), "b");
  EXPECT_EQ(ReplaceAll("  ", " ", "a     b  c"), "a b c");
  EXPECT_EQ(ReplaceAll("xyz", "y", "xxyzz"), "y");  // the replacement joins its neighbours
}

TEST(TextToolboxStrings, SmallHelpers) {
  std::string s = "abé";
  // Removes a whole character: é takes two bytes in UTF-8, and both must go.
  DeleteLastChar(s, 10);
  EXPECT_EQ(s, "ab");
  s = "";
  DeleteLastChar(s, 10);
  EXPECT_EQ(s, "");
  s = "abcdef";
  // The second argument caps the length. Dropping one letter would leave "abcde"; the cap of 3
  // shortens that to "abc".
  DeleteLastChar(s, 3);
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(AddBackslash(""), "");
  // No backslash is added to an empty text, after a colon or after an existing backslash.
  EXPECT_EQ(AddBackslash("C:"), "C:");
  EXPECT_EQ(AddBackslash("Ini\\"), "Ini\\");
  EXPECT_EQ(AddBackslash("Ini"), "Ini\\");
  EXPECT_EQ(StrOrBlank(""), " ");
  EXPECT_EQ(StrOrBlank("a"), "a");
  char a[4] = "abc", b[4] = "xyz";
  // Swapping three bytes leaves each terminating zero in place, so both arrays are still valid
  // strings for the checks below.
  SwapMem(a, b, 3);
  EXPECT_STREQ(a, "xyz");
  EXPECT_STREQ(b, "abc");
}

// ---------------------------------------------------------------------------------------------
// Numbers

TEST(TextToolboxNumbers, SumsClampsAndSuffixes) {
  // MissingValue marks a sum with nothing in it yet: the first real value replaces it instead of
  // being added to 1e10. Later missing values are skipped, and the sum is both updated in place
  // and returned.
  double sum = MissingValue;
  EXPECT_EQ(AddValue(sum, 3), 3);
  EXPECT_EQ(AddValue(sum, MissingValue), 3);
  EXPECT_EQ(AddValue(sum, 2), 5);
  EXPECT_EQ(ClampInt(1, 10, 15), 10);
  EXPECT_EQ(ClampInt(1, 10, -5), 1);
  EXPECT_EQ(ClampInt(10, 1, 5), 1);  // Hi wins
  EXPECT_EQ(ClampReal(0, 1, 0.5), 0.5);
  EXPECT_EQ(ClampReal(0, 1, 2), 1);
  const std::pair<int32_t, const char*> suffixes[] = {{1, "st"},  {2, "nd"},  {3, "rd"}, {4, "th"},
                                                       {11, "th"}, {12, "th"}, {13, "th"}, {21, "th"},
                                                       {0, "th"}};
  for (const auto& [n, text] : suffixes) EXPECT_EQ(OrdinalSuffix(n), text) << n;
}

TEST(TextToolboxNumbers, TwelveHourClock) {
  struct Case {
    double h24;
    bool pm;
    double h12;
  };
  // The hour from midnight and the hour from noon are written as 12 to just under 13, so 0.5
  // becomes 12.5 with pm false. Fractions pass through unchanged.
  const Case cases[] = {{0, false, 12}, {0.5, false, 12.5}, {9, false, 9},
                        {12.5, true, 12.5}, {13, true, 1},  {23, true, 11}};
  for (const Case& c : cases) {
    // Starts as the opposite of the expected flag, so HourTo12 has to set it in both directions.
    bool pm = !c.pm;
    double h12 = -1;
    HourTo12(c.h24, pm, h12);
    EXPECT_EQ(pm, c.pm) << c.h24;
    EXPECT_EQ(h12, c.h12) << c.h24;
    // Feeds the results straight back, so the two conversions must stay exact inverses.
    EXPECT_EQ(HourFrom12(pm, h12), c.h24) << c.h24;
  }
  EXPECT_EQ(HourFrom12(false, 12), 0);
  EXPECT_EQ(HourFrom12(true, 12), 12);
  EXPECT_EQ(HourFrom12(true, 1), 13);
}

// ---------------------------------------------------------------------------------------------
// Angle, position and period texts

TEST(TextToolboxAngles, StylesAndCarries) {
  struct Case {
    uint8_t style;
    double x;
    const char* text;
  };
  // Styles 0 to 3 go from whole degrees to minutes, seconds and hundredths of a second; style 10
  // picks one of them by size. For example, 0.004° is 14.4 seconds and gets hundredths. A value
  // that rounds to nothing prints a bare "0°", as 0.000001° does at 0.0036 seconds.
  const Case cases[] = {
      {0, 15.5, "16°"},
      {1, -5.5, "-05°30'"},
      {1, 1, "01°"},            // no minutes when they are 0
      {1, 12.9999, "13°"},      // 12°59'59": the rounded minute carries into the degree
      {1, 12.509, "12°31'"},    // 32.4" rounds the minute up
      {2, 10.5, "10°30'00\""},
      {2, 1.99999, "02°00'00\""},  // 59.964" -> 60" -> 60' -> 2°
      {3, 1.5, "01°30'00.00\""},
      {10, 150, "151°"},        // style 0 above 100
      {10, 0.75, "00°45'"},     // style 1 above 0.5
      {10, 0.1, "00°06'00\""},  // style 2
      {10, 0.004, "00°00'14.40\""},  // style 3 up to 30 seconds
      {0, 0, "0°"},  {1, 0, "0°"},  {2, -0.0, "0°"}, {3, 0.000001, "0°"},
      {7, 5, ""},    // no such style
  };
  for (const Case& c : cases) EXPECT_EQ(AngleToText(c.style, c.x), c.text) << int(c.style) << " " << c.x;
  // NaN has no digits to show and gives an empty text, like an unknown style.
  EXPECT_EQ(AngleToText(1, std::nan("")), "");
}

TEST(TextToolboxAngles, Latitudes) {
  // The letter replaces the minus sign. In 51.4775, 0.4775° is 28.65 minutes, and 0.65 of a minute
  // is 39 seconds.
  EXPECT_EQ(LatitudeToText(1, 40.5), "40°30'N");
  EXPECT_EQ(LatitudeToText(1, -33.25), "33°15'S");
  EXPECT_EQ(LatitudeToText(2, 51.4775), "51°28'39\"N");
  EXPECT_EQ(LatitudeToText(1, 0), "00°S");
}

TEST(TextToolboxAngles, ZodiacPositions) {
  struct Case {
    uint8_t style;
    double lon;
    // A std::string because the glyph is joined on at run time; a pointer into that temporary text
    // would dangle.
    std::string text;
  };
  // Each sign spans 30°, so 45.25 is 15°15' in sign 2. Styles 0, 4 and 100 number the degree that
  // is running: 340 is exactly 10° into sign 12 and prints 11. Styles 100 and 101 use letters
  // instead of glyphs. 359.9999999 is 0.00036 seconds short of 360 and wraps, while 359.99999 is
  // 0.036 short and does not.
  const Case cases[] = {
      {0, 15.5, "16° " + Sign(1)},
      {0, 359.99999, "30° " + Sign(12)},
      {0, 359.9999999, "01° " + Sign(1)},  // within the added hundredth of a second of 360
      {0, 360, "01° " + Sign(1)},
      {1, 45.25, "15°15' " + Sign(2)},
      {2, 45.25, "15°15'00\" " + Sign(2)},
      {1, 29.9999, "00° " + Sign(2)},      // rounds up into the next sign
      {4, 15.5, "16" + Sign(1)},
      {5, 15.5, "15" + Sign(1) + "30"},
      {5, 59.999, "0" + Sign(3) + "00"},   // 29°59'56" of Taurus -> 0°00' Gemini
      {6, 15.5, "15°" + Sign(1) + "30'"},
      {101, 45.25, "15°15' TA"},
      {100, 340, "11° PIS"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LongitudeToText(c.style, c.lon, kGlyphs), c.text) << int(c.style) << " " << c.lon;
}

TEST(TextToolboxAngles, ShortAngleTexts) {
  EXPECT_EQ(AngleToShortText(0, 15.7), "16");
  // The digits after the point are minutes, not decimals: 10.5 is 10 degrees 30 minutes.
  EXPECT_EQ(AngleToShortText(2, 10.5), " 10.30");
  // 0.5083333° is 30.499998 minutes, which would round to 30 directly. Getting 31 needs the
  // seconds brought to a full 30 first.
  EXPECT_EQ(AngleToShortText(2, 10.5083333), " 10.31");  // 30 seconds round the minute up
  EXPECT_EQ(AngleToShortText(4, 10.5083333), " 10.3030");
  EXPECT_EQ(AngleToShortText(3, 10.5), "");
}

TEST(TextToolboxAngles, Periods) {
  struct Case {
    uint8_t style;
    // Rows in seconds divide by 86400. Writing 90.0 matters, since 90 / 86400 would be integer
    // division and give 0.
    double days;
    const char* text;
  };
  // The unit follows the size, and the sign is dropped. 0.75 days is 18 hours, and 3652.4219879
  // days is ten years of 365.24219879 days. Style 1 shows more decimals: 10.25 days is 10.250
  // there and 10.3 in style 0.
  const Case cases[] = {
      {0, 1, "1.0000 d"},
      {0, 2, "2 d"},
      {0, -2, "2 d"},
      {0, 3.5, "3.5000 d"},
      {0, 10.25, "10.3 d"},
      {1, 10.25, "10.250 d"},
      {0, 0.5, "12 h: 0 m"},
      {0, 0.75, "18 h: 0 m"},
      {0, 90.0 / 86400, "1 m: 30 s"},
      {0, 30.0 / 86400, "30.0 s"},
      {0, 3652.4219879, "10.0 y"},
      {1, 3650, "9.993 y"},
  };
  for (const Case& c : cases) EXPECT_EQ(PeriodToText(c.style, c.days), c.text) << int(c.style) << " " << c.days;
}
