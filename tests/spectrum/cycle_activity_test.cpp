// The activity of a cycle: where along the history the cycle's period is strong, the spectrum of
// that strength and the W cycle picked from it, and the activity kept on the grid bars of the
// samples it came from.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/missing_value.h"
#include "prices/work_column.h"
#include "spectrum/cycle_activity.h"
#include "spectrum/periodogram.h"

namespace {

using namespace spectrum;
constexpr double kPi = std::numbers::pi;

foundation::TCorvaSpectrum Series(int N, const std::function<double(int)>& F) {
  foundation::TCorvaSpectrum s;
  for (int j = 0; j < N; ++j) s.Add(F(j));
  return s;
}

double MeanOver(const foundation::TCorvaDoubleList& L, int First, int Last) {
  double sum = 0;
  for (int i = First; i <= Last; ++i) sum += L.Get(i);
  return sum / (Last - First + 1);
}

// One sample a day. Mean activity at the asked period in the first and second halves (away from
// the ends and the middle), and how the halves must compare.
struct ActivityCase {
  const char* name;
  std::function<double(int)> signal;
  double period;
  // Expected ratio of the second half's mean to the first half's, within a tolerance.
  double ratio;
  double tolerance;
};

TEST(SpectrumCycleActivity, FollowsTheStrengthOfTheCycleAlongTheHistory) {
  const int n = 3000;
  const std::vector<ActivityCase> cases = {
      {"steady sine", [](int j) { return std::sin(2 * kPi * j / 40); }, 40, 1.0, 0.05},
      {"sine that stops half way",
       [](int j) { return j < 1500 ? std::sin(2 * kPi * j / 40) : 0.0; }, 40, 0.0, 0.05},
      {"sine that starts half way",
       [](int j) { return j >= 1500 ? 2 * std::sin(2 * kPi * j / 60) : 0.0; }, 60, 1e9, 0},
  };
  for (const ActivityCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto target = Series(n, c.signal);
    const auto activity = CycleActivity(target, c.period, DayInCenturies);
    ASSERT_EQ(activity.Count(), n);
    const double first = MeanOver(activity, 300, 1300), second = MeanOver(activity, 1700, 2700);
    if (c.ratio > 1e8) {
      EXPECT_LT(first, 0.05 * second);
    } else if (c.ratio == 0) {
      EXPECT_LT(second, 0.05 * first);
    } else {
      EXPECT_NEAR(second / first, c.ratio, c.tolerance);
    }
  }
}

TEST(SpectrumCycleActivity, AChirpIsActiveAtItsPeriodOfTheMoment) {
  // The instantaneous period runs from 20 days at the start to 80 days at the end.
  const int n = 4000;
  const auto periodAt = [&](double j) { return 20 + 60 * j / n; };
  // Phase = integral of 2 pi / P(j): 2 pi n / 60 ln(P(j) / 20).
  const auto target = Series(n, [&](int j) {
    return std::sin(2 * kPi * n / 60 * std::log(periodAt(j) / 20));
  });
  for (int centre : {800, 2000, 3200}) {
    SCOPED_TRACE(centre);
    // Of a ladder of periods, the one most active at this bar is the chirp's period there.
    double best = 0, bestPeriod = 0;
    for (double p = 15; p <= 90; p += 1) {
      const double a = CycleActivity(target, p, DayInCenturies).Get(centre);
      if (a > best) best = a, bestPeriod = p;
    }
    EXPECT_NEAR(bestPeriod, periodAt(centre), 0.08 * periodAt(centre));
  }
}

TEST(SpectrumCycleActivity, TheWCycleIsThePeriodOfTheModulation) {
  // A 40-day cycle whose strength swings with a period of 500 days.
  const int n = 5000;
  const auto target = Series(n, [](int j) {
    return (1 + 0.8 * std::sin(2 * kPi * j / 500)) * std::sin(2 * kPi * j / 40);
  });
  const auto activity = CycleActivity(target, 40, DayInCenturies);
  foundation::TCorvaSpectrum input;
  for (int i = 0; i < activity.Count(); ++i) input.Add(activity.Get(i));
  const double minPeriod = 100 * DayInCenturies, maxPeriod = 1000 * DayInCenturies;
  const auto spectrum = ActivitySpectrum(input, minPeriod, maxPeriod, DayInCenturies);
  ASSERT_EQ(spectrum.Count(), ActivityPeriodCount);

  // A click near the peak finds it, refined between the grid's periods: 500 days.
  const double peakIndex = (500.0 - 100) / 900 * (ActivityPeriodCount - 1);
  for (int click : {static_cast<int>(peakIndex) - 4, static_cast<int>(peakIndex),
                    static_cast<int>(peakIndex) + 5}) {
    SCOPED_TRACE(click);
    const double x = NearestActivityPeak(spectrum, click);
    ASSERT_FALSE(foundation::IsMissing(x));
    EXPECT_NEAR(100 + 900 * x / (ActivityPeriodCount - 1), 500, 4);
  }
  // A flat spectrum has no peak to pick.
  foundation::TCorvaDoubleList flat;
  for (int i = 0; i < ActivityPeriodCount; ++i) flat.Add(1);
  EXPECT_TRUE(foundation::IsMissing(NearestActivityPeak(flat, 200)));
}

TEST(SpectrumCycleActivity, TheActivityStaysOnTheGridBarsOfItsSamples) {
  // The cycle is strong on grid bars 1000..1999 only; the target was taken from bar 700 (a
  // shorter basic interval), so its sample i is grid bar 700 + i.
  const int grid = 3000, firstBar = 700;
  const auto strong = [](int bar) { return bar >= 1000 && bar < 2000; };
  const auto target = Series(grid - firstBar + 1, [&](int i) {
    return strong(firstBar + i) ? std::sin(2 * kPi * i / 30) : 0.0;
  });
  prices::TTempArray onGrid;
  ActivityOnGrid(CycleActivity(target, 30, DayInCenturies), firstBar, grid + 1, onGrid);
  ASSERT_EQ(onGrid.Count(), grid + 1);
  for (int bar : {1, 699}) EXPECT_EQ(onGrid[bar], 0) << bar;
  for (int bar : {1100, 1500, 1900}) EXPECT_GT(onGrid[bar], 0.8) << bar;
  for (int bar : {800, 2200, 2900}) EXPECT_LT(onGrid[bar], 0.05) << bar;
}

}  // namespace
