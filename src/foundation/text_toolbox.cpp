/*
 * Turns numbers, angles and periods into text and back, and provides UTF-8 aware trimming,
 * padding, word splitting and replacing. Fixed, general and scientific output share one path: a
 * double is broken into 18 decimal digits, rounded as a digit string, and then laid out around the
 * decimal point. Parsing goes through two scanners that report the position of the first bad
 * character, and the public wrappers decide whether a caller gets that position or a default.
 * Angle texts first split and round into degree, minute and second fields, so that carries are
 * finished before anything is printed. The functions share only constant tables, and many results
 * pass through a final cut to 255 characters.
 */
#include "foundation/text_toolbox.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "platform/codepage.h"

namespace foundation {

namespace {

// The byte count is a cheap first test: a text has at least as many bytes as characters, so one of
// 255 bytes or fewer cannot need cutting and is returned without counting.
std::string Short(std::string s) {
  if (s.size() > static_cast<size_t>(ShortStringMax)) s = CutToChars(s, ShortStringMax);
  return s;
}

// The cast to unsigned matters: where char is signed, the bytes of a UTF-8 multi-byte character
// are negative and would compare below '!', so trimming would eat accented letters.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) < '!'; }

std::string_view TrimRightView(std::string_view s) {
  while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view TrimLeftView(std::string_view s) {
  while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
  return s;
}

// ---- decimal digits of a double, the way the original's formatter rounds ------------------

// |x| as 0.d1 d2 ... d18 * 10^Exp10 (18 significant digits, correctly rounded).
struct Decimal18 {
  // ASCII digits without a terminating zero, so readers must pass the length 18 explicitly.
  char Digits[18];
  // The place of the decimal point relative to the digits: 150 has 3, 1 has 1, 0.125 has 0 and
  // 0.006 has -2.
  int Exp10;
};

// Needs a finite, non-negative value, because the digits are picked from fixed offsets that a sign
// or a text such as "inf" would break. For 0.125 the buffer holds "1.25000000000000000e-01": the
// first digit is at 0, 17 more start at 2, and the exponent with its sign starts at 20. The
// exponent -1 becomes 0 because the point moves to before the first digit.
Decimal18 Decompose(double ax) {
  Decimal18 r{};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17e", ax);  // d.ddddddddddddddddde+XX
  r.Digits[0] = buf[0];
  std::memcpy(r.Digits + 1, buf + 2, 17);
  r.Exp10 = std::atoi(buf + 20) + 1;
  return r;
}

// Adds one unit in the last place of a digit string; "999" becomes "1000".
void IncrementDigits(std::string& digits) {
  // The carry runs from the right: "129" becomes "130". Leaving the loop means that every digit
  // was 9, or that the string was empty, and the inserted 1 makes the result one digit longer,
  // which callers have to allow for.
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The first `keep` digits of d, the rest rounded half away from zero (keep may exceed 18: the
// missing digits are zeros). A negative keep gives "".
std::string RoundedDigits(const Decimal18& d, int keep) {
  // With a negative keep the value is below a tenth of the last unit wanted, so it rounds to
  // nothing. A keep of 0 is different: 0.006 at two decimals has no kept digit, but its first
  // digit 6 rounds the empty string up to "1", giving 0.01.
  if (keep < 0) return {};
  if (keep >= 18) return std::string(d.Digits, 18) + std::string(keep - 18, '0');
  std::string kept(d.Digits, keep);
  if (d.Digits[keep] >= '5') IncrementDigits(kept);
  return kept;
}

std::string NonFiniteText(double x) {
  // NaN is tested first because it compares false with 0 and would otherwise come out as "INF".
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

std::string PadToWidth(std::string s, int width) {
  // Width is counted in characters, and a zero or negative width adds nothing.
  const int len = CharLength(s);
  if (len < width) s.insert(0, static_cast<size_t>(width - len), ' ');
  return s;
}

// ---- number parsing -------------------------------------------------------------------------

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // The -1 marks the end of a run of hexadecimal digits, which is how the parser's loop stops.
  return -1;
}

// Integer text as the platform's Val reads it: leading blanks, a sign, decimal digits or "$" and
// hexadecimal digits. On failure errPos is the 1-based position of the first bad character.
bool ParseInteger(std::string_view s, int32_t& value, int& errPos) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int64_t v = 0;
  size_t digits = 0;
  if (i < s.size() && s[i] == '$') {
    ++i;
    for (; i < s.size() && HexValue(s[i]) >= 0; ++i, ++digits) {
      v = v * 16 + HexValue(s[i]);
      // Checked after each digit, so v stays far inside 64 bits and the multiplication cannot
      // overflow. The reported position is that of the digit that made the value too large.
      if (v > 0xFFFFFFFFLL) {
        errPos = static_cast<int>(i) + 1;
        return false;
      }
    }
    // Values with the top bit set become negative: $FFFFFFFF reads as -1 and $80000000 as
    // -2147483648.
    if (v > std::numeric_limits<int32_t>::max()) v -= 0x100000000LL;  // Val wraps hex words
  } else {
    // The negative range reaches one further, so "-2147483648" is accepted while "2147483648"
    // fails at its last digit.
    const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) {
      v = v * 10 + (s[i] - '0');
      if (v > limit) {
        errPos = static_cast<int>(i) + 1;
        return false;
      }
    }
  }
  // Catches both a text without digits and one with something left over. An empty text reports
  // position 1, and "12a" reports 3.
  if (digits == 0 || i < s.size()) {
    errPos = static_cast<int>(i) + 1;
    return false;
  }
  value = static_cast<int32_t>(negative ? -v : v);
  return true;
}

// A real number with "." as the decimal point from s[i] on to the end of s: a sign, digits with
// an optional fraction, an optional exponent. On failure errPos is the 1-based position of the
// first bad character.
bool ScanReal(std::string_view s, size_t i, double& value, int& errPos) {
  // Two positions are kept: i walks over the text to check its form, while start marks where the
  // conversion begins.
  size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '+') start = i + 1;  // from_chars takes no "+"
    ++i;
  }
  // Digits on both sides of the point count together, so "5." and ".5" are both accepted and a
  // lone "." is not.
  size_t digits = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    for (; i < s.size() && IsDigit(s[i]); ++i) ++digits;
  }
  if (digits == 0) {
    errPos = static_cast<int>(i) + 1;
    return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // An exponent letter must be followed by at least one digit: "1e" fails at position 3, just
    // past its end.
    if (i >= s.size() || !IsDigit(s[i])) {
      errPos = static_cast<int>(i) + 1;
      return false;
    }
    while (i < s.size() && IsDigit(s[i])) ++i;
  }
  if (i < s.size()) {
    errPos = static_cast<int>(i) + 1;
    return false;
  }
  double v = 0;
  // The form has already been checked, so from_chars does nothing but convert, and it ignores the
  // locale's decimal separator.
  const auto res = std::from_chars(s.data() + start, s.data() + i, v);
  // Reached with well-formed text that is out of range for a double, such as "1e999". No single
  // character is wrong, so the position of the last one is reported. The caller's value is
  // untouched on this and the other failures.
  if (res.ec != std::errc() || !std::isfinite(v)) {
    errPos = static_cast<int>(i);
    return false;
  }
  value = v;
  return true;
}

