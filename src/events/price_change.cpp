/*
 * Stores, compares and words a price-change condition. Its type decides which fields matter: Value
 * for points and percent, GradeIndex and GradeCount for grades. The comparison and the display
 * follow that split, while the stored text carries all four fields whatever the type.
 * PriceChangeDirection supplies the sign by which PriceChangeSpecText picks the up word, the down
 * word or "No Changes".
 */
#include "events/price_change.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"

namespace events {

namespace {

// NaN fails both comparisons and counts as 0, thus as no direction.
int SignOfNumber(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The value as the stored text writes it; with more digits when that text would not read back
// the same value.
std::string StoredValueText(double v) {
  std::string text = foundation::RealToText(v);
  double back = 0;
  if (foundation::TextToReal(text, back) && back == v) return text;
  // Plain to_chars writes the shortest text that reads back to the same double, at most 24
  // characters, so 32 suffice. It adds no terminating zero, hence the string is built from the two
  // pointers.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// On failure n keeps its old value, but callers set their default again anyway.
bool ReadInteger(const std::string& word, int32_t& n) {
  const std::string trimmed = foundation::TrimShort(word);
  if (trimmed.empty()) return false;
  int32_t v = 0;
  if (!foundation::ShortToInt(trimmed, v)) return false;
  n = v;
  return true;
}

// Grade names by count (2..9), grades 1..count.
constexpr std::array<std::array<const char*, 9>, 8> kGradeNames = {{
    {"Low", "High"},
    {"Low", "Meddium", "High"},
    {"Lowest", "Low", "Medium", "High"},
    {"Lowest", "Low", "Medium", "High", "Highest"},
    {"Lowest", "Lower", "Low", "Medium", "High", "Highest"},
    {"Lowest", "Lower", "Low", "Medium", "High", "Higher", "Highest"},
    {"Lowest", "Lower", "Low", "Low Medium", "Medium", "High", "Higher", "Highest"},
    {"Lowest", "Lower", "Low", "Low Medium", "Medium", "High Medium", "High", "Higher", "Highest"},
}};

}  // namespace

bool PriceChangeSpecUsed(const PriceChangeSpec& Spec) { return Spec.Type != PriceChangeNotUsed; }

int PriceChangeDirection(const PriceChangeSpec& Spec) {
  switch (Spec.Type) {
    case PriceChangePoints:
    case PriceChangePercent: return SignOfNumber(Spec.Value);
    case PriceChangeGrade: return SignOfNumber(Spec.GradeIndex);
    default: return 0;
  }
}

// Fields the type does not use are ignored: two percent conditions with different grades are equal
// if their values match exactly.
bool SamePriceChange(const PriceChangeSpec& A, const PriceChangeSpec& B) {
  if (A.Type != B.Type) return false;
  switch (A.Type) {
    case PriceChangePoints:
    case PriceChangePercent: return A.Value == B.Value;
    case PriceChangeGrade: return A.GradeIndex == B.GradeIndex && A.GradeCount == B.GradeCount;
    default: return true;
  }
}

// to_string promotes the one-byte Type to int, so it is written as a number and not as a
// character.
std::string PriceChangeIniText(const PriceChangeSpec& Spec) {
  return std::to_string(Spec.Type) + ";" + StoredValueText(Spec.Value) + ";" +
         std::to_string(Spec.GradeIndex) + ";" + std::to_string(Spec.GradeCount);
}

PriceChangeSpec ParsePriceChangeIniText(std::string_view Text) {
  const foundation::CharSet delims(";");
  auto word = [&](int n) { return foundation::ExtractWord(n, Text, delims); };
  PriceChangeSpec spec{};
  int32_t type = 0;
  if (!ReadInteger(word(1), type)) type = 0;
  // The range is checked before narrowing; 256 cast to one byte first would become 0 and pass as a
  // valid type.
  spec.Type = (type >= 0 && type <= PriceChangeNotUsed) ? static_cast<uint8_t>(type)
                                                        : uint8_t{PriceChangeNotUsed};
  double value = 1;
  const std::string valueWord = foundation::TrimShort(word(2));
  // The default is assigned again because a readable but infinite value has already overwritten
  // it.
  if (valueWord.empty() || !foundation::TextToReal(valueWord, value) || !std::isfinite(value))
    value = 1;
  spec.Value = value;
  // The spec is packed: its integers are read into locals, never through references to them.
  int32_t index = 1, count = 2;
  if (!ReadInteger(word(3), index)) index = 1;
  if (!ReadInteger(word(4), count)) count = 2;
  // Neither grade number is range-checked here; PriceChangeText copes with values outside its
  // table.
  spec.GradeIndex = index;
  spec.GradeCount = count;
  return spec;
}

std::string PriceChangeText(int32_t GradeCount, int32_t GradeIndex) {
  // Widening comes first because -2147483648 has no positive counterpart in 32 bits.
  const int64_t grade = std::llabs(static_cast<int64_t>(GradeIndex));
  if (grade == 0) return "No Changes";
  // Grade 3 of 12 gives "25%". A grade above the count is not refused on this path: 15 of 12 gives
  // "125%".
  if (GradeCount > 9)
    return std::to_string(foundation::Round(static_cast<double>(grade) * 100.0 / GradeCount)) + "%";
  // Shorter rows of the table end in null pointers, so the grade must not exceed the count before
  // a string is made from the entry. Count 5 and grade 4 read row 3, column 3: "High".
  if (GradeCount < 2 || grade > GradeCount) return "";
  return kGradeNames[GradeCount - 2][grade - 1];
}

std::string PriceChangeSpecText(const PriceChangeSpec& Spec, std::string_view UpWord,
                                std::string_view DownWord, int Mode) {
  std::string text;
  switch (Spec.Type) {
    // Value is passed with its sign, whereas PriceChangeText drops the sign of a grade.
    case PriceChangePoints: text = foundation::RealToText(Spec.Value) + " pt."; break;
    case PriceChangePercent: text = foundation::RealToText(Spec.Value) + " %"; break;
    case PriceChangeGrade:
      text =
          (Mode == 0 ? " GRADE(" : " (") + PriceChangeText(Spec.GradeCount, Spec.GradeIndex) + ")";
      break;
    // Returning here keeps an unused condition from reaching the direction switch, which would
    // word it as "No Changes".
    default: return "";
  }
  switch (PriceChangeDirection(Spec)) {
    case -1: return std::string(DownWord) + " " + text;
    case 1: return std::string(UpWord) + " " + text;
    default: return "No Changes";
  }
}

}  // namespace events
