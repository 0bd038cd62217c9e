/*
 * Tests the byte-level writer and reader, and the 6-byte real format they share. Most cases write
 * values, compare sizes or raw bytes, and read them back in the same order, since the stream
 * carries no field names or types. A read that cannot be completed must return false and leave its
 * target as it was, which the tests check with values set beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/binary_io.h"
#include "foundation/object_set.h"

using namespace foundation;

namespace {

// Keeps zero bytes, since the string is built from the whole range and not up to a terminator.
std::string Bytes(const Real48& r) { return std::string(r.Bytes.begin(), r.Bytes.end()); }

}  // namespace

TEST(Real48, KnownBitPatterns) {
  struct Case {
    double value;
    const char* bytes;
  };
  // The first byte is the exponent, 0x81 for 1.0, and the top bit of the last byte is the sign.
  // For -360 = -1.40625 * 2^8 the exponent is 0x81 + 8 = 0x89, and 0.40625 * 128 = 0x34 with the
  // sign bit gives 0xB4.
  const Case cases[] = {
      {1.0, "\x81\x00\x00\x00\x00\x00"},
      {-1.0, "\x81\x00\x00\x00\x00\x80"},
      {0.5, "\x80\x00\x00\x00\x00\x00"},
      {10.0, "\x84\x00\x00\x00\x00\x20"},
      {-360.0, "\x89\x00\x00\x00\x00\xB4"},
      {0.0, "\x00\x00\x00\x00\x00\x00"},
  };
  for (const Case& c : cases) {
    // The explicit length of 6 is needed because the patterns contain zero bytes.
    EXPECT_EQ(Bytes(DoubleToReal48(c.value)), std::string(c.bytes, 6)) << c.value;
    EXPECT_EQ(Real48ToDouble(DoubleToReal48(c.value)), c.value);
  }
}

TEST(Real48, ValuesKeepAboutTwelveDigits) {
  for (double x : {M_PI, 123.456789012345, -0.000123456789, 359.99999999, 2415020.5, 1.7e38}) {
    const double back = Real48ToDouble(DoubleToReal48(x));
    // The fraction keeps 39 bits, so rounding to nearest is off by at most half of the last one,
    // 2^-40 of the value.
    EXPECT_NEAR(back, x, std::fabs(x) * std::ldexp(1.0, -40)) << x;
  }
  // The missing value is exact in 6 bytes, so it still reads as missing.
  EXPECT_TRUE(IsMissing(Real48ToDouble(DoubleToReal48(MissingValue))));
}

TEST(Real48, RoundingCarriesIntoTheExponent) {
  // All 52 fraction bits are ones, so rounding to 39 overflows the fraction: it becomes 0 and the
  // exponent must go up by one.
  const double just_below_two = std::nextafter(2.0, 0.0);
  EXPECT_EQ(Real48ToDouble(DoubleToReal48(just_below_two)), 2.0);
}

TEST(Real48, OutOfRangeBecomesMissingAndTinyBecomesZero) {
  // The format ends just below 2^127, about 1.7e38. Infinities, NaN and negative overflow all
  // become the same positive missing value.
  for (double x : {1e300, -1e300, 1e39, -1e39, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(Real48ToDouble(DoubleToReal48(x)), MissingValue) << x;
  // The smallest magnitude the format holds is 2^-128, about 2.9e-39.
  EXPECT_EQ(Real48ToDouble(DoubleToReal48(1e-40)), 0.0);
  EXPECT_EQ(Real48ToDouble(DoubleToReal48(-1e-300)), 0.0);
}

TEST(BinaryReader, ReadsLittleEndianAndStopsAtTheEnd) {
  BinaryWriter w;
  w.WriteI32(-2);
  w.WriteU16(0xBEEF);
  w.WriteF64(0.25);
  w.WriteReal48(12.5);
  EXPECT_EQ(w.bytes().substr(0, 6), std::string("\xFE\xFF\xFF\xFF\xEF\xBE", 6));

  BinaryReader r(w.bytes());
  int32_t i = 0;
  uint16_t u = 0;
  double d = 0, real = 0;
  // The chain stops at the first failed read, and the order must match the writes above.
  ASSERT_TRUE(r.ReadI32(i) && r.ReadU16(u) && r.ReadF64(d) && r.ReadReal48(real));
  EXPECT_EQ(i, -2);
  EXPECT_EQ(u, 0xBEEF);
  EXPECT_EQ(d, 0.25);
  EXPECT_EQ(real, 12.5);
  EXPECT_TRUE(r.AtEnd());

  uint8_t b = 7;
  EXPECT_FALSE(r.ReadU8(b));
  EXPECT_EQ(b, 7);
  EXPECT_FALSE(r.ok());
}

TEST(BinaryReader, AShortReadLeavesValueAndPosition) {
  const std::string three("\x01\x02\x03", 3);
  BinaryReader r(three);
  int32_t v = 42;
  EXPECT_FALSE(r.ReadI32(v));
  EXPECT_EQ(v, 42);
  EXPECT_EQ(r.position(), 0u);
  std::array<int16_t, 2> pair{9, 9};
  // Three bytes would fill the first element but not the second, so neither is written.
  EXPECT_FALSE(r.ReadArray(pair));  // all or nothing
  EXPECT_EQ(pair[0], 9);
  EXPECT_FALSE(r.Skip(4));
  EXPECT_FALSE(r.Seek(4));
}

TEST(ShortStrings, RoundTripInWindows1251AndCutToTheField) {
  BinaryWriter w;
  w.WriteShortString("Новосибирск", 78);
  w.WriteShortString("Северо-Западный округ", 10);
  w.WriteShortString("Tōkyō", 20);  // letters outside the code page
  // Each field takes its full width plus one length byte, whatever the length of the text.
  ASSERT_EQ(w.size(), 79u + 11u + 21u);
  EXPECT_EQ(static_cast<uint8_t>(w.bytes()[0]), 11);  // characters, not UTF-8 bytes
  EXPECT_EQ(w.bytes()[1], '\xCD');

  BinaryReader r(w.bytes());
  std::string a, b, c;
  ASSERT_TRUE(r.ReadShortString(a, 78));
  ASSERT_TRUE(r.ReadShortString(b, 10));
  ASSERT_TRUE(r.ReadShortString(c, 20));
  EXPECT_EQ(a, "Новосибирск");
  EXPECT_EQ(b, "Северо-Зап");
  EXPECT_EQ(c, "T?ky?");
  // Reading a short text also steps over its padding; otherwise the following field would start in
  // the wrong place.
  EXPECT_TRUE(r.AtEnd());
}

TEST(ShortStrings, ALengthByteBeyondTheFieldIsRefused) {
  std::string field(11, 'x');
  field[0] = 11;  // a field of 10 characters cannot hold 11
  BinaryReader r(field);
  std::string out = "kept";
  EXPECT_FALSE(r.ReadShortString(out, 10));
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(r.position(), 0u);
}

TEST(ZeroTerminated, NeedsItsTerminatorInsideTheField) {
  BinaryWriter w;
  w.WriteZeroTerminated("line 1\rline 2", 10);  // cut to 9 characters and a zero
  ASSERT_EQ(w.size(), 10u);
  BinaryReader r(w.bytes());
  std::string text;
  ASSERT_TRUE(r.ReadZeroTerminated(text, 10));
  // Six characters, the carriage return and "li" make nine; the return is kept as it is.
  EXPECT_EQ(text, "line 1\rli");

  const std::string unterminated(5, 'a');
  BinaryReader bad(unterminated);
  EXPECT_FALSE(bad.ReadZeroTerminated(text, 5));
}

TEST(BinaryIo, ObjectSetIsItsTwentySixBytes) {
  const ObjectSet s{0, 9, 39, 207};
  BinaryWriter w;
  w.WriteObjectSet(s);
  ASSERT_EQ(w.size(), 26u);
  // Member n is bit n % 8 of byte n / 8: 9 is bit 1 of byte 1, and 207 is bit 7 of byte 25.
  EXPECT_EQ(w.bytes()[0], '\x01');
  EXPECT_EQ(w.bytes()[1], '\x02');
  EXPECT_EQ(w.bytes()[25], '\x80');
  BinaryReader r(w.bytes());
  ObjectSet back;
  ASSERT_TRUE(r.ReadObjectSet(back));
  EXPECT_EQ(back, s);
  EXPECT_FALSE(r.ReadObjectSet(back));
}