// Real text as the platform's Val reads it: leading blanks, then a number.
bool ParseReal(std::string_view s, double& value, int& errPos) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return ScanReal(s, i, value, errPos);
}

// ---- words ---------------------------------------------------------------------------------

// Byte range of the N-th word (1-based); false when there are fewer words.
bool FindWord(int32_t n, std::string_view s, const CharSet& delims, size_t& begin, size_t& end) {
  // Counting starts at 1, so zero and negative numbers match no word; begin and end keep their old
  // values whenever the result is false.
  if (n < 1) return false;
  size_t i = 0;
  int32_t count = 0;
  // Each round skips a run of delimiters and then takes one word, so in "a,,b" the second word is
  // "b". The scan starts from the front on each call, so fetching all the words of a long text one
  // by one repeats work.
  while (i < s.size()) {
    while (i < s.size() && delims.Contains(s[i])) ++i;
    if (i >= s.size()) break;
    const size_t b = i;
    while (i < s.size() && !delims.Contains(s[i])) ++i;
    if (++count == n) {
      begin = b;
      end = i;
      return true;
    }
  }
  return false;
}

// Counts the steps from delimiter to non-delimiter. This must agree with FindWord on what a word
// is, since callers use the count to decide which words exist.
int32_t CountWords(std::string_view s, const CharSet& delims) {
  int32_t count = 0;
  bool inWord = false;
  for (char c : s) {
    const bool delim = delims.Contains(c);
    if (!delim && !inWord) ++count;
    inWord = !delim;
  }
  return count;
}

// Works byte by byte. With ASCII members this cannot damage multi-byte characters, whose bytes all
// lie at 0x80 or above.
std::string DeleteMatching(std::string_view s, const CharSet& chars) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (!chars.Contains(c)) r += c;
  return r;
}

// ---- angle texts ---------------------------------------------------------------------------

std::string TwoDigits(int64_t v) { return PadLeft(std::to_string(v), '0', 2); }

// Degrees, minutes, seconds and hundredths of |X| after the rounding of a text style, with
// every carry done (60" into the minutes, 60' into the degrees).
struct AngleFields {
  // D is not wrapped after a carry, so it can reach 30 within a sign; LongitudeToText deals with
  // that.
  int64_t D, M, S, H;
};

