// Index computation: every kind into a work column and into the free index columns with their
// names and scale groups, column reuse and exhaustion, worked values of the kinds, the zigzag
// zones and ramps, the column operations and the named oscillators.

#include "prices/index_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/double_list.h"
#include "prices/bar_quantities.h"
#include "prices/price_series.h"
#include "prices/work_column.h"
#include "prices_test_support.h"
#include "work_column_test_support.h"

namespace {

using namespace prices;
using foundation::MissingValue;
using prices_test::BarSpec;
using prices_test::ExpectValues;
using prices_test::Fill;

constexpr double M = MissingValue;
constexpr double Day = foundation::OneDay;

IndexDefinition Kind(int32_t K) {
  IndexDefinition d;
  d.Kind = K;
  return d;
}

class IndexComputationTest : public testing::Test {
 protected:
  // Daily bars of the closes with a small range around each; with WeekGaps every fifth bar
  // follows a gap of three days (a new segment).
  void Closes(const std::vector<double>& C, bool WeekGaps = false) {
    std::vector<BarSpec> bars;
    double t = 0;
    for (size_t k = 0; k < C.size(); ++k) {
      t += WeekGaps && k % 5 == 0 ? 3 : 1;
      const double open = C[k] - 0.3 * std::cos(static_cast<double>(k));
      bars.push_back(
          {t * Day, open, C[k] + 0.5, C[k] - 0.5, C[k], 1000 + 10.0 * static_cast<double>(k)});
    }
    Fill(s, bars);
  }
  // A wavy series long enough for every kind.
  void Wave(int N) {
    std::vector<double> c;
    for (int k = 0; k < N; ++k) c.push_back(100 + 10 * std::sin(k / 7.0) + 0.05 * k);
    Closes(c, true);
  }
  std::vector<double> Column(int Col) const {
    std::vector<double> v;
    for (int32_t i = 1; i <= s.Count(); ++i) v.push_back(s.Bar(i).Values[static_cast<size_t>(Col)]);
    return v;
  }
  prices::PriceRecords state;
  TTime_Set s{Day, state.Environment()};
};

TEST_F(IndexComputationTest, EveryKindIntoAWorkColumnAndIntoTheFreeColumns) {
  Wave(200);
  IndexDefinition zigzag = Kind(IndexKindTurningPoints);
  zigzag.ZzField = ColClose;
  zigzag.ZzCriticalChange = 5;
  zigzag.ZzCurvature = 1;
  IndexDefinition ma = Kind(IndexKindMovingAverage);
  ma.MaWindow = 10;
  ma.MaField = ColClose;
  IndexDefinition osc = Kind(IndexKindOscillator);
  osc.OscWindow = 10;
  osc.OscMethod = SmoothExponent;
  osc.OscField = ColClose;
  IndexDefinition rpo = Kind(IndexKindRelativeOscillator);
  rpo.RpoWindow1 = 1, rpo.RpoWindow2 = 10, rpo.RpoWindow3 = 10, rpo.RpoField = 6;
  IndexDefinition vol = Kind(IndexKindVolatility);
  vol.VolAlpha = 0.15;
  IndexDefinition big = Kind(IndexKindBigChanges);
  big.BigMinChange = 0.2;
  IndexDefinition adx = Kind(IndexKindAdx);
  adx.AdxWindow = 14;
  IndexDefinition hurst = Kind(IndexKindHurst);
  hurst.HurstWindow = 20;
  IndexDefinition quantity = QuantityDefinition(29);

  struct Case {
    IndexDefinition D;
    std::string Name;
    uint8_t Group;
  };
  const std::vector<Case> cases = {
      {quantity, "%KFast9", 100},
      {ma, "Moving Average(W=10,Close)", 1},
      {osc, "Price Oscillator(W=10,Close)", 0},
      {rpo, "Relative Price Oscillator(1,10,10,(H+L+C)/3", 0},
      {Kind(IndexKindMacd), "MACD Histogram (12,26,9)", 0},
      {zigzag, "Filtered Wave (Zigzag)", 1},
      // Second round, after the columns were cleared.
      {Kind(IndexKindIntradayChange), "Intraday Change", 0},
      {vol, "(VX) Volatility(True Range,a=0.15)", 0},
      {Kind(IndexKindRsi), "(RSI) Relative Strength Ind.", 100},
      {big, "Big Changes(0.20 points)", 0},
      {adx, "(ADX) Av. Directional Mov.ADX (14)", 100},
      {hurst, "Hurst ExponentHurst (20)", 0},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.Name);
    if (k == 6) s.ResetIndexColumns();
    TTempArray work;
    ASSERT_EQ(s.CalcIndex(c.D, &work), 1);
    ASSERT_EQ(work.Count(), s.Count());
    const int col = 7 + static_cast<int>(k % 6);
    ASSERT_EQ(s.CalcIndex(c.D, nullptr), col);
    const PriceColumnEntry& e = s.PriceColumnTable[static_cast<size_t>(col)];
    EXPECT_EQ(e.ColumnName, c.Name);
    EXPECT_EQ(e.ColumnScaleGroup, c.Group);
    EXPECT_TRUE(IndexDefinitionsEqual(e.ColumnDefinition, c.D));
    EXPECT_TRUE(s.VisibleColumns.Contains(col));
    int present = 0;
    for (int32_t i = 1; i <= s.Count(); ++i) {
      EXPECT_EQ(s.Bar(i).Values[static_cast<size_t>(col)], work[i]) << "bar " << i;
      if (work[i] != M) ++present;
    }
    EXPECT_GT(present, 20);
    EXPECT_LT(s.Min[static_cast<size_t>(col)], s.Max[static_cast<size_t>(col)]);
  }
}

