#include "models/event_series.h"

#include <algorithm>

#include "foundation/missing_value.h"

namespace models {

void EventSeries::Cover(int32_t Bars) {
  if (Bars > 0 && Values.size() < static_cast<size_t>(Bars)) {
    // Exactly the bars asked for: a grid's size is known, so no room for growth is kept.
    Values.reserve(static_cast<size_t>(Bars));
    Values.resize(static_cast<size_t>(Bars), 0.0f);
  }
}

void SeriesUpdateRange(EventSeries& Series, int32_t N) {
  double lo = 1e42, hi = -1e42;
  for (int32_t j = 1; j <= N; ++j) {
    const double v = Series.Value(j);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (lo < 0 && hi < 0) hi = 0;
  if (lo > 0 && hi > 0) lo = 0;
  if (lo == 0 && hi == 0) hi = 1;
  Series.Minimum = lo;
  Series.Maximum = hi;
}

void InvertSeries(EventSeries& Series, int32_t N) {
  Series.Cover(N);
  for (int32_t j = 1; j <= N; ++j) {
    const float v = Series.Value(j);
    if (v != static_cast<float>(foundation::MissingValue))
      Series.Values[static_cast<size_t>(j - 1)] = -v;
  }
  SeriesUpdateRange(Series, N);
}

void FillSeries(EventSeries& Series, int32_t N, float X) {
  Series.Cover(N);
  std::fill_n(Series.Values.begin(), std::clamp<int32_t>(N, 0, static_cast<int32_t>(Series.Values.size())), X);
}

}  // namespace models
