// The filtered wave of a hand-made series: its turning points, the last one and the start of
// the last swings, the swings' proportions and average length, the sub-kinds built on the line,
// and the index of kind 5 computing the same line.

#include "prices/filtered_wave.h"

#include <gtest/gtest.h>

#include "foundation/time_scale.h"
#include "prices/price_series.h"
#include "prices_test_support.h"

namespace {

using namespace prices;
using foundation::IsMissing;
using foundation::OneDay;

class FilteredWaveTest : public testing::Test {
 protected:
  // Closes 100 and 120 by turns from bar 1, each reached in Half bars, one bar a day,
  // High = Low = Close.
  explicit FilteredWaveTest(int Half = 1, int Bars = 9) {
    std::vector<prices_test::BarSpec> bars;
    for (int k = 1; k <= Bars; ++k) {
      const int phase = (k - 1) % (2 * Half);
      const double c = 100 + 20.0 * (phase <= Half ? phase : 2 * Half - phase) / Half;
      bars.push_back({k * OneDay, c, c, c, c});
    }
    prices_test::Fill(series, bars);
    series.Tick = OneDay;
  }
  IndexDefinition Definition(bool HighLow, int32_t SubKind = 0) const {
    IndexDefinition d = InitialZigzagDefinition();
    d.ZzHighLow = HighLow;
    d.ZzSubKind = SubKind;
    return d;
  }

  PriceRecords records;
  TTime_Set series{OneDay, records.Environment()};
  FilteredWaveResult wave;
};

TEST_F(FilteredWaveTest, TheTurningPointsBetweenTheEndsOfTheLine) {
  // Bar 2 starts the line, bar 8 ends its open leg (the last bar confirms nothing): the turns
  // are bars 3..7, the last a bottom at 100; the last swings start at the fourth turn back.
  for (const bool highLow : {false, true}) {
    ComputeFilteredWave(series, Definition(highLow), wave);
    EXPECT_EQ(wave.Turnings, 5) << highLow;
    EXPECT_EQ(wave.Last.Bar, 7) << highLow;
    EXPECT_EQ(wave.Last.Direction, -1);
    EXPECT_EQ(wave.Last.Value, 100);
    EXPECT_DOUBLE_EQ(wave.Last.Time, 7 * OneDay);
    EXPECT_DOUBLE_EQ(wave.LastSwingsStart, 4 * OneDay);
    EXPECT_DOUBLE_EQ(wave.LastSwingsEnd, 9 * OneDay);
  }
}

TEST_F(FilteredWaveTest, SwingsComeFromTheHighLowSchemeOnly) {
  ComputeFilteredWave(series, Definition(false), wave);
  EXPECT_EQ(wave.Swings.Count(), 0);
  EXPECT_TRUE(IsMissing(AverageSwingDays(wave.Swings)));

  ComputeFilteredWave(series, Definition(true), wave);
  ASSERT_GT(wave.Swings.Count(), 0);
  for (int32_t k = 0; k < wave.Swings.Count(); ++k) EXPECT_DOUBLE_EQ(wave.Swings.Get(k), 1.2);
  EXPECT_NEAR(AverageSwingDays(wave.Swings), 1, 1e-9);  // every swing takes a day
}

TEST_F(FilteredWaveTest, AFlatSeriesHasNoTurnAndTheLastSwingsStartAtTheFirstBar) {
  for (int32_t i = 1; i <= series.Count(); ++i) prices_test::SetValue(series, i, ColClose, 100);
  ComputeFilteredWave(series, Definition(false), wave);
  EXPECT_EQ(wave.Turnings, 0);
  EXPECT_TRUE(IsMissing(wave.Last.Time));
  EXPECT_DOUBLE_EQ(wave.LastSwingsStart, OneDay);
}

// Swings of two bars: turns at the bottom 5, the top 7 and the bottom 9.
struct TwoBarSwings : FilteredWaveTest {
  TwoBarSwings() : FilteredWaveTest(2, 13) {}
};

TEST_F(TwoBarSwings, TheSubKindsAndTheIndexOfKindFiveAgree) {
  // Each swing runs from its first turning bar to the next, where the next swing begins:
  // the detrended ramp -1..+1 (curvature 1), the zone +1 up and -1 down, the phase 0..1.
  struct Case {
    int32_t sub;
    double at6, at7, at8, at9;
  };
  for (const Case& c : {Case{1, 0, 1, 0, -1}, Case{2, 1, -1, -1, -1}, Case{4, 0.5, 0, 0.5, 1}}) {
    ComputeFilteredWave(series, Definition(false, c.sub), wave);
    EXPECT_EQ(wave.Turnings, 3);
    EXPECT_NEAR(wave.Line[6], c.at6, 1e-12) << c.sub;
    EXPECT_NEAR(wave.Line[7], c.at7, 1e-12) << c.sub;
    EXPECT_NEAR(wave.Line[8], c.at8, 1e-12) << c.sub;
    EXPECT_NEAR(wave.Line[9], c.at9, 1e-12) << c.sub;
    for (const int32_t outside : {1, 4, 10, 13}) EXPECT_TRUE(IsMissing(wave.Line[outside])) << outside;
    TTempArray index(series.Count());
    ASSERT_EQ(series.CalcIndex(Definition(false, c.sub), &index), 1);
    for (int32_t i = 1; i <= series.Count(); ++i) EXPECT_EQ(index[i], wave.Line[i]) << i;
  }
}

}  // namespace
