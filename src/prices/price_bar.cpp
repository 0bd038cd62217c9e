#include "prices/price_bar.h"

#include <algorithm>
#include <cmath>

#include "foundation/binary_io.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "prices/price_series.h"
#include "prices/price_text_parser.h"

namespace prices {
namespace {

using foundation::IsMissing;
using foundation::MissingValue;

bool Present(double x) { return !IsMissing(x); }
bool Nonzero(double x) { return Present(x) && x != 0; }

// Reads the values of a line into Values[First..]: Field(k) gives the k-th field of Count.
template <typename FieldOf>
bool ReadValues(std::array<double, NumValueColumns>& Values, int Count, FieldOf Field) {
  for (int k = 0; k < Count; ++k) {
    double x = MissingValue;
    const auto [column, field] = Field(k);
    if (column < 0) continue;
    if (!ReadValueField(field, x)) return false;
    Values[column] = x;
  }
  return true;
}

// The typed time text "9:45", "9:45pm", "21:45:15". False when it does not read.
bool ReadTypedTime(std::string_view Text, bool AmPm, double& Hours) {
  if (Text.find(':') == std::string_view::npos) return false;
  const foundation::CharSet parts(":AMPamp");
  int32_t h = 0, m = 0, s = 0;
  if (!foundation::ShortToInt(foundation::ExtractWord(1, Text, parts), h)) return false;
  if (!foundation::ShortToInt(foundation::ExtractWord(2, Text, parts), m)) m = 0;
  if (!foundation::ShortToInt(foundation::ExtractWord(3, Text, parts), s)) s = 0;
  if (AmPm) {
    const bool pm = Text.find("pm") != std::string_view::npos ||
                    Text.find("PM") != std::string_view::npos;
    const bool am = Text.find("am") != std::string_view::npos ||
                    Text.find("AM") != std::string_view::npos;
    if (pm) {
      if (h < 12) h += 12;
    } else if (am) {
      if (h == 12) h = 0;
    } else {
      return false;
    }
  }
  if (h < 0 || h > 24 || m < 0 || m > 60 || s < 0 || s > 60) return false;
  Hours = h + m / 60.0 + s / 3600.0;
  return true;
}

}  // namespace

TSingle_Time_Set::TSingle_Time_Set() {
  ResetDerived();
  Values.fill(MissingValue);
}

void TSingle_Time_Set::ResetDerived() {
  Derived.fill(static_cast<float>(MissingValue));
  Derived[1] = Derived[2] = Derived[3] = 0;
}

void TSingle_Time_Set::CopyFrom(const TSingle_Time_Set& Other) {
  Time = Other.Time;
  Derived = Other.Derived;
  Prev = Other.Prev;
  Values = Other.Values;
}

bool TSingle_Time_Set::FromRecord(const foundation::TSData& Record, const BarSource& Source) {
  // A date the program cannot place is refused, as in a price line.
  if (Record.Year < FirstPriceYear || Record.Year > LastPriceYear || Record.Month < 1 ||
      Record.Month > 12 || Record.Day < 1 || Record.Day > 31)
    return false;
  const double hours = IsMissing(Record.Time) ? Source.Settings.TradingStart : Record.Time;
  Time = LocalPriceMoment(Record.Year, Record.Month, Record.Day, hours,
                          Source.Settings.PriceTimeZone, Source.Zones);
  Values.fill(MissingValue);
  Values[ColOpen] = foundation::Real48ToDouble(Record.Open);
  Values[ColHigh] = foundation::Real48ToDouble(Record.High);
  Values[ColLow] = foundation::Real48ToDouble(Record.Low);
  Values[ColClose] = foundation::Real48ToDouble(Record.Close);
  Values[ColVolume] = foundation::Real48ToDouble(Record.Volume);
  Values[ColOpenInt] = foundation::Real48ToDouble(Record.OpenInterest);
  return true;
}

void TSingle_Time_Set::FillFromOpen(foundation::ObjectSet& VisibleColumns) {
  if (!Present(Values[ColOpen])) return;
  const bool closeMissing = !Present(Values[ColClose]);
  for (int c : {ColHigh, ColLow, ColClose})
    if (!Present(Values[c])) Values[c] = Values[ColOpen];
  if (closeMissing) VisibleColumns = foundation::ObjectSet{ColClose};
}

bool TSingle_Time_Set::FromTextLine(std::string_view Line, int DateLayout, int TimeLayout,
                                    int PrefixType, const ColumnMap& Map, int DayChangeHour,
                                    bool Y2000, const BarSource& Source) {
  PriceLineBuffers buffers;
  return FromTextLine(Line, DateLayout, TimeLayout, PrefixType, Map, DayChangeHour, Y2000, Source,
                      buffers);
}

bool TSingle_Time_Set::FromTextLine(std::string_view Line, int DateLayout, int TimeLayout,
                                    int PrefixType, const ColumnMap& Map, int DayChangeHour,
                                    bool Y2000, const BarSource& Source,
                                    PriceLineBuffers& Buffers) {
  std::string& work = Buffers.Work;
  work.assign(Line);
  if (work.find('"') != std::string::npos) {
    if (Source.Settings.DecimalCommaMode != 1) JoinQuotedNumbers(work);
    std::replace(work.begin(), work.end(), '"', ' ');
  }
  Time = MissingValue;
  Values.fill(MissingValue);
  std::string_view rest;
  int32_t s = 0, mi = 0, h = 0, d = 0, m = 0, y = 0;
  if (!ParseLineFields(work, DateLayout, TimeLayout, nullptr, DefaultMaxRest, rest, s, mi, h, d,
                       m, y, Y2000, PrefixType))
    return false;
  const PriceSettings& settings = Source.Settings;
  const double hours = TimeLayout != 0 ? h + mi / 60.0 + s / 3600.0 : settings.TradingStart;
  Time = LocalPriceMoment(y, m, d, hours, settings.PriceTimeZone, Source.Zones);
  if (DayChangeHour != 0 && h < DayChangeHour) Time += foundation::OneDay;
  const bool comma = settings.DecimalCommaMode == 1;
  int wanted = 0;
  for (uint8_t f : Map) wanted = std::max<int>(wanted, f);
  // Fields up to the highest one mapped; a field beyond the line is empty.
  std::array<std::string_view, 256>& fields = Buffers.Fields;
  std::fill_n(fields.begin(), wanted, std::string_view{});
  SplitValueFields(rest, comma, fields.data(), wanted);
  const bool ok = ReadValues(Values, static_cast<int>(Map.size()), [&](int k) {
    return std::pair<int, std::string_view>(Map[k] ? k : -1, Map[k] ? fields[Map[k] - 1] : "");
  });
  if (!ok) return false;
  FillFromOpen(Source.VisibleColumns);
  return true;
}

bool TSingle_Time_Set::FromTypedLine(std::string_view Line, int DateLayout, int TimeLayout,
                                     bool Y2000, const BarSource& Source) {
  const PriceSettings& settings = Source.Settings;
  Time = MissingValue;
  Values.fill(MissingValue);
  if (DateLayout < 0 || DateLayout > 8 || TimeLayout < 0 || TimeLayout > 4) return false;
  const std::string_view w1 = ValueField(Line, 1, false);
  const std::string_view w2 = ValueField(Line, 2, false);
  std::string_view dateText = w1, timeText;
  if (TimeLayout == 1 || TimeLayout == 2) {
    const size_t semicolon = w1.find(';');
    dateText = w1.substr(0, semicolon);
    timeText = semicolon == std::string_view::npos ? std::string_view{} : w1.substr(semicolon + 1);
  } else if (TimeLayout == 3 || TimeLayout == 4) {
    timeText = w2;
  }
  double hours = settings.TradingStart;
  if (TimeLayout != 0 && !ReadTypedTime(timeText, TimeLayout == 2 || TimeLayout == 4, hours))
    return false;
  int32_t d = 0, m = 0, y = 0;
  if (!ReadPriceDate(dateText, DateLayout, Y2000, nullptr, d, m, y)) return false;
  Time = LocalPriceMoment(y, m, d, hours, settings.PriceTimeZone, Source.Zones);
  const int first = TimeLayout <= 2 ? 2 : 3;
  const bool comma = settings.DecimalCommaMode == 1;
  const bool ok = ReadValues(Values, NumValueColumns, [&](int k) {
    return std::pair<int, std::string_view>(k, ValueField(Line, first + k, comma));
  });
  if (!ok) return false;
  FillFromOpen(Source.VisibleColumns);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Per-bar measures

void HighLowOver(const TTime_Set& Series, int32_t I, int32_t N, int32_t MinBars, double& Lowest,
                 double& Highest) {
  Lowest = Highest = MissingValue;
  if (N <= 0 || !Series.HasBar(I)) return;
  double lo = 1e300, hi = -1e300;
  int32_t seen = 0;
  for (int32_t k = I; k != 0 && seen < N; k = Series.PrevSlot(k)) {
    const TSingle_Time_Set& bar = Series.Bar(k);
    ++seen;
    hi = std::max(hi, bar.High());  // a missing High (1e10) wins
    if (Present(bar.Low())) lo = std::min(lo, bar.Low());
  }
  if (seen < N && seen < MinBars) return;
  Highest = hi;
  Lowest = lo == 1e300 ? MissingValue : lo;
}

double StochasticK(const TTime_Set& Series, int32_t I, int32_t N) {
  double lo = 0, hi = 0;
  HighLowOver(Series, I, N, N / 2, lo, hi);
  if (!Series.HasBar(I)) return MissingValue;
  const double c = Series.Bar(I).Close();
  if (!Present(c) || !Present(lo) || !Present(hi) || hi == lo) return MissingValue;
  return (c - lo) * 100 / (hi - lo);
}

int32_t BarAtOffset(const TTime_Set& Series, int32_t I, int32_t K) {
  if (!Series.HasBar(I)) return 0;
  int32_t k = I;
  for (; K > 0 && k != 0; --K) k = Series.NextSlot(k);
  for (; K < 0 && k != 0; ++K) k = Series.PrevSlot(k);
  return k;
}

double CloseChangePercent(const TTime_Set& Series, int32_t I, int32_t N) {
  const int32_t j = BarAtOffset(Series, I, -N);
  if (j == 0) return MissingValue;
  const double c = Series.Bar(I).Close(), before = Series.Bar(j).Close();
  if (!Nonzero(c) || !Nonzero(before)) return MissingValue;
  return (c - before) * 100 / before;
}

double RangeToClose(const TSingle_Time_Set& Bar) {
  if (!Nonzero(Bar.Close()) || !Present(Bar.High()) || !Present(Bar.Low())) return MissingValue;
  return (Bar.High() - Bar.Low()) / Bar.Close();
}

double BodyRatio(const TSingle_Time_Set& Bar, int32_t BodyRatioMode) {
  const double o = Bar.Open(), h = Bar.High(), l = Bar.Low(), c = Bar.Close();
  if (BodyRatioMode == 0) {
    if (!Nonzero(o) || !Nonzero(h) || !Nonzero(l) || !Nonzero(c) || h == l) return MissingValue;
    return (c - o) / (h - l);
  }
  if (!Nonzero(o) || !Nonzero(c)) return MissingValue;
  return (c - o) / c;
}

double OpenPosition(const TSingle_Time_Set& Bar) {
  const double o = Bar.Open(), h = Bar.High(), l = Bar.Low(), c = Bar.Close();
  if (!Nonzero(o) || !Nonzero(h) || !Nonzero(l) || !Nonzero(c) || h == l) return MissingValue;
  return (o - l) / (h - l);
}

double SignedMove(const TTime_Set& Series, int32_t I) {
  if (!Series.HasBar(I)) return MissingValue;
  const int32_t p = Series.PrevSlot(I);
  if (p == 0) return MissingValue;
  const auto prices = [](const TSingle_Time_Set& B) {
    return BarPrices{B.Open(), B.High(), B.Low(), B.Close()};
  };
  const BarPrices prev = prices(Series.Bar(p));
  return SignedMoveOf(prices(Series.Bar(I)), &prev);
}

double SignedMoveOf(const BarPrices& Bar, const BarPrices* Prev) {
  if (!Prev) return MissingValue;
  const double high = Bar[1], low = Bar[2], close = Bar[3];
  const double prevHigh = (*Prev)[1], prevLow = (*Prev)[2], prevClose = (*Prev)[3];
  if (Present(high) && Present(low) && Present(prevHigh) && Present(prevLow)) {
    const double up = high - prevHigh;
    const double down = prevLow - low;
    return down >= up ? low - prevLow : up;
  }
  if (!Present(close) || !Present(prevClose)) return MissingValue;
  return close - prevClose;
}

double ValueDiff(double A, double B) {
  return Present(A) && Present(B) ? B - A : MissingValue;
}

double PercentDiff(double A, double B, double C) {
  if (!Present(B) || !Present(C) || !Nonzero(A)) return MissingValue;
  return (C - B) * 100 / std::fabs(A);
}

}  // namespace prices