TEST_F(IndexComputationTest, WorkedValuesOfMacdVolatilityAdxAndHurst) {
  // Worked out apart from this code from the formulas of the kinds: the MACD histogram
  // (12, 26, 9); the volatility of the true range in percent with alpha 2/6 (a simple window of
  // 5; the last bar has no true range); the ADX over 7; the Hurst exponent over 10.
  Fill(s, prices_test::WorkedBars());
  IndexDefinition volatility = Kind(IndexKindVolatility);
  volatility.VolSource = 0;
  volatility.VolMethod = SmoothSimple;
  volatility.VolAlpha = 2.0 / 6;
  IndexDefinition adx = Kind(IndexKindAdx);
  adx.AdxWindow = 7;
  IndexDefinition hurst = Kind(IndexKindHurst);
  hurst.HurstWindow = 10;
  struct Row {
    const char* kind;
    std::vector<double> values;  // at prices_test::WorkedAt
  };
  const Row rows[] = {
      {"macd",
       {0.0, 0.4626780626780601, 0.8379141173838531, 0.4649586117533331, -0.3506532340348647,
        0.029292089013955636, -0.43381112334568495, -0.06878622680881308, 0.29859687490867204}},
      {"volatility",
       {M, M, M, 1.1615566404489486, 1.0219443295487538, 1.2696791414489554, 0.9124141584742205,
        1.100844414897812, M}},
      {"adx7",
       {M, M, M, 11.319234693669998, 15.149830100244332, 14.628470808694992, 17.61088570108211,
        13.76071623256961, 16.270779200063146}},
      {"hurst10",
       {M, M, M, 0.5331539499643067, 0.44754596221752746, 0.5331539499642965, 0.5504321416069736,
        0.45496997219305063, 0.5550693508648517}},
  };
  const IndexDefinition definitions[] = {Kind(IndexKindMacd), volatility, adx, hurst};
  for (size_t r = 0; r < std::size(rows); ++r) {
    TTempArray out(s.Count());
    ASSERT_EQ(s.CalcIndex(definitions[r], &out), 1) << rows[r].kind;
    for (size_t k = 0; k < rows[r].values.size(); ++k) {
      const int bar = prices_test::WorkedAt[k];
      const double want = rows[r].values[k];
      if (want == M)
        EXPECT_EQ(out[bar], M) << rows[r].kind << " bar " << bar;
      else
        EXPECT_NEAR(out[bar], want, 1e-11 * (1 + std::fabs(want)))
            << rows[r].kind << " bar " << bar;
    }
  }
}

