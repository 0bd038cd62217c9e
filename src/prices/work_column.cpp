/*
 * Fills work columns from the bars of a series, transforms them and writes them back. Each loader
 * first sets the count to the number of bars, so value i lines up with bar i. Missing values are
 * ordinary large numbers that would pass through arithmetic unnoticed, so operands are tested
 * before they are combined. Smoothing is handed to the numeric list class and the result copied
 * back into the column.
 */
#include "prices/work_column.h"

#include <algorithm>

#include "foundation/double_list.h"
#include "prices/bar_quantities.h"
#include "prices/price_series.h"

namespace prices {
namespace {

using foundation::IsMissing;
using foundation::MissingValue;

bool Present(double x) { return !IsMissing(x); }

}  // namespace

TTempArray::TTempArray(int32_t N)
    : values_(static_cast<size_t>(std::max(N, 0)) + 1, 0.0), count_(std::max(N, 0)) {}

// Shrinking keeps the storage and its old contents, so growing again within it brings earlier
// values back: after counts of 10, 3 and 8, values 4 to 8 are the old ones. Loaders that may skip
// a bar therefore fill with missing first.
void TTempArray::SetCount(int32_t N) {
  count_ = std::max(N, 0);
  if (values_.size() < static_cast<size_t>(count_) + 1)
    values_.resize(static_cast<size_t>(count_) + 1, 0.0);
}

void TTempArray::Fill(double X) { std::fill(values_.begin() + 1, values_.begin() + 1 + count_, X); }

void TTempArray::LoadColumn(const TTime_Set& Series, uint8_t Code) {
  SetCount(Series.Count());
  int column = -1;
  if (Code < NumValueColumns)
    column = Code;
  else if (Code >= LoadColumnOffset && Code < LoadColumnOffset + ColRsi)
    column = Code - LoadColumnOffset;
  if (column >= 0) {
    for (int32_t i = 1; i <= count_; ++i)
      (*this)[i] = Series.Bar(i).Values[static_cast<size_t>(column)];
  } else if (Code < LoadColumnOffset || Code == LoadTypicalPrice) {
    Fill(MissingValue);
    if (Code != LoadTypicalPrice) return;
    for (int32_t i = 1; i <= count_; ++i) {
      const TSingle_Time_Set& bar = Series.Bar(i);
      if (Present(bar.High()) && Present(bar.Low()) && Present(bar.Close()))
        (*this)[i] = (bar.High() + bar.Low() + bar.Close()) / 3;
    }
  }
}

void LoadBarQuantity(TTempArray& Column, const TTime_Set& Series, int Q) {
  Column.SetCount(Series.Count());
  for (int32_t i = 1; i <= Column.Count(); ++i) Column[i] = BarQuantity(Series, i, Q);
}

void LoadField(TTempArray& Column, const TTime_Set& Series, int32_t Code) {
  Column.SetCount(Series.Count());
  // LoadColumn leaves the values alone for codes above 106; filling first makes those come out
  // missing.
  Column.Fill(MissingValue);
  // The range test must precede the cast, which would turn 256 into 0 and load column 0.
  if (Code >= 0 && Code <= 255) Column.LoadColumn(Series, static_cast<uint8_t>(Code));
}

void TTempArray::LoadTimes(const TTime_Set& Series) {
  SetCount(Series.Count());
  for (int32_t i = 1; i <= count_; ++i) (*this)[i] = Series.Bar(i).Time;
}

void TTempArray::LoadIntradayChange(const TTime_Set& Series, uint8_t Mode) {
  SetCount(Series.Count());
  Fill(MissingValue);
  if (Mode > 1) return;
  // The change From -> To in points or in percent of Base.
  const auto change = [Mode](double From, double To, double Base) {
    if (Mode == 0) return To - From;
    return Base != 0 ? (To - From) * 100 / Base : MissingValue;
  };
  for (int32_t i = 1; i < count_; ++i) {
    const double o = Series.Bar(i).Open(), c = Series.Bar(i).Close();
    // Open 100 and Close 110 give 10 points, or 10 x 100 / 110 = 9.09 percent, since the base is
    // the Close.
    if (Present(o) && Present(c) && o != c) {
      (*this)[i] = change(o, c, c);
    } else {
      const double next = Series.Bar(i + 1).Close();
      if (Present(c) && Present(next)) (*this)[i] = change(c, next, c);
    }
  }
}

void TTempArray::LoadTrueRange(const TTime_Set& Series, uint8_t Mode) {
  SetCount(Series.Count());
  Fill(MissingValue);
  for (int32_t i = 1; i < count_; ++i) (*this)[i] = BarTrueRange(Series, i, true, Mode == 1);
}

void TTempArray::StoreToColumn(TTime_Set& Series, uint8_t Column) const {
  Series.StoreColumn(Column, Items());
}

double TTempArray::Lagged(int32_t I, int32_t Lag) const { return Get(I - Lag); }

void TTempArray::Difference(const TTempArray& Source, int32_t Lag) {
  // The fill below would wipe the source if it were this same column, so the work is done from a
  // copy.
  if (&Source == this) {
    TTempArray copy;
    copy.Assign(Source);
    Difference(copy, Lag);
    return;
  }
  // Clears the old range before the count changes, so values past a shorter Source do not linger
  // in the storage; the second fill covers a longer one.
  Fill(MissingValue);
  SetCount(Source.Count());
  Fill(MissingValue);
  for (int32_t i = 1; i <= count_; ++i) {
    const double a = Source[i], b = Source.Get(i - Lag);
    if (Present(a) && Present(b)) (*this)[i] = a - b;
  }
}

void TTempArray::Combine(const TTempArray& Other, double A, double B) {
  for (int32_t i = 1; i <= count_; ++i) {
    // Get gives missing past Other's Count, so a shorter Other makes the tail of this column
    // missing.
    const double x = (*this)[i], y = Other.Get(i);
    (*this)[i] = Present(x) && Present(y) ? A * x + B * y : MissingValue;
  }
}

void CopyTempArray(TTempArray& Destination, const TTempArray& Source) {
  if (&Destination == &Source) return;
  // std::copy does not grow its target, so the count has to be set first.
  Destination.SetCount(Source.Count());
  std::copy(Source.Items().begin(), Source.Items().end(), Destination.Items().begin());
}

TTempArray& TTempArray::Assign(const TTempArray& Source) {
  CopyTempArray(*this, Source);
  return *this;
}

double TTempArray::NextDifferentValue(int32_t I) const {
  if (I < 1 || I >= count_) return MissingValue;
  const double v = (*this)[I];
  if (IsMissing(v)) return MissingValue;
  for (int32_t j = I + 1; j <= count_; ++j) {
    const double w = (*this)[j];
    if (Present(w) && w != v) return w;
  }
  return MissingValue;
}

void TTempArray::MarkTurns(std::vector<int8_t>& Marks) const {
  Marks.assign(static_cast<size_t>(count_) + 1, 0);
  // Walking backwards: first is the first present value after i, other the first present
  // value after that one which differs from it; NextDifferentValue(i) is first unless first
  // equals value i, then other.
  double first = MissingValue, other = MissingValue;
  for (int32_t i = count_; i >= 1; --i) {
    const double v = (*this)[i];
    if (Present(v) && i >= 2 && i < count_) {
      // With values 1, 3, 3, 2: at i = 3 the value before is equal, the product is 0 and nothing
      // is marked; at i = 2 first is 3 as well, so other = 2 is used and (3 - 2) x (3 - 1) > 0
      // marks a top.
      const double next = first != v ? first : other;
      const double before = (*this)[i - 1];
      if (Present(next) && Present(before) && (v - next) * (v - before) > 0)
        Marks[static_cast<size_t>(i)] = v - next > 0 ? 1 : -1;
    }
    if (Present(v)) {
      // An equal value leaves other unchanged, so every bar of a plateau still sees the value
      // beyond it.
      if (v != first) other = first;
      first = v;
    }
  }
}

int32_t TTempArray::CountTurns() const {
  std::vector<int8_t> marks;
  MarkTurns(marks);
  return static_cast<int32_t>(
      std::count_if(marks.begin(), marks.end(), [](int8_t m) { return m != 0; }));
}

void TTempArray::Smooth(int32_t Window, int32_t Kind, TTempArray& Scratch) {
  // Scratch receives the input even when the kind or window then leaves the column unchanged.
  CopyTempArray(Scratch, *this);
  if (Kind < SmoothSimple || Kind > SmoothNewSymmetric) return;
  // A mean over no values is undefined.
  if (Kind == SmoothSimple && Window < 1) {
    Fill(MissingValue);
    return;
  }
  if (Window < 1) return;
  // The symmetric kind leaves out the terms beyond the column: a wider window than the column
  // changes nothing, and would only cost its weights.
  if (Kind == SmoothSymmetric) Window = std::min(Window, std::max(count_, 1));
  // The four kinds are those of the program's numeric lists.
  foundation::TCorvaDoubleList list;
  list.Reserve(count_);
  for (double v : Items()) list.Add(v);
  list.Smooth(Window, Kind);
  std::copy(list.Values().begin(), list.Values().end(), Items().begin());
}

}  // namespace prices
