/*
 * Turns one text line into a local date, a time of day and the numbers behind them, and a date
 * with hours into a universal moment. ParseLineFields drives the work on a buffer it edits:
 * leading fields are cut, the text is normalised, the first word is read as the date and the
 * second as the time, and what follows is returned as a view into that buffer. ParsePriceLine goes
 * on from there to LocalPriceMoment, which takes off the time zone. Callers pass the remaining
 * text to ValueField or SplitValueFields and each resulting field to ReadValueField. The order
 * matters: the word readers expect upper case and the underscores that NormalizeLineText puts in.
 * The code keeps no state between calls.
 */
#include "prices/price_text_parser.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "astro/time_zones.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"

namespace prices {
namespace {

using foundation::CharSet;

// Control characters and the blank.
constexpr CharSet WithControls(std::string_view extra) {
  CharSet set;
  for (int c = 0; c <= ' '; ++c) set.Add(static_cast<char>(c));
  for (char c : extra) set.Add(c);
  return set;
}

// D1: control characters, blank, double quote, comma; D1s adds the semicolon.
constexpr CharSet kD1 = WithControls("\",");
// Used for the time layouts that let a semicolon join date and time, so that "DATE;21:45:15"
// splits into two words there.
constexpr CharSet kD1s = WithControls("\",;");
// The separators of the numeric date layouts.
constexpr CharSet kSlash("/"), kDot("."), kDashDotSlash("-./"), kDotSlash("./"), kBlankSlash(" /");
// Words of the month-name normalisation: control characters, blank, quote, comma, minus.
constexpr CharSet kNameWords = WithControls("\",-");

// Dt: the parts of a time word. Bytes from 128 on stand for the letters of other alphabets
// (a Cyrillic letter is two such bytes in UTF-8).
constexpr CharSet MakeTimeDelimiters() {
  CharSet set(":_");
  for (char c = 'A'; c <= 'Z'; ++c) set.Add(c);
  for (char c = 'a'; c <= 'z'; ++c) set.Add(c);
  // The counter is an int because an unsigned char could not pass 255 and the loop would not end.
  for (int c = 128; c <= 255; ++c) set.Add(static_cast<char>(c));
  return set;
}
// Digits are left out, so the words cut with this set are the numbers: "21:45:15" gives 21, 45 and
// 15, and "9:45_PM" gives 9 and 45 with no third word.
constexpr CharSet kDt = MakeTimeDelimiters();

// Index 0 is January here and in kShortMonths. MonthFromName turns the index into a month by
// adding 1, so both tables must keep calendar order.
constexpr std::array<std::string_view, 12> kLongMonths = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr std::array<std::string_view, 12> kShortMonths = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The byte span [Begin, End) of the N-th word (from 1); runs of delimiters separate once.
bool WordSpan(std::string_view S, int N, const CharSet& Delims, size_t& Begin, size_t& End) {
  size_t i = 0;
  for (int k = 1;; ++k) {
    while (i < S.size() && Delims.Contains(S[i])) ++i;
    if (i >= S.size()) return false;
    const size_t b = i;
    while (i < S.size() && !Delims.Contains(S[i])) ++i;
    if (k == N) {
      Begin = b;
      End = i;
      return true;
    }
  }
}

// A missing word comes back as an empty view, which ReadWhole refuses, so callers need no separate
// test for it.
std::string_view Word(std::string_view S, int N, const CharSet& Delims) {
  size_t b = 0, e = 0;
  return WordSpan(S, N, Delims, b, e) ? S.substr(b, e - b) : std::string_view{};
}

// The words of a text one after the other (as Word(S, 1), Word(S, 2), ...).
class Words {
 public:
  Words(std::string_view S, const CharSet& Delims) : s_(S), delims_(Delims) {}
  std::string_view Next() {
    while (i_ < s_.size() && delims_.Contains(s_[i_])) ++i_;
    const size_t b = i_;
    while (i_ < s_.size() && !delims_.Contains(s_[i_])) ++i_;
    return s_.substr(b, i_ - b);
  }

