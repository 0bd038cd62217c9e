#pragma once
// The program's text toolbox: word splitting over delimiter sets, padding and trimming, number
// parsing with "." or "," as the decimal point, the fixed number formats, and the texts of
// angles, latitudes, zodiac positions and periods.
//
// Texts are UTF-8 std::string. "Short" results (the original's short strings) are cut to 255
// characters; lengths, positions and limits count characters, not bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

struct GlyphSettings;

inline constexpr int ShortStringMax = 255;

// A set of single-byte characters (delimiters, characters to delete). Members are meant to be
// ASCII: a UTF-8 multi-byte character given here adds its separate bytes.
class CharSet {
 public:
  constexpr CharSet() = default;
  constexpr CharSet(std::string_view chars) {  // NOLINT: a literal reads as the set of its chars
    for (char c : chars) Add(c);
  }
  constexpr CharSet(const char* chars) : CharSet(std::string_view(chars)) {}  // NOLINT
  constexpr void Add(char c) {
    const auto b = static_cast<unsigned char>(c);
    bits_[b >> 6] |= uint64_t{1} << (b & 63);
  }
  constexpr bool Contains(char c) const {
    const auto b = static_cast<unsigned char>(c);
    return (bits_[b >> 6] >> (b & 63)) & 1;
  }

 private:
  uint64_t bits_[4]{};
};

// Entry Index of a table of texts (month or weekday names), or an empty text when the index
// lies outside the table.
template <class Text, size_t N>
std::string_view TextAt(const std::array<Text, N>& Table, int64_t Index) {
  return Index >= 0 && Index < static_cast<int64_t>(N) ? std::string_view(Table[Index])
                                                       : std::string_view();
}

// Cuts S to at most MaxChars characters (whole UTF-8 characters).
std::string CutToChars(std::string_view S, int MaxChars = ShortStringMax);
// Number of characters of a UTF-8 text.
int CharLength(std::string_view S);

// ---------------------------------------------------------------------------------------------
// Delphi-style number formats, always with "." whatever the locale.

// "%*.*f": X with Decimals decimals, right-aligned in Width places (no padding when the text is
// longer). Rounded as the original formatter does: X is taken to 18 significant digits, then
// halves go away from zero (0.125 gives 0.13, 1.005 = 1.00499999... gives 1.00). A value that
// rounds to zero has no minus sign. FormatFixed(x) is "%f" (two decimals).
std::string FormatFixed(double X, int Width = 0, int Decimals = 2);
// "%g": general text with 15 significant digits, trailing zeros removed; fixed notation when the
// value has at most 15 integer digits and is at least 0.00001 in magnitude, else 1.5E-7 / 1E20.
std::string FormatGeneral(double X);
// "%e": scientific text with 15 significant digits: a minus sign when negative, one digit, ".",
// 14 digits, "E", the exponent's sign and at least three exponent digits (1.50000000000000E+003).
// Rounded from 18 significant digits, halves away from zero, as FormatFixed.
std::string FormatScientific(double X);

// ---------------------------------------------------------------------------------------------
// Conversions and parsing

// Integer text (trailing blanks ignored). On failure N := position (1-based) of the first bad
// character and the result is false.
bool ShortToInt(std::string_view S, int32_t& N);
bool ShortToIntVar(std::string_view S, int32_t& N);
// Real text with "." or "," (the first "," is read as "."), trailing blanks ignored. On failure
// X := position of the first bad character and the result is false.
bool ShortToReal(std::string_view S, double& X);
bool TextToReal(std::string_view S, double& X);
// Real text with either decimal point; X := Default and false when it does not read.
bool TextToRealDef(std::string_view S, double& X, double Default);
// The integer of S (as ShortToInt), or Default when S is not one.
int32_t StrToIntDef(std::string_view S, int32_t Default);
// The number of S (as TextToRealDef, "." or ","), or Default when S is not one.
double StrToRealDef(std::string_view S, double Default);
// A number in "." notation (sign, fraction and exponent optional) and nothing else, not even
// blanks. X is unchanged when the text is not such a number.
bool ReadPlainNumber(std::string_view S, double& X);
std::string IntToShort(int32_t N);
// X right-aligned in Width places with Decimals decimals.
std::string RealToStrFixed(uint8_t Width, uint8_t Decimals, double X);
// X with a number of decimals chosen by its size, without blanks ("0.0" for 0).
std::string RealToText(double X);
// RealToText(X), or the shortest text that reads back as X when RealToText's decimals cannot
// carry it (fixed notation unless X is very small or large).
std::string RealToTextExact(double X);
// X as "%8.5f" (|X| < 0.1), "%12.2f" (|X| >= 10) or "%8.4f", trimmed.
std::string RealToTextFmt(double X);
// Colour value (blue-green-red) of an integer text or one of the sixteen colour names.
int32_t ColorByName(std::string_view S, int32_t Default);
// Reads "15.3.2004.9:30 (40.4251N, 74.0023W)": date, optional packed time (noon when absent),
// optional packed latitude and longitude (0 when absent; S and W negative).
bool ParseDatePlace(std::string_view S, int32_t& Day, int32_t& Month, int32_t& Year, double& Time,
                    double& Lat, double& Lon);

