#include "events/user_wave.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "events/event_record.h"
#include "foundation/glyphs.h"
#include "foundation/text_toolbox.h"

namespace events {

namespace {

constexpr char kFieldEnd = '\x01';
constexpr char kPartSep = '\x02';

// RealToText of X, or, when that text would not read back the same value (as a float for the
// harmonics), the shortest text that does.
std::string NumberText(double X, bool AsFloat) {
  std::string text = foundation::RealToText(X);
  double back = 0;
  if (foundation::TextToReal(text, back) &&
      (AsFloat ? static_cast<float>(back) == static_cast<float>(X) : back == X))
    return text;
  char buf[64];
  const auto r = AsFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(X))
                         : std::to_chars(buf, buf + sizeof buf, X);
  return std::string(buf, r.ptr);
}

// The integer of a field of the stored text, 0 when it is not one; false when it does not fit
// the record's field.
template <typename T>
bool IntegerInto(std::string_view word, T& field) {
  int32_t v = 0;
  if (!foundation::ShortToInt(word, v)) v = 0;
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
  field = static_cast<T>(v);
  return true;
}

// The least magnitude that a float rounds to infinity.
constexpr double kFloatOverflow = 0x1.ffffffp+127;

// The number of a harmonic's part, Default when it is not one; false when it does not fit a float.
bool RealInto(std::string_view word, double Default, float& field) {
  double x = Default;
  foundation::TextToRealDef(word, x, Default);
  if (!(std::fabs(x) < kFloatOverflow)) return false;
  field = static_cast<float>(x);
  return true;
}

std::string ObjectGlyphText(uint8_t obj, const foundation::GlyphSettings& glyphs) {
  return obj < foundation::NumObjectSlots ? foundation::GlyphText(glyphs.ObjectGlyph[obj])
                                          : std::string();
}

std::string UpperLatin(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The angle reduced into [0, 360) without the integer range limits of RealMod.
double Reduce360(double x) {
  double r = std::fmod(x, 360.0);
  if (r < 0) r += 360.0;
  return r;
}

}  // namespace

std::string WaveText(const UserWave& Wave, const foundation::GlyphSettings& Glyphs) {
  std::string text;
  if (Wave.WaveType == 1) {
    text = UpperLatin(foundation::PeriodToText(1, Wave.Period)) + " WAVE";
  } else if (Wave.WaveType == 0) {
    const int8_t coefs[4] = {Wave.Coef1, Wave.Coef2, Wave.Coef3, Wave.Coef4};
    const uint8_t objs[4] = {Wave.Obj1, Wave.Obj2, Wave.Obj3, Wave.Obj4};
    for (int i = 0; i < 4; ++i) {
      if (coefs[i] == 0) continue;
      // A negative coefficient shows "-", a positive one "+" except on the first term.
      if (coefs[i] < 0)
        text += '-';
      else if (i > 0)
        text += '+';
      text += ObjectGlyphText(objs[i], Glyphs);
    }
    text += " WAVE";
    bool higherUnused = true;
    for (int k = 1; k < WaveHarmonicCount; ++k)
      if (Wave.Harmonics[k].N != 0) higherUnused = false;
    const WaveHarmonic& first = Wave.Harmonics[0];
    if (higherUnused && first.N != 0) {
      text += " " + foundation::AngleToText(1, 360.0 / first.N);
      if (first.A != 0 && first.B == 0) text += " SIN";
      if (first.B != 0 && first.A == 0) text += " COS";
    }
    text += " WAVE";
  }
  return foundation::CutToChars(text);
}

std::string UserWaveIniText(const UserWave& Wave) {
  std::string text;
  auto field = [&text](const std::string& s) {
    text += s;
    text += kFieldEnd;
  };
  field(std::to_string(Wave.WaveType));
  field(NumberText(Wave.Period, false));
  field(std::to_string(Wave.Coordinate));
  for (int8_t c : {Wave.Coef1, Wave.Coef2, Wave.Coef3, Wave.Coef4}) field(std::to_string(c));
  for (uint8_t o : {Wave.Obj1, Wave.Obj2, Wave.Obj3, Wave.Obj4}) field(std::to_string(o));
  for (const WaveHarmonic& h : Wave.Harmonics)
    field(NumberText(h.A, true) + kPartSep + NumberText(h.B, true) + kPartSep +
          NumberText(h.N, true));
  return text;
}

std::optional<UserWave> ParseUserWaveIniText(std::string_view Text) {
  const foundation::CharSet fieldEnd(std::string_view(&kFieldEnd, 1));
  const foundation::CharSet partSep(std::string_view(&kPartSep, 1));
  auto word = [&](int n) { return foundation::ExtractWordStr(n, Text, fieldEnd); };
  UserWave w;
  double period = 30;
  foundation::TextToRealDef(word(2), period, 30);
  w.Period = period;
  if (!IntegerInto(word(1), w.WaveType) || !IntegerInto(word(3), w.Coordinate) ||
      !IntegerInto(word(4), w.Coef1) || !IntegerInto(word(5), w.Coef2) ||
      !IntegerInto(word(6), w.Coef3) || !IntegerInto(word(7), w.Coef4) ||
      !IntegerInto(word(8), w.Obj1) || !IntegerInto(word(9), w.Obj2) ||
      !IntegerInto(word(10), w.Obj3) || !IntegerInto(word(11), w.Obj4))
    return std::nullopt;
  for (int k = 0; k < WaveHarmonicCount; ++k) {
    const std::string h = word(12 + k);
    float a = 0, b = 0, n = 1;
    if (!RealInto(foundation::ExtractWordStr(1, h, partSep), 0, a) ||
        !RealInto(foundation::ExtractWordStr(2, h, partSep), 0, b) ||
        !RealInto(foundation::ExtractWordStr(3, h, partSep), 1, n))
      return std::nullopt;
    w.Harmonics[k] = {a, b, n};
  }
  return w;
}

bool SameWave(const UserWave& A, const UserWave& B) {
  if (A.WaveType != B.WaveType) return false;
  if (A.WaveType == 1) return A.Period == B.Period;
  if (A.WaveType != 0) return false;
  return A.Coordinate == B.Coordinate && A.Coef1 == B.Coef1 && A.Coef2 == B.Coef2 &&
         A.Coef3 == B.Coef3 && A.Coef4 == B.Coef4 && A.Obj1 == B.Obj1 && A.Obj2 == B.Obj2 &&
         A.Obj3 == B.Obj3 && A.Obj4 == B.Obj4;
}

foundation::ObjectSet WaveObjects(const UserWave& Wave) {
  foundation::ObjectSet s;
  if (Wave.Coef1 != 0) s.Include(Wave.Obj1);
  if (Wave.Coef2 != 0) s.Include(Wave.Obj2);
  if (Wave.Coef3 != 0) s.Include(Wave.Obj3);
  if (Wave.Coef4 != 0) s.Include(Wave.Obj4);
  return s;
}

void ClearWave(UserWave& Wave) {
  for (WaveHarmonic& h : Wave.Harmonics) h = WaveHarmonic{};
}

double WaveAtAngle(const UserWave& Wave, double X) {
  double sum = 0;
  for (const WaveHarmonic& h : Wave.Harmonics) {
    const double a = X * std::numbers::pi * h.N / 180.0;
    sum += h.A * std::sin(a) + h.B * std::cos(a);
  }
  return sum;
}

double WaveAtTime(const UserWave& Wave, double T) {
  const double cycle = Wave.Period * DayInCenturies;
  if (cycle == 0 || !std::isfinite(cycle)) return 0;
  double sum = 0;
  for (const WaveHarmonic& h : Wave.Harmonics) {
    const double phase = Reduce360(h.N * 360.0 * T / cycle) * std::numbers::pi / 180.0;
    if (!std::isfinite(phase)) continue;
    sum += h.A * std::sin(phase) + h.B * std::cos(phase);
  }
  return sum;
}

}  // namespace events
