#pragma once
// A small price series and model grid for the tests of the projection framework and the bar
// metric: bars at given moments with their true range, volume and derived values.

#include <algorithm>
#include <vector>

#include "foundation/missing_value.h"
#include "foundation/model_views.h"
#include "foundation/time_scale.h"

namespace projection_fakes {

struct FakeBar {
  double T = 0;
  double TrueRange = 0;  // in percent of the close
  double Volume = 0;
  double Volatility = foundation::MissingValue;
  double Adx = foundation::MissingValue;
};

class FakePrices : public foundation::PriceSeriesView {
 public:
  std::vector<FakeBar> Bars;
  double Step = foundation::OneDay;

  // Count bars one step apart from T0.
  static FakePrices Daily(int count, double t0 = 0.0) {
    FakePrices p;
    for (int i = 0; i < count; ++i) p.Bars.push_back(FakeBar{t0 + i * foundation::OneDay});
    return p;
  }

  int32_t Count() const override { return static_cast<int32_t>(Bars.size()); }
  double BarTime(int32_t bar) const override { return Bars.at(bar - 1).T; }
  double Tick() const override { return Step; }
  int32_t IndexAtOrBefore(int32_t mode, double t) const override {
    const int32_t n = Count();
    if (n == 0) return 0;
    if (t <= Bars.front().T) return 1;
    if (t >= Bars.back().T) return n;
    // The last bar at or before t, then the nearer of it and the next (a tie to the later).
    const auto it = std::upper_bound(Bars.begin(), Bars.end(), t,
                                     [](double x, const FakeBar& b) { return x < b.T; });
    const int32_t before = static_cast<int32_t>(it - Bars.begin());
    if (mode == 1) return before;
    const double toBefore = t - Bars[before - 1].T, toAfter = Bars[before].T - t;
    return toAfter <= toBefore ? before + 1 : before;
  }
  double BarTrueRange(int32_t bar, bool, bool) const override { return Bars.at(bar - 1).TrueRange; }
  double BarVolume(int32_t bar) const override { return Bars.at(bar - 1).Volume; }
  double BarDerivedValue(int32_t bar, int32_t k) const override {
    const FakeBar& b = Bars.at(bar - 1);
    return k == 1 ? b.Volatility : k == 3 ? b.Adx : foundation::MissingValue;
  }
};

class FakeModel : public foundation::ModelGridView {
 public:
  const foundation::PriceSeriesView* Prices = nullptr;
  double Start = 0, End = 1;
  int32_t N = 100;
  // Grid points exactly one day apart from Start, so they fall on the daily bars.
  bool DayGrid = false;

  FakeModel(const foundation::PriceSeriesView* prices, double start, double end, int32_t n,
            bool dayGrid = false)
      : Prices(prices), Start(start), End(end), N(n), DayGrid(dayGrid) {}

  double BarTime(int32_t i) const override {
    return DayGrid ? Start + (i - 1) * foundation::OneDay : ModelGridView::BarTime(i);
  }

  const foundation::PriceSeriesView* PriceSet() const override { return Prices; }
  double GridStart() const override { return Start; }
  double GridEnd() const override { return End; }
  int32_t GridCount() const override { return N; }
};

}  // namespace projection_fakes
