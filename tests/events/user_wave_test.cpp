#include "events/user_wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "event_test_builders.h"
#include "events/event_record.h"
#include "foundation/glyphs.h"
#include "foundation/text_toolbox.h"

namespace events {
namespace {

using testing_builders::Val;

using foundation::GlyphText;

// The default glyphs.
const foundation::GlyphSettings kGlyphs;

UserWave SunMinusMoon() {
  UserWave w;
  w.Coef1 = 1;
  w.Coef2 = -1;
  w.Obj1 = 0;
  w.Obj2 = 1;
  w.Harmonics[0] = {2.0f, 0.0f, 4.0f};
  return w;
}

TEST(UserWaveText, ObjectWaveShowsTermsAndSingleHarmonicPeriod) {
  const std::string sun = GlyphText(kGlyphs.ObjectGlyph[0]);
  const std::string moon = GlyphText(kGlyphs.ObjectGlyph[1]);
  UserWave w = SunMinusMoon();
  EXPECT_EQ(WaveText(w, kGlyphs), sun + "-" + moon + " WAVE " + foundation::AngleToText(1, 90) +
                             " SIN WAVE");

  w.Harmonics[0] = {0.0f, 1.0f, 4.0f};
  EXPECT_EQ(WaveText(w, kGlyphs), sun + "-" + moon + " WAVE " + foundation::AngleToText(1, 90) +
                             " COS WAVE");

  // A second harmonic in use: no period.
  w.Harmonics[5].N = 2;
  EXPECT_EQ(WaveText(w, kGlyphs), sun + "-" + moon + " WAVE WAVE");

  // A negative first term and a positive later one.
  UserWave v;
  v.Coef1 = -1;
  v.Coef4 = 1;
  v.Obj1 = 4;
  v.Obj4 = 5;
  EXPECT_EQ(WaveText(v, kGlyphs), "-" + GlyphText(kGlyphs.ObjectGlyph[4]) + "+" +
                                      GlyphText(kGlyphs.ObjectGlyph[5]) + " WAVE WAVE");
}

TEST(UserWaveText, TimeWaveAndOtherTypes) {
  UserWave w;
  w.WaveType = 1;
  w.Period = 30;
  std::string expected = foundation::PeriodToText(1, 30);
  for (char& c : expected)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  EXPECT_EQ(WaveText(w, kGlyphs), expected + " WAVE");
  w.WaveType = 2;
  EXPECT_EQ(WaveText(w, kGlyphs), "");
}

TEST(UserWaveIniText, LayoutAndDefaults) {
  UserWave w = SunMinusMoon();
  w.Period = 30;
  const std::string text = UserWaveIniText(w);
  const std::string prefix = std::string("0\x01") + "30.00000\x01" + "0\x01" + "1\x01" +
                             "-1\x01" + "0\x01" + "0\x01" + "0\x01" + "1\x01" + "0\x01" +
                             "0\x01" + "2.00000\x02" + "0.0\x02" + "4.00000\x01";
  EXPECT_EQ(text.substr(0, prefix.size()), prefix);
  EXPECT_EQ(Val(ParseUserWaveIniText(text).value().Harmonics[0].N), 4.0f);

  // The period is 30 when its field is not a number; a harmonic without a third part has N 1.
  const UserWave p =
      ParseUserWaveIniText(std::string("0\x01x\x01") + "2\x01" + "1\x01").value();
  EXPECT_EQ(Val(p.Period), 30);
  EXPECT_EQ(p.Coordinate, 2);
  EXPECT_EQ(p.Coef1, 1);
  EXPECT_EQ(Val(p.Harmonics[0].N), 1.0f);
  EXPECT_EQ(Val(p.Harmonics[0].A), 0.0f);
  EXPECT_EQ(Val(ParseUserWaveIniText("").value().Period), 30);
}

TEST(UserWaveIniText, NumbersReadBackExactly) {
  UserWave w;
  w.WaveType = 1;
  w.Period = 29.530588853;   // more digits than the five decimals of the plain text
  w.Harmonics[0] = {0.000123456f, -1234.5678f, 1.0f};
  w.Harmonics[11] = {1e-9f, 7.0f, 12.0f};
  const UserWave back = ParseUserWaveIniText(UserWaveIniText(w)).value();
  EXPECT_EQ(Val(back.Period), Val(w.Period));
  for (int k = 0; k < WaveHarmonicCount; ++k) {
    EXPECT_EQ(Val(back.Harmonics[k].A), Val(w.Harmonics[k].A)) << k;
    EXPECT_EQ(Val(back.Harmonics[k].B), Val(w.Harmonics[k].B)) << k;
    // An unused harmonic (all zero) is written with N 0 and reads back so.
    EXPECT_EQ(Val(back.Harmonics[k].N), Val(w.Harmonics[k].N)) << k;
  }
}

// The text form of a wave on the Sun with one harmonic whose parts are A, B and N.
std::string OneHarmonicText(const std::string& a, const std::string& b, const std::string& n,
                            const std::string& obj1 = "0") {
  return std::string("0\x01") + "30\x01" + "0\x01" + "1\x01" + "0\x01" + "0\x01" + "0\x01" +
         obj1 + "\x01" + "0\x01" + "0\x01" + "0\x01" + a + "\x02" + b + "\x02" + n + "\x01";
}

// A number that does not fit its field is refused instead of becoming infinity or wrapping
// around; the largest float, as the writer spells it, still reads back exactly.
TEST(UserWaveIniText, NumbersBeyondTheirFieldsAreRefused) {
  for (const std::string& text :
       {OneHarmonicText("1e39", "0", "1"), OneHarmonicText("0", "-1e39", "1"),
        OneHarmonicText("0", "0", "3.5e38"), OneHarmonicText("1", "0", "1", "256"),
        OneHarmonicText("1", "0", "1", "-1"),
        std::string("300\x01") + "30\x01",             // wave type
        std::string("0\x01") + "30\x01" + "0\x01" + "128\x01"})  // coefficient
    EXPECT_FALSE(ParseUserWaveIniText(text).has_value()) << text;

  const std::optional<UserWave> largest =
      ParseUserWaveIniText(OneHarmonicText("3.4028235e+38", "-3.4028235e+38", "1"));
  ASSERT_TRUE(largest.has_value());
  EXPECT_EQ(Val(largest->Harmonics[0].A), std::numeric_limits<float>::max());
  EXPECT_EQ(Val(largest->Harmonics[0].B), -std::numeric_limits<float>::max());
  const std::optional<UserWave> back = ParseUserWaveIniText(UserWaveIniText(*largest));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(Val(back->Harmonics[0].A), std::numeric_limits<float>::max());
  // Below the smallest float a value is no longer out of range: it reads as 0.
  const UserWave tiny = ParseUserWaveIniText(OneHarmonicText("1e-50", "0", "1")).value();
  EXPECT_EQ(Val(tiny.Harmonics[0].A), 0.0f);
}

TEST(UserWave, SameWaveObjectsAndClear) {
  UserWave a = SunMinusMoon();
  UserWave b = a;
  b.Harmonics[3] = {5, 5, 5};
  EXPECT_TRUE(SameWave(a, b));  // harmonics are not compared
  b.Obj2 = 2;
  EXPECT_FALSE(SameWave(a, b));

  UserWave t1, t2;
  t1.WaveType = t2.WaveType = 1;
  t1.Period = 10;
  t2.Period = 10;
  t2.Obj1 = 7;
  EXPECT_TRUE(SameWave(t1, t2));
  t2.Period = 11;
  EXPECT_FALSE(SameWave(t1, t2));
  EXPECT_FALSE(SameWave(a, t1));
  UserWave other = a;
  other.WaveType = 5;
  EXPECT_FALSE(SameWave(other, other));

  UserWave w = SunMinusMoon();
  w.Obj3 = 9;  // coefficient 0: not an object of the wave
  EXPECT_EQ(WaveObjects(w), ObjectSet({0, 1}));
  ClearWave(w);
  for (const WaveHarmonic& h : w.Harmonics) EXPECT_EQ(Val(h.N), 0.0f);
  EXPECT_EQ(w.Coef1, 1);
}

TEST(UserWaveValue, AtAngleAndInTime) {
  UserWave w;
  w.Harmonics[0] = {1.0f, 0.0f, 1.0f};
  w.Harmonics[1] = {0.0f, 2.0f, 3.0f};
  EXPECT_NEAR(WaveAtAngle(w, 90), 1.0 + 2.0 * std::cos(3 * M_PI / 2), 1e-12);
  EXPECT_NEAR(WaveAtAngle(w, 30), 0.5 + 2.0 * std::cos(M_PI / 2), 1e-12);

  UserWave t;
  t.WaveType = 1;
  t.Period = 27.3;
  t.Harmonics[0] = {1.0f, 0.0f, 1.0f};
  const double period = 27.3 * DayInCenturies;
  EXPECT_NEAR(WaveAtTime(t, 0), 0, 1e-12);
  EXPECT_NEAR(WaveAtTime(t, period / 4), 1, 1e-9);
  EXPECT_NEAR(WaveAtTime(t, period), 0, 1e-9);
  EXPECT_NEAR(WaveAtTime(t, 1000 * period + period / 4), 1, 1e-6);
  t.Period = 0;
  EXPECT_EQ(WaveAtTime(t, 0.5), 0);
}

}  // namespace
}  // namespace events