 private:
  std::string_view s_;
  // Held by reference: the set must outlive this object.
  const CharSet& delims_;
  size_t i_ = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// False when no byte of Text is a double quote or "A" and above (so no letter), eight bytes at
// a time: most price lines hold neither.
bool MayHoldLettersOrQuotes(std::string_view Text) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  // Worked on a byte: 0x41 ("A") + 0x3F = 0x80 sets the high bit, while 0x40 + 0x3F = 0x7F does
  // not. With the high bit masked off first, the largest sum is 0x7F + 0x3F = 0xBE, so nothing
  // carries into the neighbouring byte.
  constexpr uint64_t kToA = 0x3F3F3F3F3F3F3F3FULL;  // 0x41 + 0x3F sets the high bit
  constexpr uint64_t kQuotes = 0x2222222222222222ULL;
  size_t i = 0;
  for (; i + 8 <= Text.size(); i += 8) {
    uint64_t w = 0;
    // Copied rather than read through a cast pointer, since the text may start at any address.
    std::memcpy(&w, Text.data() + i, 8);
    // The "| w" brings back the bytes from 128 on, whose high bit the mask removed, so text in
    // other alphabets also counts as possible letters.
    const uint64_t letters = (((w & kLow7) + kToA) | w) & kHigh;
    const uint64_t q = w ^ kQuotes;  // a zero byte where a quote stands
    // Subtracting one sets the high bit of a zero byte, and "& ~q" drops bytes that had that bit
    // already. A borrow can mark a byte above a real zero, but only when there is a real one, so
    // the yes or no answer is exact.
    const uint64_t quotes = (q - kOnes) & ~q & kHigh;
    if (letters | quotes) return true;
  }
  // The last bytes, fewer than eight, are tested one by one by the same rule.
  for (; i < Text.size(); ++i)
    if (static_cast<unsigned char>(Text[i]) >= 'A' || Text[i] == '"') return true;
  return false;
}

// False for an empty or unreadable text, with N unchanged. Callers rely on that when they preset a
// value.
bool ReadWhole(std::string_view S, int32_t& N) {
  // Plain digits, as the parts of a date nearly always are, read at once; anything else as the
  // program reads whole numbers.
  if (!S.empty() && S.size() <= 9) {
    int32_t v = 0;
    size_t k = 0;
    for (; k < S.size() && IsDigit(S[k]); ++k) v = v * 10 + (S[k] - '0');
    if (k == S.size()) {
      N = v;
      return true;
    }
  }
  int32_t v = 0;
  if (S.empty() || !foundation::ShortToInt(S, v)) return false;
  N = v;
  return true;
}

void SetError(std::string* ErrorText, std::string Text) {
  // ErrorText may be null when the caller wants no message.
  if (ErrorText) *ErrorText = foundation::CutToChars(Text);
}

// Years of the two-digit layouts.
int32_t CenturyOfShortYear(int32_t Year, ShortYearRule Rule) {
  if (Rule == ShortYearRule::Y2000) return Year <= 60 ? Year + 2000 : Year + 1900;
  return (Year >= 0 && Year <= 10) ? Year + 2000 : Year + 1900;
}

// The order in which day, month and year stand in the text.
enum class Order { MDY, DMY, YMD, YDM };

// A date word of three numbers in the given order.
bool ReadNumericDate(std::string_view Word3, const CharSet& Seps, Order order,
                     std::string* ErrorText, int32_t& Day, int32_t& Month, int32_t& Year) {
  static constexpr const char* kNames[3] = {"Day", "Month", "Year"};
  int roles[3];  // 0 day, 1 month, 2 year, by word
  switch (order) {
    case Order::MDY: roles[0] = 1, roles[1] = 0, roles[2] = 2; break;
    case Order::DMY: roles[0] = 0, roles[1] = 1, roles[2] = 2; break;
    case Order::YMD: roles[0] = 2, roles[1] = 1, roles[2] = 0; break;
    case Order::YDM: roles[0] = 2, roles[1] = 0, roles[2] = 1; break;
  }
  // Indexed by role, not by position. With YDM, "2003.05.01" stores 2003 in v[2], 5 in v[0] and 1
  // in v[1], which is 5 January 2003.
  int32_t v[3] = {0, 0, 0};
  Words parts(Word3, Seps);
  for (int w = 0; w < 3; ++w) {
    const std::string_view part = parts.Next();
    const int role = roles[w];
    int32_t n = 0;
    bool ok = ReadWhole(part, n);
    if (ok && role == 0) ok = n >= 1 && n <= 31;
    if (ok && role == 1) ok = n >= 1 && n <= 12;
    if (!ok) {
      SetError(ErrorText, CantExtractText(kNames[role], Word3, part));
      return false;
    }
    v[role] = n;
  }
  Day = v[0];
  Month = v[1];
  Year = v[2];
  return true;
}

// Two-character part of a fixed-width date word.
bool ReadFixedPart(std::string_view Part, int32_t Lo, int32_t Hi, int32_t& N) {
  int32_t v = 0;
  if (!ReadWhole(Part, v) || v < Lo || v > Hi) return false;
  N = v;
  return true;
}

}  // namespace

// May have set some of the outputs before it fails, so a caller that must keep its old values
// passes locals, as ReadPriceDate does.
bool ReadDateWord(std::string_view DateWord, int DateLayout, ShortYearRule Rule,
                  std::string* ErrorText, int32_t& Day, int32_t& Month, int32_t& Year) {
  switch (DateLayout) {
    case 0: {  // YYMMDD
      if (DateWord.size() != 6) return false;
      const std::string_view yy = DateWord.substr(0, 2), mm = DateWord.substr(2, 2),
                             dd = DateWord.substr(4, 2);
      // The comma operator stores the message and then makes the return value false, because
      // SetError itself returns nothing.
      if (!ReadFixedPart(yy, 0, 99, Year)) return SetError(ErrorText, std::string(yy) + " not a year"), false;
      if (!ReadFixedPart(mm, 1, 12, Month)) return SetError(ErrorText, std::string(mm) + " not a month"), false;
      if (!ReadFixedPart(dd, 1, 31, Day)) return SetError(ErrorText, std::string(dd) + " not a day"), false;
      Year = CenturyOfShortYear(Year, Rule);
      return true;
    }
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: {
      const bool slash = DateLayout == 1 || DateLayout == 2 || DateLayout == 5 || DateLayout == 6;
      // Odd numbers among layouts 1 to 8 put the month first and even ones the day: 5 is
      // MM/DD/YYYY, 6 is DD/MM/YYYY.
      const bool monthFirst = DateLayout % 2 == 1;
      if (!ReadNumericDate(DateWord, slash ? kSlash : kDot,
                           monthFirst ? Order::MDY : Order::DMY, ErrorText, Day, Month, Year))
        return false;
      if (DateLayout <= 4) Year = CenturyOfShortYear(Year, Rule);
      return true;
    }
    case 9: case 10: case 11: {
      // The date word arrives here with underscores from NormalizeLineText: "25_JANUARY__1999"
      // splits into 25, JANUARY and 1999, the double underscore separating once.
      const CharSet seps("\",_");
      const int month = MonthFromName(DateWord);
      if (month == 0) {
        if (DateLayout != 11)
          SetError(ErrorText, "Can't extract month from string: " + std::string(DateWord));
        return false;
      }
      // Layout 10 has the month name first, so its day is the second word; in 9 and 11 the day
      // comes first. The year is the third word in all three.
      const std::string_view dayPart = Word(DateWord, DateLayout == 10 ? 2 : 1, seps);
      const std::string_view yearPart = Word(DateWord, 3, seps);
      int32_t d = 0, y = 0;
      if (!ReadWhole(dayPart, d) || d < 1 || d > 31) {
        if (DateLayout != 11) SetError(ErrorText, CantExtractText("Day", DateWord, dayPart));
        return false;
      }
      if (!ReadWhole(yearPart, y)) {
        if (DateLayout != 11) SetError(ErrorText, CantExtractText("Year", DateWord, yearPart));
        return false;
      }
      Day = d;
      Month = month;
      Year = DateLayout == 11 ? CenturyOfShortYear(y, Rule) : y;
      return true;
    }
    case 12:
      return ReadNumericDate(DateWord, kDashDotSlash, Order::YMD, ErrorText, Day, Month, Year);
    case 13:
      return ReadNumericDate(DateWord, kDotSlash, Order::YDM, ErrorText, Day, Month, Year);
    case 14: {  // YYYYMMDD
      if (DateWord.size() != 8) return SetError(ErrorText, "Error in data string"), false;
      const std::string word(DateWord);
      if (!ReadFixedPart(DateWord.substr(0, 4), 0, 9999, Year))
        return SetError(ErrorText, word + " Can't extract year"), false;
      if (!ReadFixedPart(DateWord.substr(4, 2), 1, 12, Month))
        return SetError(ErrorText, word + " Can't extract month"), false;
      if (!ReadFixedPart(DateWord.substr(6, 2), 1, 31, Day))
        return SetError(ErrorText, word + " Can't extract day"), false;
      return true;
    }
    case 15:
      return ReadNumericDate(DateWord, kBlankSlash, Order::MDY, ErrorText, Day, Month, Year);
    case 16:
      return ReadNumericDate(DateWord, kBlankSlash, Order::DMY, ErrorText, Day, Month, Year);
    default:
      return false;
  }
}

bool ReadPriceDate(std::string_view DateWord, int DateLayout, bool Y2000, std::string* ErrorText,
                   int32_t& Day, int32_t& Month, int32_t& Year) {
  // Read into locals so that a refused date leaves the caller's values alone.
  int32_t d = 0, m = 0, y = 0;
  if (!ReadDateWord(DateWord, DateLayout, Y2000 ? ShortYearRule::Y2000 : ShortYearRule::Standard,
                    ErrorText, d, m, y))
    return false;
  // Two-digit layouts have their century already; this serves files that write short years in
  // a four-digit layout.
  if (Y2000 && y >= 0 && y <= 200) y = y <= 60 ? y + 2000 : y + 1900;
  if (y < FirstPriceYear || y > LastPriceYear) return false;
  Day = d;
  Month = m;
  Year = y;
  return true;
}

namespace {

// Layouts 15 and 16 write blanks after the "/" ("1/ 5/2003"): the blanks between the first and
// the second number go when a "/" stands among them.
void JoinPaddedDate(std::string& Line) {
  const CharSet seps(" /");
  size_t b1 = 0, e1 = 0, b2 = 0, e2 = 0;
  if (!WordSpan(Line, 1, seps, b1, e1) || !WordSpan(Line, 2, seps, b2, e2)) return;
  const std::string_view gap = std::string_view(Line).substr(e1, b2 - e1);
  if (gap.find('/') == std::string_view::npos) return;
  // Built apart because gap views into Line, which the replace below changes.
  std::string joined;
  for (char c : gap)
    if (c != ' ') joined += c;
  Line.replace(e1, b2 - e1, joined);
}

// The time of day of a time word.
bool ReadTime(std::string_view TimeWord, int TimeLayout, int32_t& Hour, int32_t& Minute,
              int32_t& Second) {
  if (TimeLayout == 0) {
    Hour = Minute = Second = 0;
    return true;
  }
  if (TimeLayout == 5) {
    // HHMM, or HHMMSS as many downloads write the time beside a YYYYMMDD date.
    if (TimeWord.size() != 4 && TimeWord.size() != 6) return false;
    // Hour and minute start at -1 so that an unreadable part fails the range test; seconds start
    // at 0 because HHMM has none.
    int32_t h = -1, m = -1, s = 0;
    if (!ReadWhole(TimeWord.substr(0, 2), h)) h = -1;
    if (!ReadWhole(TimeWord.substr(2, 2), m)) m = -1;
    if (TimeWord.size() == 6 && !ReadWhole(TimeWord.substr(4, 2), s)) s = -1;
    if (h < 0 || h > 24 || m < 0 || m > 59 || s < 0 || s > 59) return false;
    Hour = h;
    Minute = m;
    Second = s;
    return true;
  }
  int32_t h = -1, m = -1, s = 0;
  if (!ReadWhole(Word(TimeWord, 1, kDt), h)) h = -1;
  if (!ReadWhole(Word(TimeWord, 2, kDt), m)) m = -1;
  // Seconds may be missing: "21:45" reads as 21:45:00.
  if (!ReadWhole(Word(TimeWord, 3, kDt), s)) s = 0;
  if (h < 0 || m < 0 || s < 0) return false;
  if (TimeLayout == 2 || TimeLayout == 4) {
    const int half = TimeAmPm(TimeWord);
    if (half < 0) return false;
    // Hour 12 needs its own treatment: "9:45_PM" becomes 21 and "12:30_PM" stays 12, while
    // "12:30_AM" becomes 0.
    if (half == 1 && h < 12) h += 12;
    if (half == 0 && h == 12) h = 0;
  }
  if (h > 24 || m > 60 || s > 60) return false;
  Hour = h;
  Minute = m;
  Second = s;
  return true;
}

// Digits grouped by thousands separators, with an optional sign and decimals: "-1,101.25".
bool IsGroupedNumber(std::string_view S) {
  size_t i = S.size() > 0 && (S[0] == '-' || S[0] == '+') ? 1 : 0;
  size_t lead = 0;
  while (i < S.size() && IsDigit(S[i])) ++i, ++lead;
  if (lead == 0 || lead > 3) return false;
  int groups = 0;
  // The size test comes first so that S[i + 3] stays inside the text.
  while (i + 3 < S.size() && S[i] == ',' && IsDigit(S[i + 1]) && IsDigit(S[i + 2]) &&
         IsDigit(S[i + 3])) {
    i += 4;
    ++groups;
    if (i < S.size() && IsDigit(S[i])) return false;
  }
  if (groups == 0) return false;
  if (i < S.size() && S[i] == '.') {
    ++i;
    while (i < S.size() && IsDigit(S[i])) ++i;
  }
  return i == S.size();
}

}  // namespace

void JoinQuotedNumbers(std::string& Line) {
  for (size_t open = Line.find('"'); open != std::string::npos; open = Line.find('"', open)) {
    const size_t close = Line.find('"', open + 1);
    // A quote without a partner ends the work, and the rest of the line stays as it is.
    if (close == std::string::npos) return;
    if (IsGroupedNumber(std::string_view(Line).substr(open + 1, close - open - 1))) {
      const auto first = Line.begin() + static_cast<std::ptrdiff_t>(open) + 1;
      const auto last = Line.begin() + static_cast<std::ptrdiff_t>(close);
      const size_t commas = static_cast<size_t>(std::count(first, last, ','));
      Line.erase(std::remove(first, last, ','), last);
      // Continues behind the closing quote, which moved left by the commas removed. For "1,101.25"
      // in quotes at the start of a line, close is 9 and one comma goes, so the search resumes at
      // 9 - 1 + 1 = 9.
      open = close - commas + 1;
    } else {
      open = close + 1;
    }
  }
}

// With type 1, "ABC,990104,1.5" becomes "990104,1.5". A separator that is not found removes
// nothing, so type 2 on a line with a single comma drops just one field.
std::string SkipPrefixFields(std::string_view Line, int PrefixType) {
  std::string s(Line);
  if (PrefixType == 1) {
    size_t cut = s.find(',');
    if (cut == std::string::npos) cut = s.find('\t');
    if (cut != std::string::npos) s.erase(0, cut + 1);
  } else if (PrefixType == 2) {
    for (int k = 0; k < 2; ++k) {
      const size_t cut = s.find(',');
      if (cut != std::string::npos) s.erase(0, cut + 1);
    }
  }
  return s;
}

// Text holding several names gives the earliest in calendar order within a table, not the one that
// stands first in the text.
int MonthFromName(std::string_view Text) {
  bool letters = false;
  for (char c : Text)
    if (c >= 'A' && c <= 'Z') {
      letters = true;
      break;
    }
  // Without a capital letter no name can match, which saves up to 24 searches.
  if (!letters) return 0;
  for (const auto* names : {&kLongMonths, &kShortMonths})
    for (int m = 0; m < 12; ++m)
      if (Text.find((*names)[m]) != std::string_view::npos) return m + 1;
  return 0;
}

int FindAmPmMarker(std::string_view Text) {
  for (std::string_view marker : {std::string_view("AM"), std::string_view("PM")}) {
    // Starting at 1 guarantees a character before the marker for the test below.
    for (size_t q = Text.find(marker, 1); q != std::string_view::npos;
         q = Text.find(marker, q + 1)) {
      const char before = Text[q - 1];
      const size_t after = q + marker.size();
      const bool endsWord = after >= Text.size() || static_cast<unsigned char>(Text[after]) < '!' ||
                            Text[after] == ',';
      // The position is returned from 1 so that 0 can mean none. In "9:45 PM" the marker has index
      // 5 and the result is 6.
      if ((before == ' ' || IsDigit(before)) && endsWord) return static_cast<int>(q) + 1;
    }
  }
  return 0;
}

int TimeAmPm(std::string_view TimeWord) {
  // Counts the markers tried: 0 while looking for AM, 1 for PM.
  int half = 0;
  for (std::string_view marker : {std::string_view("AM"), std::string_view("PM")}) {
    for (size_t q = TimeWord.find(marker, 1); q != std::string_view::npos;
         q = TimeWord.find(marker, q + 1)) {
      const char before = TimeWord[q - 1];
      if (IsDigit(before) || before == '_') return half;
    }
    ++half;
  }
  return -1;
}

std::string CantExtractText(std::string_view What, std::string_view Word, std::string_view Part) {
  std::string s = "Can't extract ";
  s += What;
  s += " string: ";
  s += Word;
  s += " substring: ";
  s += Part;
  return s;
}

void NormalizeLineText(std::string& Line) {
  // A line without letters (most price lines) holds no am/pm marker and no month name.
  if (!MayHoldLettersOrQuotes(Line)) return;
  // Reached for a quote or for bytes such as those of a Cyrillic text. Setting bit 0x20 folds both
  // cases into a..z, and bytes from 128 on stay above that range.
  if (!std::any_of(Line.begin(), Line.end(), [](char c) {
        const unsigned char lower = static_cast<unsigned char>(c) | 0x20;
        return lower >= 'a' && lower <= 'z';
      })) {
    std::replace(Line.begin(), Line.end(), '"', ' ');
    return;
  }
  // Only ASCII letters change, so multi-byte characters stay whole. This comes before the marker
  // and month searches, which know upper case only.
  for (char& c : Line)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // p counts from 1, so p - 2 is the index just before the marker. The underscore keeps the hour
  // and its marker in one time word, since a blank would cut the marker off.
  if (const int p = FindAmPmMarker(Line); p > 0)
    for (int k = p - 2; k >= 0 && Line[k] == ' '; --k) Line[k] = '_';
  if (MonthFromName(Line) != 0) {
    // The three words are day, month and year in either order. Joining them with underscores makes
    // the whole date the first word of the line: "25-Jan-99" becomes "25_JAN_99".
    size_t end = 0;
    for (int w = 1; w <= 3; ++w) {
      size_t b = 0, e = 0;
      if (!WordSpan(Line, w, kNameWords, b, e)) break;
      end = e;
    }
    // Starts at 0, so leading blanks become underscores as well; ReadDateWord skips those as
    // separators.
    for (size_t i = 0; i < end; ++i) {
      const char c = Line[i];
      if (static_cast<unsigned char>(c) < '!' || c == '"' || c == ',' || c == '-') Line[i] = '_';
    }
  } else {
    for (char& c : Line)
      if (c == '"') c = ' ';
  }
}

// Rest points into Work, so Work must stay alive and unchanged while Rest is used. On failure the
// date, time and Rest keep their old values, though Work may already have been edited.
bool ParseLineFields(std::string& Work, int DateLayout, int TimeLayout, std::string* ErrorText,
                     int MaxRest, std::string_view& Rest, int32_t& Second, int32_t& Minute,
                     int32_t& Hour, int32_t& Day, int32_t& Month, int32_t& Year, bool Y2000,
                     int PrefixType) {
  if (ErrorText) ErrorText->clear();
  if (DateLayout < 0 || DateLayout >= NumDateLayouts || TimeLayout < 0 ||
      TimeLayout >= NumTimeLayouts)
    return false;
  std::string& line = Work;
  // Cut before normalising: a name in a leading field could contain a month such as MAR, and the
  // three words to be joined must be counted from the date.
  if (PrefixType != 0) line = SkipPrefixFields(line, PrefixType);
  NormalizeLineText(line);
  if (DateLayout == 15 || DateLayout == 16) JoinPaddedDate(line);

  const bool semicolonJoins = TimeLayout == 1 || TimeLayout == 2 || TimeLayout == 6;
  const CharSet& words = semicolonJoins ? kD1s : kD1;
  size_t dateBegin = 0, dateEnd = 0;
  if (!WordSpan(line, 1, words, dateBegin, dateEnd)) return false;
  // A view into the line, so the line must not be edited from here on.
  const std::string_view dateWord = std::string_view(line).substr(dateBegin, dateEnd - dateBegin);

  std::string_view timeWord;
  // Stands when there is no second word; ReadTime then gets an empty time word and refuses the
  // line.
  size_t restBegin = line.size();
  if (TimeLayout == 0) {
    // The date word was taken by the same delimiters.
    restBegin = dateEnd;
  } else {
    size_t b = 0, e = 0;
    if (WordSpan(line, 2, words, b, e)) {
      timeWord = std::string_view(line).substr(b, e - b);
      restBegin = e;
    }
  }

  int32_t d = 0, m = 0, y = 0;
  if (!ReadPriceDate(dateWord, DateLayout, Y2000, ErrorText, d, m, y)) return false;

  int32_t h = 0, mi = 0, s = 0;
  if (!ReadTime(timeWord, TimeLayout, h, mi, s)) return false;

  Rest = std::string_view(line).substr(restBegin);
  // Size counts bytes, and a text of MaxRest bytes holds no more than MaxRest characters, so the
  // cut is needed only beyond that.
  if (Rest.size() > static_cast<size_t>(MaxRest))
    Rest = Rest.substr(0, foundation::CutToChars(Rest, MaxRest).size());
  Year = y;
  Month = m;
  Day = d;
  Hour = h;
  Minute = mi;
  Second = s;
  return true;
}

bool ExtractLineFields(std::string_view Line, int DateLayout, int TimeLayout,
                       std::string* ErrorText, int MaxRest, std::string& Rest, int32_t& Second,
                       int32_t& Minute, int32_t& Hour, int32_t& Day, int32_t& Month,
                       int32_t& Year, bool Y2000, int PrefixType) {
  std::string work(Line);
  std::string_view rest;
  if (!ParseLineFields(work, DateLayout, TimeLayout, ErrorText, MaxRest, rest, Second, Minute,
                       Hour, Day, Month, Year, Y2000, PrefixType))
    return false;
  // Copied out because the work buffer ends with this call.
  Rest = std::string(rest);
  return true;
}

double LocalPriceMoment(int32_t Year, int32_t Month, int32_t Day, double Hours, double DefaultZone,
                        const astro::T_TZ& Zones) {
  const double zone = Zones.ZoneAtDate(Year, Month, Day, Hours, DefaultZone);
  // The zone is in hours and is subtracted: with a zone of 3, noon local time is 9:00 universal.
  // Dividing by 24 turns the hours into a part of OneDay.
  return foundation::DateToT(Year, Month, Day, Hours) - zone * foundation::OneDay / 24;
}

bool ParsePriceLine(std::string_view Line, int DateLayout, int TimeLayout, std::string* ErrorText,
                    double& Moment, bool Y2000, int PrefixType, const PriceSettings& Settings,
                    const astro::T_TZ& Zones) {
  // Set first, so that a line that fails leaves the missing value rather than an old moment.
  Moment = foundation::MissingValue;
  std::string work(Line);
  std::string_view rest;
  int32_t s = 0, mi = 0, h = 0, d = 0, m = 0, y = 0;
  if (!ParseLineFields(work, DateLayout, TimeLayout, ErrorText, DefaultMaxRest, rest, s, mi, h,
                       d, m, y, Y2000, PrefixType))
    return false;
  // Decimal hours: 21:45:15 is 21 + 0.75 + 0.0041667 = 21.7541667. TradingStart is taken in the
  // same unit.
  const double hours = TimeLayout != 0 ? h + mi / 60.0 + s / 3600.0 : Settings.TradingStart;
  Moment = LocalPriceMoment(y, m, d, hours, Settings.PriceTimeZone, Zones);
  return true;
}

namespace {

// Walks the value fields of a text (see ValueField).
class ValueFields {
 public:
  ValueFields(std::string_view Text, bool DecimalComma) : text_(Text), comma_(!DecimalComma) {
    // The text after a date usually opens with the separator that followed it; skipping that here
    // keeps it from counting as an empty first field.
    SkipSeparator();
  }
  // Tells an empty field from the end of the text, which the empty view of Next cannot.
  bool AtEnd() const { return i_ >= text_.size(); }
  std::string_view Next() {
    const size_t b = i_;
    while (i_ < text_.size() && !Blank(text_[i_]) && !Ends(text_[i_])) ++i_;
    const std::string_view field = text_.substr(b, i_ - b);
    SkipSeparator();
    return field;
  }

