#pragma once
// The price series the price benchmarks share: 500,000 daily bars of a random walk with weekend
// gaps, built once; shorter walks for benchmarks of their own length.

#include <algorithm>
#include <random>

#include "foundation/binary_io.h"
#include "foundation/time_scale.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace bench_support {

// The records of every series of the benchmarks, at their defaults.
inline prices::PriceRecords& Records() {
  static prices::PriceRecords records;
  return records;
}

inline constexpr int kBars = 500000;

// Bars daily bars of the random walk (the same walk for every length).
inline prices::TTime_Set* RandomWalkSeries(int Bars) {
  auto* s = new prices::TTime_Set(foundation::OneDay, Records().Environment());
  std::mt19937 rng(11);
  std::normal_distribution<double> step(0, 0.01);
  std::uniform_real_distribution<double> unit(0, 1);
  foundation::TSData r;
  r.Year = 1900, r.Month = 1, r.Day = 1;
  double close = 100, t = 0;
  prices::TTime_Set::Editor edit(*s);
  for (int i = 0; i < Bars; ++i) {
    const double open = close;
    close *= 1 + step(rng);
    const double high = std::max(open, close) * (1 + 0.005 * unit(rng));
    const double low = std::min(open, close) * (1 - 0.005 * unit(rng));
    r.Open = foundation::DoubleToReal48(open);
    r.High = foundation::DoubleToReal48(high);
    r.Low = foundation::DoubleToReal48(low);
    r.Close = foundation::DoubleToReal48(close);
    r.Volume = foundation::DoubleToReal48(1000 + 500 * unit(rng));
    edit.AddRecord(r);
    t += i % 5 == 4 ? 3 : 1;
    edit.Bar(edit.Count()).Time = t * foundation::OneDay;
  }
  s->Loaded = 1;
  return s;
}

inline prices::TTime_Set& Series() {
  static prices::TTime_Set* series = RandomWalkSeries(kBars);
  return *series;
}

}  // namespace bench_support