AngleFields RoundedFields(uint8_t style, double ax) {
  int32_t d, m, s, h;
  SplitDeg(ax, d, m, s, h);
  AngleFields f{d, m, s, h};
  // Only styles 1 and 2 round. Exactly 30 seconds or 50 hundredths stay down, and the other styles
  // print the fields as split.
  if (style == 1 && f.S > 30) ++f.M;
  if (style == 2 && f.H > 50) ++f.S;
  // Seconds have to be carried before minutes, since the first carry can cause the second. In
  // style 2, 10°59'59.60" first gets 60 seconds, then 60 minutes, and ends as 11°00'00".
  if (f.S >= 60) {
    f.S -= 60;
    ++f.M;
  }
  if (f.M >= 60) {
    f.M -= 60;
    ++f.D;
  }
  return f;
}

// The text of styles 0..3 from the rounded fields (no sign); "" for another style.
std::string FieldsText(uint8_t style, const AngleFields& f) {
  switch (style) {
    // The degree in progress is named, so 0.5 gives "01°".
    case 0: return TwoDigits(f.D + 1) + "°";
    // Zero minutes are left out here, while styles 2 and 3 keep their zero fields.
    case 1: return TwoDigits(f.D) + "°" + (f.M != 0 ? TwoDigits(f.M) + "'" : std::string());
    case 2: return TwoDigits(f.D) + "°" + TwoDigits(f.M) + "'" + TwoDigits(f.S) + "\"";
    case 3:
      return TwoDigits(f.D) + "°" + TwoDigits(f.M) + "'" + TwoDigits(f.S) + "." + TwoDigits(f.H) +
             "\"";
    default: return {};
  }
}

// The limit keeps the whole degrees within the int32_t fields that SplitDeg fills. NaN and
// infinities fail too, so callers return an empty text for them.
bool AngleUsable(double x) { return std::isfinite(x) && std::fabs(x) < 2147483647.0; }

// Entry 0 is a filler so that sign numbers 1 to 12 index the table directly.
constexpr std::array<const char*, 13> SignAbbreviations = {
    "", "AR", "TA", "GEM", "CANC", "LEO", "VIR", "LIB", "SCORP", "SAG", "CAPR", "AQ", "PIS"};

struct NamedColour {
  const char* Name;
  // Red sits in the lowest byte, which is why RED is 0x0000FF and BLUE 0xFF0000.
  int32_t Value;
};
// Names must be in upper case and without blanks, because ColorByName brings its input to that
// form before comparing.
constexpr NamedColour ColourNames[] = {
    {"RED", 0x0000FF},    {"BLUE", 0xFF0000},   {"GREEN", 0x008000},  {"LIME", 0x00FF00},
    {"BLACK", 0},         {"WHITE", 0xFFFFFF},  {"GRAY", 0x808080},   {"SILVER", 0xC0C0C0},
    {"YELLOW", 0x00FFFF}, {"AQUA", 0xFFFF00},   {"TEAL", 0x808000},   {"OLIVE", 0x008080},
    {"MAROON", 0x000080}, {"NAVY", 0x800000},   {"FUCHSIA", 0xFF00FF}, {"PURPLE", 0x800080},
};

}  // namespace

std::string CutToChars(std::string_view S, int MaxChars) {
  return std::string(platform::Utf8Prefix(S, static_cast<size_t>(std::max(MaxChars, 0))));
}

int CharLength(std::string_view S) { return static_cast<int>(platform::Utf8CharCount(S)); }

// ---------------------------------------------------------------------------------------------
// Number formats

std::string FormatFixed(double X, int Width, int Decimals) {
  if (!std::isfinite(X)) return PadToWidth(NonFiniteText(X), Width);
  Decimals = std::clamp(Decimals, 0, 40);
  std::string digits;  // the digits of round(|X| * 10^Decimals)
  if (X != 0) {
    const Decimal18 d = Decompose(std::fabs(X));
    // The digits form a whole number counted in units of the last decimal. 1.5 with two decimals
    // has Exp10 1, so 3 digits are kept and the result is "150".
    digits = RoundedDigits(d, d.Exp10 + Decimals);
  }
  // Decided from the rounded digits and not from X, so that -0.001 at two decimals prints as
  // "0.00" without a sign.
  const bool nonZero = digits.find_first_not_of('0') != std::string::npos;
  // Guarantees one digit before the point: 0.05 at two decimals yields "5", which is filled to
  // "005" and printed as "0.05". Zero arrives with no digits at all and becomes "000".
  if (digits.size() < static_cast<size_t>(Decimals) + 1)
    digits.insert(0, Decimals + 1 - digits.size(), '0');
  // The minimum protects the last integer digit, and also covers an all-zero string, where the
  // search finds nothing and returns npos.
  const size_t firstNonZero = std::min(digits.find_first_not_of('0'), digits.size() - Decimals - 1);
  std::string r = X < 0 && nonZero ? "-" : "";
  r.append(digits, firstNonZero, digits.size() - Decimals - firstNonZero);
  if (Decimals > 0) {
    r += '.';
    r.append(digits, digits.size() - Decimals, Decimals);
  }
  return PadToWidth(std::move(r), Width);
}