 private:
  static bool Blank(char c) { return static_cast<unsigned char>(c) <= ' ' && c != '\t'; }
  // A tab, and a comma unless it is the decimal point, end one field each.
  bool Ends(char c) const { return c == '\t' || (comma_ && c == ','); }
  // Blanks, at most one tab or comma, blanks.
  void SkipSeparator() {
    while (i_ < text_.size() && Blank(text_[i_])) ++i_;
    if (i_ < text_.size() && Ends(text_[i_])) {
      ++i_;
      while (i_ < text_.size() && Blank(text_[i_])) ++i_;
    }
  }

  std::string_view text_;
  bool comma_;
  size_t i_ = 0;
};

}  // namespace

std::string_view ValueField(std::string_view Text, int N, bool DecimalComma) {
  ValueFields fields(Text, DecimalComma);
  for (int k = 1; !fields.AtEnd(); ++k) {
    const std::string_view field = fields.Next();
    if (k == N) return field;
  }
  // Also the answer for an empty field, so the result alone does not show whether the field
  // exists.
  return {};
}

// Fields must have room for MaxFields views, which point into Text. Entries past the returned
// count are not written, and fields beyond MaxFields are dropped without notice.
int SplitValueFields(std::string_view Text, bool DecimalComma, std::string_view* Fields,
                     int MaxFields) {
  ValueFields fields(Text, DecimalComma);
  int n = 0;
  while (n < MaxFields && !fields.AtEnd()) Fields[n++] = fields.Next();
  return n;
}

namespace {

// A plain decimal of at most 15 digits ("-123.45"), as most price fields are, read at once. An
// integer below 2^53 divided by an exact power of ten is correctly rounded, so the value is the
// one the full reading gives. False for any other text.
bool ReadShortDecimal(std::string_view Field, double& Value) {
  static constexpr double kPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  size_t i = 0;
  const bool negative = !Field.empty() && Field[0] == '-';
  if (negative) ++i;
  int64_t mantissa = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < Field.size(); ++i) {
    const char c = Field[i];
    if (IsDigit(c)) {
      // Leading zeros count too. The limit also bounds decimals to 15, the last index of kPowers.
      if (++digits > 15) return false;  // the full reading takes it (and the mantissa stays exact)
      mantissa = mantissa * 10 + (c - '0');
      // Adds 1 for a digit after the point and 0 before it.
      decimals += point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Refuses texts such as "-" or "." that hold no digit.
  if (digits == 0) return false;
  const double v = static_cast<double>(mantissa) / kPowers[decimals];
  Value = negative ? -v : v;
  return true;
}

}  // namespace

// Value is unchanged when the field is not a number.
bool ReadValueField(std::string_view Field, double& Value) {
  if (Field.empty()) {
    Value = foundation::MissingValue;
    return true;
  }
  if (ReadShortDecimal(Field, Value)) return true;
  double x = 0;
  // A field holds no blanks; without a comma it reads as a plain number. (Fields are short: a
  // plain loop finds the comma sooner than a library search.)
  bool comma = false;
  // A comma can be in a field only if the split treated it as the decimal point; such a field goes
  // to ShortToReal.
  for (char c : Field) comma |= c == ',';
  const bool ok = comma ? foundation::ShortToReal(Field, x) : foundation::ReadPlainNumber(Field, x);
  if (!ok) return false;
  Value = x;
  return true;
}

}  // namespace prices