// ---------------------------------------------------------------------------------------------
// Strings and words

std::string CharString(char Ch, uint8_t N);
// S filled with Ch on the left (right) up to Len characters; S itself when not shorter.
std::string PadLeft(std::string_view S, char Ch, uint8_t Len);
std::string PadRight(std::string_view S, char Ch, uint8_t Len);
std::string PadRightBlank(std::string_view S, uint8_t Len);
// Remove leading / trailing / both characters below "!" (blanks and control characters).
std::string TrimLeftShort(std::string_view S);
std::string TrimRightShort(std::string_view S);
std::string TrimShort(std::string_view S);
// Words are maximal runs of characters outside Delims; no empty words.
int32_t WordCount(std::string_view S, const CharSet& Delims);
int32_t WordCountStr(std::string_view S, const CharSet& Delims);
// The N-th word (1-based); empty when there are fewer.
std::string ExtractWord(int32_t N, std::string_view S, const CharSet& Delims);
std::string ExtractWordStr(int32_t N, std::string_view S, const CharSet& Delims);
// Character position (1-based) of the first character of the N-th word; 0 when there are fewer.
int32_t WordPosition(int32_t N, std::string_view S, const CharSet& Delims);
std::string DelBlanks(std::string_view S);
std::string DelChar(std::string_view S, char Ch);
std::string DelCharSet(std::string_view S, const CharSet& Chars);
std::string DelCharSetStr(std::string_view S, const CharSet& Chars);
// S, or its first MaxLen - 2 characters followed by "..".
std::string ShortenText(std::string_view S, int32_t MaxLen);
// The first occurrence of Old replaced by New.
std::string ReplaceFirst(std::string_view Old, std::string_view New, std::string_view S);
// Every occurrence of Old replaced by New, in one pass. When New is shorter than Old, occurrences
// that a replacement forms with its neighbours are replaced too, as long as any remain (ab by ""
// makes aabb empty); otherwise each occurrence of S is replaced once, left to right. An empty Old
// changes nothing.
std::string ReplaceAll(std::string_view Old, std::string_view New, std::string_view S);
// S without its last character, kept to at most MaxLen characters.
void DeleteLastChar(std::string& S, int32_t MaxLen);
// Path + "\" unless Path is empty or ends with ":" or "\".
std::string AddBackslash(std::string_view Path);
// S, or one blank when S is empty.
std::string StrOrBlank(std::string_view S);
// Exchanges two memory blocks of Size bytes.
void SwapMem(void* A, void* B, std::size_t Size);

// ---------------------------------------------------------------------------------------------
// Numbers and angles

// Sum += X, skipping a missing X and replacing a missing Sum. Returns Sum.
double AddValue(double& Sum, double X);
// V raised to Lo, then lowered to Hi (Hi wins when Lo > Hi).
int32_t ClampInt(int32_t Lo, int32_t Hi, int32_t V);
double ClampReal(double Lo, double Hi, double V);
// 24-hour to 12-hour clock (0h and 12h both show as 12).
void HourTo12(double H24, bool& PM, double& H12);
double HourFrom12(bool PM, double H12);
// "st", "nd", "rd" for 1, 2, 3; "th" for every other number.
std::string OrdinalSuffix(int32_t N);
// Degrees as text. Style 0: the current degree counted from 1; 1: degrees and minutes; 2: with
// seconds; 3: with hundredths of a second; 10: the style chosen by the size of X. Rounding of
// the last field carries into the fields before it (60" into the minutes, 60' into the degrees).
std::string AngleToText(uint8_t Style, double X);
// Latitude as text in styles 0..3 followed by "N" or "S".
std::string LatitudeToText(uint8_t Style, double X);
// Zodiac position as text: styles 0..3 the angle within the sign and the sign glyph, 4..6 short
// forms with the glyph, 100..103 the angle and the sign abbreviation in upper case. The sign
// glyphs are those of Glyphs.
std::string LongitudeToText(uint8_t Style, double Lon, const GlyphSettings& Glyphs);
// Style 0: whole degree + 1; 2: packed D.MM; 4: packed D.MMSS. Other styles give "".
std::string AngleToShortText(uint8_t Style, double X);
// A period of Days in years, days, hours, minutes or seconds (style 1 with more decimals).
std::string PeriodToText(uint8_t Style, long double Days);

}  // namespace foundation