std::string FormatGeneral(double X) {
  if (!std::isfinite(X)) return NonFiniteText(X);
  if (X == 0) return "0";
  constexpr int precision = 15;
  const double ax = std::fabs(X);
  const Decimal18 d = Decompose(ax);
  std::string g = RoundedDigits(d, precision);
  int exp10 = d.Exp10;
  if (g.size() > static_cast<size_t>(precision)) {  // 999... rounded up to 1000...
    g.pop_back();
    ++exp10;
  }
  // The first digit is not zero, so at least one digit is left after the trailing zeros go.
  g.erase(g.find_last_not_of('0') + 1);
  std::string r = X < 0 ? "-" : "";
  // Three layouts by the place of the point. 0.05 has digits "5" and exp10 -1, giving "0." plus
  // one zero plus "5"; 1500 has "15" and 4, giving two appended zeros; 12.5 has "125" and 2, so
  // the point falls inside the digits.
  if (exp10 <= precision && ax >= 0.00001) {
    if (exp10 <= 0) {
      r += "0." + std::string(-exp10, '0') + g;
    } else if (g.size() <= static_cast<size_t>(exp10)) {
      r += g + std::string(exp10 - g.size(), '0');
    } else {
      r += g.substr(0, exp10) + "." + g.substr(exp10);
    }
  } else {
    r += g[0];
    if (g.size() > 1) r += "." + g.substr(1);
    // exp10 assumes the point before the first digit, and here it stands after it, hence the minus
    // one: 1E20 has exp10 21.
    r += "E" + std::to_string(exp10 - 1);
  }
  return r;
}

std::string FormatScientific(double X) {
  if (!std::isfinite(X)) return NonFiniteText(X);
  constexpr int precision = 15;
  std::string g(precision, '0');
  int exp10 = 1;  // 0 reads as 0.00000000000000E+000
  if (X != 0) {
    const Decimal18 d = Decompose(std::fabs(X));
    g = RoundedDigits(d, precision);
    exp10 = d.Exp10;
    if (g.size() > static_cast<size_t>(precision)) {  // 999... rounded up to 1000...
      g.pop_back();
      ++exp10;
    }
  }
  const int e = exp10 - 1;
  // The sign is written separately, so the zero filling applies to the magnitude alone: -7 becomes
  // "007" after "E-".
  std::string exponent = std::to_string(e < 0 ? -e : e);
  if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
  std::string r = X < 0 ? "-" : "";
  r += g[0];
  r += '.';
  r.append(g, 1, std::string::npos);
  r += e < 0 ? "E-" : "E+";
  return r + exponent;
}

// ---------------------------------------------------------------------------------------------
// Conversions and parsing

bool ReadPlainNumber(std::string_view S, double& X) {
  int errPos = 0;
  return ScanReal(S, 0, X, errPos);
}

bool ShortToInt(std::string_view S, int32_t& N) {
  int errPos = 0;
  int32_t v = 0;
  // Blanks are trimmed at the right only, so the reported position still fits the caller's text. N
  // holds that position after a failure, so the result must be tested before N is used as a
  // number.
  if (!ParseInteger(TrimRightView(S), v, errPos)) {
    N = errPos;
    return false;
  }
  N = v;
  return true;
}

bool ShortToIntVar(std::string_view S, int32_t& N) { return ShortToInt(S, N); }

bool ShortToReal(std::string_view S, double& X) {
  std::string s(S);
  const size_t comma = s.find(',');
  // Only the first comma changes, and the length stays the same, so error positions remain valid.
  // "1,234.5" becomes "1.234.5" and fails at position 6.
  if (comma != std::string::npos) s[comma] = '.';
  int errPos = 0;
  double v = 0;
  if (!ParseReal(TrimRightView(s), v, errPos)) {
    X = errPos;
    return false;
  }
  X = v;
  return true;
}

bool TextToReal(std::string_view S, double& X) { return ShortToReal(S, X); }

bool TextToRealDef(std::string_view S, double& X, double Default) {
  int errPos = 0;
  double v = 0;
  // The text is tried as it stands first. The comma is taken as a decimal point only when there is
  // no ".", so "1,234.5" ends in Default.
  if (ParseReal(TrimRightView(S), v, errPos)) {
    X = v;
    return true;
  }
  // The other decimal point: "2,5" reads as 2.5.
  const size_t comma = S.find(',');
  if (S.find('.') == std::string_view::npos && comma != std::string_view::npos) {
    std::string s(S);
    s[comma] = '.';
    if (ParseReal(TrimRightView(s), v, errPos)) {
      X = v;
      return true;
    }
  }
  X = Default;
  return false;
}