TEST_F(IndexComputationTest, WindowsBeyondTheirLimitsComputeNothing) {
  // 2^31 smoothing passes, a 16 GiB weight table, an overflowing ADX factor: each refused at
  // once, into a work column and into the series, which keeps its columns.
  Wave(60);
  IndexDefinition zigzag = Kind(IndexKindTurningPoints);
  zigzag.ZzField = ColClose;
  zigzag.ZzCriticalChange = 5;
  zigzag.ZzSmoothPasses = 2147483647;
  IndexDefinition symmetric = Kind(IndexKindMovingAverage);
  symmetric.MaField = ColClose;
  symmetric.MaMethod = SmoothSymmetric;
  symmetric.MaWindow = 2147483647;
  IndexDefinition adx = Kind(IndexKindAdx);
  adx.AdxWindow = 2147483647;
  IndexDefinition rpo = Kind(IndexKindRelativeOscillator);
  rpo.RpoWindow1 = 1, rpo.RpoWindow2 = -3;
  for (const IndexDefinition& d : {zigzag, symmetric, adx, rpo}) {
    TTempArray out(s.Count());
    EXPECT_EQ(s.CalcIndex(d, &out), -1) << d.Kind;
    EXPECT_EQ(s.CalcIndex(d, nullptr), -1) << d.Kind;
  }
  for (int c = 7; c <= 12; ++c) EXPECT_TRUE(s.PriceColumnTable[c].ColumnName.empty()) << c;
  // At the limits they compute; a symmetric window wider than the series is the series' width.
  symmetric.MaWindow = MaxIndexWindow;
  TTempArray wide(s.Count()), narrow(s.Count());
  ASSERT_EQ(s.CalcIndex(symmetric, &wide), 1);
  symmetric.MaWindow = s.Count();
  ASSERT_EQ(s.CalcIndex(symmetric, &narrow), 1);
  for (int32_t i = 1; i <= s.Count(); ++i) EXPECT_EQ(wide[i], narrow[i]) << i;
  zigzag.ZzSmoothPasses = MaxSmoothPasses;
  EXPECT_EQ(s.CalcIndex(zigzag, nullptr), 7);
}

TEST_F(IndexComputationTest, ColumnsAreReusedAndRunOut) {
  Wave(40);
  IndexDefinition free;
  TTempArray work;
  EXPECT_EQ(s.CalcIndex(free, &work), -1);
  EXPECT_EQ(s.CalcIndex(free, nullptr), -1);
  EXPECT_TRUE(s.PriceColumnTable[7].ColumnName.empty());

  EXPECT_EQ(s.CalcIndex(Kind(IndexKindMacd), nullptr), 7);
  EXPECT_EQ(s.CalcIndex(Kind(IndexKindMacd), nullptr), 7);
  for (int w = 2; w <= 6; ++w) {
    IndexDefinition ma = Kind(IndexKindMovingAverage);
    ma.MaWindow = w;
    EXPECT_EQ(s.CalcIndex(ma, nullptr), 6 + w);
  }
  EXPECT_EQ(s.CalcIndex(Kind(IndexKindRsi), nullptr), -1);
  EXPECT_EQ(s.CalcIndex(QuantityDefinition(40), nullptr), -1);
  // Quantities 0..6 are the value columns themselves.
  EXPECT_EQ(s.CalcIndex(QuantityDefinition(3), nullptr), 3);
  EXPECT_EQ(s.CalcIndex(QuantityDefinition(6), nullptr), 6);
  // A quantity beyond the table has only missing values and never a column.
  EXPECT_EQ(s.CalcIndex(QuantityDefinition(88), &work), 1);
  for (double v : work.Items()) EXPECT_EQ(v, M);
  s.ClearColumn(12);
  EXPECT_EQ(s.CalcIndex(QuantityDefinition(88), nullptr), -1);
  EXPECT_EQ(s.CalcIndex(Kind(12), &work), -1);
}