std::string IntToShort(int32_t N) { return std::to_string(N); }

std::string RealToStrFixed(uint8_t Width, uint8_t Decimals, double X) {
  return Short(FormatFixed(X, Width, Decimals));
}

std::string RealToText(double X) {
  // Both zeros are caught here; otherwise the smallest size class would print ten zero decimals.
  // Trailing zeros are kept in the other cases, so 1.5 gives "1.50000".
  if (X == 0) return "0.0";
  const double ax = std::fabs(X);
  std::string s;
  if (ax < 0.0001)
    s = FormatFixed(X, 12, 10);
  else if (ax >= 1000)
    s = FormatFixed(X, 15, 5);
  else if (ax >= 1)
    s = FormatFixed(X, 9, 5);
  else
    s = FormatFixed(X, 8, 6);
  return Short(DelBlanks(s));
}

std::string RealToTextExact(double X) {
  std::string text = RealToText(X);
  double back = 0;
  // Parsing the text back is the test of exactness: 0.1 gives "0.100000", which reads back equal
  // and is kept, while 1.234567 gives "1.23457", which does not, so the shortest exact text is
  // used.
  if (TextToRealDef(text, back, 0) && back == X) return text;
  char buf[400];
  // These bounds also keep fixed notation within the buffer: a value just under 1e300 needs 300
  // digits. Outside them to_chars chooses the shorter notation itself.
  const bool fixed = std::isfinite(X) && std::fabs(X) >= 1e-20 && std::fabs(X) < 1e300;
  const auto r = fixed ? std::to_chars(buf, buf + sizeof buf, X, std::chars_format::fixed)
                       : std::to_chars(buf, buf + sizeof buf, X);
  return std::string(buf, r.ptr);
}

std::string RealToTextFmt(double X) {
  // The size class is chosen before rounding, so 9.99996 still gets four decimals and prints as
  // "10.0000".
  const double ax = std::fabs(X);
  std::string s;
  if (ax < 0.1)
    s = FormatFixed(X, 8, 5);
  else if (ax >= 10)
    s = FormatFixed(X, 12, 2);
  else
    s = FormatFixed(X, 8, 4);
  return Short(TrimShort(s));
}

int32_t StrToIntDef(std::string_view S, int32_t Default) {
  int32_t n = 0;
  // After a failure n holds an error position, which must not be passed on as a value.
  return ShortToInt(S, n) ? n : Default;
}

double StrToRealDef(std::string_view S, double Default) {
  double x = Default;
  TextToRealDef(S, x, Default);
  return x;
}

int32_t ColorByName(std::string_view S, int32_t Default) {
  int32_t colour = Default;
  int errPos = 0;
  int32_t v = 0;
  // A number is only a provisional answer; the name search below still runs and a match wins.
  // Names are compared without blanks and regardless of ASCII case.
  if (ParseInteger(S, v, errPos)) colour = v;
  std::string name = DelBlanks(S);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const NamedColour& nc : ColourNames)
    if (name == nc.Name) return nc.Value;
  return colour;
}

bool ParseDatePlace(std::string_view S, int32_t& Day, int32_t& Month, int32_t& Year, double& Time,
                    double& Lat, double& Lon) {
  // Everything is parsed into locals and copied out at the very end, so a false result leaves all
  // the caller's variables as they were.
  double time = 12.0, lat = 0, lon = 0;
  int32_t day = 0, month = 0, year = 0;
  const size_t open = S.find('(');
  const std::string datePart = CutToChars(S.substr(0, open), 50);
  // The date and the time share "." as separator, so the time is simply the fourth word:
  // "15.3.2004.9:30" splits into 15, 3, 2004 and "9:30".
  if (!ShortToInt(ExtractWord(1, datePart, "."), day) ||
      !ShortToInt(ExtractWord(2, datePart, "."), month) ||
      !ShortToInt(ExtractWord(3, datePart, "."), year))
    return false;
  if (WordCount(datePart, ".") >= 4) {
    std::string timeWord = ExtractWord(4, datePart, ".");
    // Turning ":" into "." makes 9:30 the packed value 9.30, hours before the point and minutes
    // after it, not nine and three tenths of an hour.
    std::replace(timeWord.begin(), timeWord.end(), ':', '.');
    if (!ShortToReal(timeWord, time)) return false;
  }
  if (open != std::string_view::npos) {
    std::string_view place = S.substr(open + 1);
    // Without a closing bracket the find gives npos and the rest of the text is taken as the
    // place.
    place = place.substr(0, place.find(')'));
    std::string upper(place);
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Empty brackets count as no place and keep both coordinates at 0. Once there is any text,
    // both numbers are required, since a missing word is empty and does not parse.
    if (!upper.empty()) {
      const std::string latWord = ExtractWord(1, upper, ",");
      const std::string lonWord = ExtractWord(2, upper, ",");
      // The hemisphere letter is removed for parsing but stays in latWord, from which the sign is
      // taken afterwards: "40.4S" reads as 40.4 and then becomes -40.4.
      if (!ShortToReal(DelCharSet(latWord, "ENSW"), lat)) return false;
      if (!ShortToReal(DelCharSet(lonWord, "ENSW"), lon)) return false;
      if (latWord.find('S') != std::string::npos) lat = -lat;
      if (lonWord.find('W') != std::string::npos) lon = -lon;
    }
  }
  Day = day;
  Month = month;
  Year = year;
  Time = time;
  Lat = lat;
  Lon = lon;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Strings and words

std::string CharString(char Ch, uint8_t N) { return std::string(N, Ch); }

std::string PadLeft(std::string_view S, char Ch, uint8_t Len) {
  std::string r(S);
  const int len = CharLength(S);
  // The fill is computed from the character count, not from bytes, so accented text lines up too.
  if (len < Len) r.insert(0, static_cast<size_t>(Len - len), Ch);
  return Short(std::move(r));
}

std::string PadRight(std::string_view S, char Ch, uint8_t Len) {
  std::string r(S);
  const int len = CharLength(S);
  if (len < Len) r.append(static_cast<size_t>(Len - len), Ch);
  return Short(std::move(r));
}

std::string PadRightBlank(std::string_view S, uint8_t Len) { return PadRight(S, ' ', Len); }

std::string TrimLeftShort(std::string_view S) { return Short(std::string(TrimLeftView(S))); }
std::string TrimRightShort(std::string_view S) { return Short(std::string(TrimRightView(S))); }
std::string TrimShort(std::string_view S) {
  return Short(std::string(TrimLeftView(TrimRightView(S))));
}

int32_t WordCount(std::string_view S, const CharSet& Delims) { return CountWords(S, Delims); }
int32_t WordCountStr(std::string_view S, const CharSet& Delims) { return CountWords(S, Delims); }

std::string ExtractWordStr(int32_t N, std::string_view S, const CharSet& Delims) {
  size_t b = 0, e = 0;
  if (!FindWord(N, S, Delims, b, e)) return {};
  return std::string(S.substr(b, e - b));
}

std::string ExtractWord(int32_t N, std::string_view S, const CharSet& Delims) {
  return Short(ExtractWordStr(N, S, Delims));
}

int32_t WordPosition(int32_t N, std::string_view S, const CharSet& Delims) {
  size_t b = 0, e = 0;
  if (!FindWord(N, S, Delims, b, e)) return 0;
  // FindWord gives byte offsets, so the characters before the word are counted: in "é,b" the
  // second word is at position 3 although "b" is the fourth byte.
  return CharLength(S.substr(0, b)) + 1;
}

// Removes the space character alone; tabs and other control characters stay, unlike in the
// trimming functions.
std::string DelBlanks(std::string_view S) { return Short(DeleteMatching(S, " ")); }

std::string DelChar(std::string_view S, char Ch) {
  CharSet set;
  set.Add(Ch);
  return Short(DeleteMatching(S, set));
}

std::string DelCharSet(std::string_view S, const CharSet& Chars) {
  return Short(DeleteMatching(S, Chars));
}

std::string DelCharSetStr(std::string_view S, const CharSet& Chars) {
  return DeleteMatching(S, Chars);
}

std::string ShortenText(std::string_view S, int32_t MaxLen) {
  if (CharLength(S) <= MaxLen) return Short(std::string(S));
  return Short(CutToChars(S, std::max(MaxLen - 2, 0)) + "..");
}

std::string ReplaceFirst(std::string_view Old, std::string_view New, std::string_view S) {
  std::string r(S);
  // An empty Old would be found at position 0 and put New in front of the text.
  if (Old.empty()) return r;
  const size_t p = r.find(Old);
  if (p != std::string::npos) r.replace(p, Old.size(), New);
  return r;
}

std::string ReplaceAll(std::string_view Old, std::string_view New, std::string_view S) {
  std::string out;
  if (Old.empty()) return std::string(S);
  out.reserve(S.size());
  if (New.size() >= Old.size()) {
    // Replacing again could go on without end or grow the text without bound: each occurrence
    // of S is replaced once.
    size_t from = 0;
    // The search runs over S and not over out, so inserted text is never looked at again.
    for (size_t p; (p = S.find(Old, from)) != std::string_view::npos; from = p + Old.size())
      out.append(S, from, p - from).append(New);
    out.append(S, from, std::string_view::npos);
    return out;
  }
  // The text shrinks with every replacement, so replacing the first occurrence while there is
  // one ends. out never holds an occurrence; a replacement is read again from `pending` (kept
  // reversed) ahead of the rest of S, so occurrences it forms with its neighbours are found.
  std::string pending;
  size_t next = 0;
  while (!pending.empty() || next < S.size()) {
    if (pending.empty()) {
      out += S[next++];
    } else {
      out += pending.back();
      pending.pop_back();
    }
    // out held no occurrence before this byte, so a new one can only end at the byte just added
    // and testing the tail is enough. Comparing the last byte first avoids most full comparisons.
    if (out.size() >= Old.size() && out.back() == Old.back() &&
        std::string_view(out).substr(out.size() - Old.size()) == Old) {
      out.resize(out.size() - Old.size());
      // Reversed, the first byte of New lies at the back of pending and is read first. With "ab"
      // replaced by "", "aabb" builds "aab", drops to "a", takes the last "b" and ends empty.
      pending.append(New.rbegin(), New.rend());
    }
  }
  return out;
}

void DeleteLastChar(std::string& S, int32_t MaxLen) {
  if (!S.empty()) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so that a multi-byte
    // character is removed whole.
    size_t p = S.size() - 1;
    while (p > 0 && (static_cast<unsigned char>(S[p]) & 0xC0) == 0x80) --p;
    S.erase(p);
  }
  S = CutToChars(S, MaxLen);
}