TEST_F(IndexComputationTest, AQuantityAboveSixTakesAFreeColumnWithItsRange) {
  Closes({10, 11, 12, 11, 10});
  const int col = s.CalcIndex(QuantityDefinition(7), nullptr);
  ASSERT_EQ(col, 7);
  EXPECT_EQ(s.PriceColumnTable[7].ColumnName, "% High-Low");
  EXPECT_EQ(s.PriceColumnTable[7].ColumnScaleGroup, 0);
  EXPECT_DOUBLE_EQ(s.Bar(1).Values[7], 100.0 / 10);
  EXPECT_DOUBLE_EQ(s.Max[7], 100.0 / 10);
  EXPECT_DOUBLE_EQ(s.Min[7], 100.0 / 12);
}

TEST_F(IndexComputationTest, MovingAverageOfWindowZeroIsTheField) {
  Closes({10, 11, 12, 11, 10});
  IndexDefinition ma = Kind(IndexKindMovingAverage);
  ma.MaField = ColHigh;
  TTempArray work;
  s.CalcIndex(ma, &work);
  EXPECT_EQ(std::vector<double>(work.Items().begin(), work.Items().end()),
            (std::vector<double>{10.5, 11.5, 12.5, 11.5, 10.5}));
  EXPECT_EQ(s.CalcIndex(ma, nullptr), 7);
  EXPECT_EQ(s.PriceColumnTable[7].ColumnScaleGroup, PriceScaleGroup);
  ma.MaField = ColVolume;
  EXPECT_EQ(s.CalcIndex(ma, nullptr), 8);
  EXPECT_EQ(s.PriceColumnTable[8].ColumnScaleGroup, 0);
}

TEST_F(IndexComputationTest, RelativeOscillatorWithAndWithoutNormalisation) {
  std::vector<double> c;
  for (int k = 1; k <= 30; ++k) c.push_back(k);
  Closes(c);
  IndexDefinition rpo = Kind(IndexKindRelativeOscillator);
  rpo.RpoWindow1 = 1, rpo.RpoWindow2 = 10, rpo.RpoMethod = SmoothSimple, rpo.RpoField = ColClose;
  TTempArray work;
  s.CalcIndex(rpo, &work);
  EXPECT_EQ(work[9], M);
  EXPECT_DOUBLE_EQ(work[10], 4.5);  // Close minus the mean of the last ten closes
  EXPECT_DOUBLE_EQ(work[30], 4.5);
  rpo.RpoWindow3 = 10;
  s.PriceColumnTable[7].ColumnWidth = 3;
  s.CalcIndex(rpo, &work);
  EXPECT_DOUBLE_EQ(work[10], 4.5 / 5.5);
  EXPECT_DOUBLE_EQ(work[30], 4.5 / 25.5);
  EXPECT_EQ(s.CalcIndex(rpo, nullptr), 7);
  EXPECT_EQ(s.PriceColumnTable[7].ColumnWidth, 1);
}

TEST_F(IndexComputationTest, RsiNeedsLosses) {
  std::vector<double> rising;
  for (int k = 0; k < 30; ++k) rising.push_back(10 + k);
  Closes(rising);
  TTempArray work;
  s.CalcIndex(Kind(IndexKindRsi), &work);
  for (double v : work.Items()) EXPECT_EQ(v, M);
  // Seven gains and seven losses of one point over the last 14 differences.
  Closes({10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10});
  s.CalcIndex(Kind(IndexKindRsi), &work);
  EXPECT_DOUBLE_EQ(work[15], 50);
  EXPECT_EQ(work[8], M);  // seven differences are not enough
  EXPECT_DOUBLE_EQ(work[9], 50);
}

TEST_F(IndexComputationTest, BigChangesMarkEveryBarButTheLast) {
  Fill(s, {{Day, 10, 13, 9, 12.5},
           {2 * Day, 12, 12, 9, 9},
           {3 * Day, 9, 10, 8, 10},
           {4 * Day, 10, 11, 9, 11}});
  IndexDefinition big = Kind(IndexKindBigChanges);
  big.BigMinChange = 2;
  TTempArray work;
  s.CalcIndex(big, &work);
  EXPECT_EQ(std::vector<double>(work.Items().begin(), work.Items().end()),
            (std::vector<double>{1, -1, 0, M}));
}

TEST_F(IndexComputationTest, IntradayChangeWithinSegments) {
  // Two sessions of three bars a day apart, a gap of three days between them.
  const std::vector<double> t = {1, 2, 3, 6, 7, 8};
  std::vector<BarSpec> bars;
  for (size_t k = 0; k < t.size(); ++k) {
    const double c = 10 + static_cast<double>(k);
    bars.push_back({t[k] * Day, c, c, c, c});
  }
  Fill(s, bars);
  TTempArray work;
  s.CalcIndex(Kind(IndexKindIntradayChange), &work);
  EXPECT_EQ(std::vector<double>(work.Items().begin(), work.Items().end()),
            (std::vector<double>{M, M, M, 0, 1, 2}));
  Closes({1, 2, 3});  // one segment only
  s.CalcIndex(Kind(IndexKindIntradayChange), &work);
  for (double v : work.Items()) EXPECT_EQ(v, M);
}

TEST_F(IndexComputationTest, TrendZonesAndTheDetrendedRamp) {
  // Turning points: top 14 (bar 3), bottom 8 (6), top 15 (9), bottom 9 (12); the line then runs
  // to the highest later value, 16 (15).
  Closes({10, 12, 14, 12, 10, 8, 11, 13, 15, 13, 11, 9, 12, 14, 16, 14});
  IndexDefinition zz = Kind(IndexKindTurningPoints);
  zz.ZzField = ColClose;
  zz.ZzCriticalChange = 10;
  zz.ZzCurvature = 1;
  TTempArray line;
  s.CalcIndex(zz, &line);
  ExpectValues(line,
               {M, M, 14, 12, 10, 8, 31 / 3.0, 38 / 3.0, 15, 13, 11, 9, 34 / 3.0, 41 / 3.0, 16, M});

  // The ends of the line are no turns (nothing before the first, nothing different after the
  // last), so the zones run from the second turning point to the last but one.
  zz.ZzSubKind = 2;
  TTempArray zones;
  s.CalcIndex(zz, &zones);
  ExpectValues(zones, {M, M, M, M, M, 1, 1, 1, -1, -1, -1, -1, M, M, M, M});

  zz.ZzSubKind = 1;
  state.settings.DETRENDED_ZIGZAG_BASIS = 0;
  TTempArray ramp;
  s.CalcIndex(zz, &ramp);
  ExpectValues(ramp, {M, M, M, M, M, -1, -1 / 3.0, 1 / 3.0, 1, 1 / 3.0, -1 / 3.0, -1, M, M, M, M});
  EXPECT_EQ(s.CalcIndex(zz, nullptr), 7);
  EXPECT_EQ(s.PriceColumnTable[7].ColumnScaleGroup, 0);
}

TEST_F(IndexComputationTest, SlopeValueBySubKind) {
  Closes({1, 2, 3, 4, 5});
  state.settings.DETRENDED_ZIGZAG_BASIS = 1;
  EXPECT_DOUBLE_EQ(s.SlopeValue(1, 5, 4, 1, 2, 1, -1), 0.25);
  EXPECT_DOUBLE_EQ(s.SlopeValue(1, 5, 1, 2, 2, 1, -1), -0.25);  // m = -0.5, bent by 2
  EXPECT_EQ(s.SlopeValue(1, 5, 3, 1, 2, 1, -1), -1);
  EXPECT_EQ(s.SlopeValue(1, 5, 3, 1, 4, 1, -1), 1);
  EXPECT_EQ(s.SlopeValue(1, 5, 2, 1, 4, -1, 1), -1);
  EXPECT_EQ(s.SlopeValue(1, 5, 7, 1, 4, -1, 1), 0);
  state.settings.DETRENDED_ZIGZAG_BASIS = 5;
  EXPECT_EQ(s.SlopeValue(1, 5, 4, 1, 2, 1, -1), 0);
}