std::string AddBackslash(std::string_view Path) {
  std::string r(Path);
  // A path ending in ":" is left alone because on Windows "C:" means the current directory of the
  // drive, while "C:\" means its root.
  if (!r.empty() && r.back() != ':' && r.back() != '\\') r += '\\';
  return Short(std::move(r));
}

std::string StrOrBlank(std::string_view S) { return S.empty() ? std::string(" ") : std::string(S); }

// The blocks must not overlap. Raw bytes are exchanged without running constructors or
// assignments, so this suits trivially copyable data.
void SwapMem(void* A, void* B, std::size_t Size) {
  auto* a = static_cast<unsigned char*>(A);
  auto* b = static_cast<unsigned char*>(B);
  std::swap_ranges(a, a + Size, b);
}

// ---------------------------------------------------------------------------------------------
// Numbers and angles

double AddValue(double& Sum, double X) {
  // A total that starts as missing stays missing until the first present value, which keeps "no
  // data" distinct from a sum of zero.
  if (!IsMissing(X)) Sum = IsMissing(Sum) ? X : Sum + X;
  return Sum;
}

int32_t ClampInt(int32_t Lo, int32_t Hi, int32_t V) {
  if (V < Lo) V = Lo;
  if (V > Hi) V = Hi;
  return V;
}

double ClampReal(double Lo, double Hi, double V) {
  // NaN fails both comparisons and is returned unchanged.
  if (V < Lo) V = Lo;
  if (V > Hi) V = Hi;
  return V;
}

void HourTo12(double H24, bool& PM, double& H12) {
  PM = H24 >= 12;
  const double h = PM ? H24 - 12 : H24;
  // The first hour of each half day is shown as twelve: 0.5 becomes 12.5 AM, 12.25 becomes 12.25
  // PM and 13.5 becomes 1.5 PM.
  H12 = h < 1 ? h + 12 : h;
}

double HourFrom12(bool PM, double H12) {
  // Twelve stands for zero within its half day, so it is reduced before the PM offset: 12.25 PM
  // becomes 0.25 and then 12.25.
  if (H12 >= 12) H12 -= 12;
  return PM ? H12 + 12 : H12;
}

std::string OrdinalSuffix(int32_t N) {
  switch (N) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

std::string AngleToText(uint8_t Style, double X) {
  if (!AngleUsable(X)) return {};
  const double ax = std::fabs(X);
  // The smaller the angle, the finer the text: above 100 degrees the whole degree, above half a
  // degree minutes, then seconds, and hundredths up to 1/120 degree, which is 30 arc seconds.
  if (Style == 10) Style = ax > 100 ? 0 : ax > 0.5 ? 1 : ax <= 0.008333333333333333 ? 3 : 2;
  if (Style > 3) return {};
  int32_t d, m, s, h;
  SplitDeg(ax, d, m, s, h);
  // Tested on the fields before rounding. Without it style 0, which counts degrees from 1, would
  // show a zero angle as "01°".
  if (d == 0 && m == 0 && s == 0 && h == 0) return "0°";
  return Short((X > 0 ? "" : "-") + FieldsText(Style, RoundedFields(Style, ax)));
}

std::string LatitudeToText(uint8_t Style, double X) {
  if (!AngleUsable(X) || Style > 3) return {};
  const double ax = std::fabs(X);
  // The hemisphere letter takes the place of the sign, so the fields are built from the magnitude.
  return Short(FieldsText(Style, RoundedFields(Style, ax)) + (X > 0 ? "N" : "S"));
}

std::string LongitudeToText(uint8_t Style, double Lon, const GlyphSettings& Glyphs) {
  if (!AngleUsable(Lon)) return {};
  // A hundredth of an arc second, so that 29°59'59.99999" does not print as 29°59'59".
  double l = Lon + 2.777777777777778e-06;
  // The added slack could carry a longitude at the end of the circle beyond 360, so it is capped.
  if (l > 360) l = 360;
  const double p = RealMod(30, l);
  int sign = ZodiacSignOf(l);
  // The hundred only selects abbreviations instead of glyphs; the remainder is the ordinary angle
  // style 0 to 3.
  const uint8_t angleStyle = Style >= 100 ? static_cast<uint8_t>(Style - 100) : Style;
  // Styles 4..6 round like style 1 (seconds above 30 raise the minutes).
  const uint8_t rounding = angleStyle >= 4 && angleStyle <= 6 ? 1 : angleStyle;
  AngleFields f = RoundedFields(rounding, p);
  // In style 1, 59°59'31" has 29°59'31" within its sign and rounds to 30°00', so it must show as
  // 0° of the following sign. The modulo takes sign 12 back to 1.
  if (f.D >= 30) {  // rounded up to the next sign's 0°
    f.D -= 30;
    sign = sign % 12 + 1;
  }
  const std::string glyph = GlyphText(Glyphs.SignGlyph[sign]);
  // Stays empty for a style that matches none of the branches.
  std::string text;
  if (Style <= 3) {
    text = FieldsText(Style, f) + " " + glyph;
  } else if (Style == 4) {
    text = std::to_string(f.D + 1) + glyph;
  } else if (Style == 5) {
    text = std::to_string(f.D) + glyph + TwoDigits(f.M);
  } else if (Style == 6) {
    text = std::to_string(f.D) + "°" + glyph + TwoDigits(f.M) + "'";
  } else if (Style >= 100 && Style <= 103) {
    text = FieldsText(angleStyle, f) + " " + SignAbbreviations[sign];
  }
  return Short(std::move(text));
}

std::string AngleToShortText(uint8_t Style, double X) {
  switch (Style) {
    case 0: return IntToShort(static_cast<int32_t>(Trunc(X)) + 1);
    // The value is already packed as degrees and minutes, so two decimals print the minutes. The
    // fixed width leaves leading blanks before short values.
    case 2: return FormatFixed(static_cast<double>(RoundDmsToMinutes(DegToDmsSec(X))), 6, 2);
    case 4: return FormatFixed(static_cast<double>(DegToDmsSec(X)), 8, 4);
    default: return {};
  }
}

std::string PeriodToText(uint8_t Style, long double Days) {
  constexpr long double WholeUnitSlack = 1e-6L;
  // The sign is dropped, so a negative period reads the same as a positive one.
  const long double d = std::fabs(Days);
  if (!std::isfinite(d)) return {};
  const int moreDecimals = Style == 1;
  std::string s;
  const long double years = d / TropicalYear;
  if (years > 2.5L) {
    s = FormatFixed(static_cast<double>(years), 7, moreDecimals ? 3 : 1) + " y";
  } else if (d >= 1) {
    const long double rounded = std::nearbyint(d);
    // A count within 0.001 above a whole number prints without decimals, so 7.0004 gives "7 d".
    // One day is excepted and falls through to four decimals as "1.0000 d".
    if (d - std::trunc(d) < 0.001L && rounded != 1) {
      s = std::to_string(static_cast<int64_t>(rounded)) + " d";
    } else if (d < 5) {
      s = FormatFixed(static_cast<double>(d), 7, 4) + " d";
    } else {
      s = FormatFixed(static_cast<double>(d), 7, moreDecimals ? 3 : 1) + " d";
    }
  } else if (d < 1.0L / 1440) {
    // The unit limits are fractions of a day: 1/1440 is one minute and 1/24 one hour.
    s = FormatFixed(static_cast<double>(d * 86400), 7, 1) + " s";
  } else if (d < 1.0L / 24) {
    // Whole seconds, counted so that 90 s given as 90/86400 days is not 89.99999... s.
    const int64_t seconds = static_cast<int64_t>(d * 86400 + WholeUnitSlack);
    // Division and remainder split the same whole count, so 90 seconds give "1 m: 30 s" and the
    // second part stays below 60.
    s = std::to_string(seconds / 60) + " m: " + std::to_string(seconds % 60) + " s";
  } else {
    const int64_t minutes = static_cast<int64_t>(d * 1440 + WholeUnitSlack);
    s = std::to_string(minutes / 60) + " h: " + std::to_string(minutes % 60) + " m";
  }
  // The fixed-width numbers above are padded on the left, and those blanks are removed here.
  return Short(std::string(TrimLeftView(s)));
}

}  // namespace foundation