TEST_F(IndexComputationTest, ResetIndexColumnsEmptiesAllSix) {
  Wave(40);
  for (int w = 1; w <= 6; ++w) {
    IndexDefinition ma = Kind(IndexKindMovingAverage);
    ma.MaWindow = w;
    ASSERT_EQ(s.CalcIndex(ma, nullptr), 6 + w);
  }
  s.ResetIndexColumns();
  for (int c = 7; c <= 12; ++c) {
    EXPECT_TRUE(s.PriceColumnTable[static_cast<size_t>(c)].ColumnName.empty()) << c;
    EXPECT_FALSE(s.VisibleColumns.Contains(c)) << c;
  }
  TTempArray rsi;
  s.CalcIndex(Kind(IndexKindRsi), &rsi);
  EXPECT_EQ(Column(ColRsi), std::vector<double>(rsi.Items().begin(), rsi.Items().end()));
  EXPECT_EQ(s.PriceColumnTable[ColRsi].ColumnName, "RSI");
}

TEST_F(IndexComputationTest, DeriveColumn) {
  Closes({10, 11, 13, 16});
  ASSERT_EQ(s.CalcIndex(QuantityDefinition(13), nullptr), 7);  // (H+L)/2 = Close here
  s.DeriveColumn(7, 2);
  EXPECT_EQ(s.PriceColumnTable[7].ColumnName, "Derive((High+Low)/2,2)");
  EXPECT_EQ(s.PriceColumnTable[7].ColumnScaleGroup, 0);
  EXPECT_EQ(Column(7), (std::vector<double>{M, M, 3, 5}));
  EXPECT_EQ(s.Max[7], 5);
}

TEST_F(IndexComputationTest, NamedOscillators) {
  Closes({10, 12, 11, 13, 12, 14, 13, 15, 14, 16, 15, 17, 16, 18, 17, 19, 18, 20});
  const std::span<const TSingle_Time_Set> bars(&s.Bar(1), static_cast<size_t>(s.Count()));
  foundation::TCorvaDoubleList lower, upper;
  EXPECT_TRUE(ComputeOscillatorByName(bars, "dslow:14", lower));
  EXPECT_TRUE(ComputeOscillatorByName(bars, "DSLOW:14:3", upper));
  ASSERT_EQ(lower.Count(), s.Count());
  int present = 0;
  for (int32_t i = 0; i < lower.Count(); ++i) {
    EXPECT_EQ(lower.Get(i), upper.Get(i));
    if (lower.Get(i) != M) ++present;
  }
  EXPECT_GT(present, 5);

  EXPECT_FALSE(ComputeOscillatorByName(bars, "MACD", lower));
  ASSERT_EQ(lower.Count(), s.Count());
  for (int32_t i = 0; i < lower.Count(); ++i) EXPECT_EQ(lower.Get(i), M);

  // %K over 5 bars: the last Close 20 between the lowest Low 16.5 and the highest High 20.5.
  EXPECT_TRUE(ComputeOscillatorByName(bars, "kfast:5", lower));
  EXPECT_DOUBLE_EQ(lower.Get(17), (20 - 16.5) * 100 / (20.5 - 16.5));
  EXPECT_EQ(lower.Get(0), M);  // one bar seen of five: at least two are needed
  EXPECT_NE(lower.Get(1), M);

  // RSI over 4: two gains of 2 and two losses of 1.
  EXPECT_TRUE(ComputeOscillatorByName(bars, "RSI:4", lower));
  EXPECT_DOUBLE_EQ(lower.Get(17), 100 - 100 / (4.0 / 2 + 1));
  EXPECT_EQ(lower.Get(1), M);
}

}  // namespace
