// The bar statistics (32 derived values per bar) and the 88 bar quantities.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "prices/bar_quantities.h"
#include "prices/index_definition.h"
#include "prices/price_series.h"
#include "prices/work_column.h"
#include "prices_test_support.h"

namespace {

using namespace prices;
using foundation::MissingValue;
using prices_test::BarSpec;
using prices_test::Fill;

// A wavy series of n daily bars with every field present.
std::vector<BarSpec> Wave(int n) {
  std::vector<BarSpec> bars;
  for (int k = 0; k < n; ++k) {
    const double c = 100 + 10 * std::sin(k * 0.4) + 0.3 * k;
    const double o = c - 1.5 * std::cos(k * 0.7);
    bars.push_back({k * foundation::OneDay, o, std::max(o, c) + 1 + 0.1 * (k % 3),
                    std::min(o, c) - 1 - 0.1 * (k % 4), c, 1000 + 300 * std::sin(k * 0.9),
                    500.0 + 7 * k});
  }
  return bars;
}

class BarQuantities : public testing::Test {
 protected:
  double Q(int32_t i, int q) const { return BarQuantity(s, i, q); }
  prices::PriceRecords state;
  TTime_Set s{foundation::OneDay, state.Environment()};
};

TEST_F(BarQuantities, StatisticsFillEverySlot) {
  Fill(s, Wave(80));
  const TSingle_Time_Set& last = s.Bar(80);
  for (int k = 0; k < NumDerivedValues; ++k) EXPECT_NE(last.Slot(k), MissingValue) << k;
  for (int k : {3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20, 21, 22})
    for (int32_t i = 30; i <= 80; ++i) {
      ASSERT_GE(s.Bar(i).Slot(k), 0) << k << " at " << i;
      ASSERT_LE(s.Bar(i).Slot(k), 100) << k << " at " << i;
    }
}

TEST_F(BarQuantities, WorkedValuesOfSlotsThirteenToTwentyTwo) {
  // Worked out apart from this code from the formulas of the bar statistics, in single
  // precision as the slots keep them: 13 the open interest against its 50-bar exponential level,
  // 14 the Herrick payoff index against its level, 15..18 the directional lines plus over 9, 14,
  // 20, 30 and 19..22 the lines minus.
  constexpr double M = MissingValue;
  Fill(s, prices_test::WorkedBars());
  struct Row {
    const char* slot;
    std::vector<double> values;  // at prices_test::WorkedAt
  };
  const Row rows[] = {
      {"slot13",
       {1, 1.05559897, 1.03804862, 1.00497532, 1.00235951, 1.02643192, 0.979823649, 0.988550425,
        0.985251248}},
      {"slot14",
       {M, 1, -0.510333598, 0.87209481, -0.710524619, 1.13919997, -0.716590166, -0.759164393,
        1.29405451}},
      {"slot15",
       {M, 93.9393921, 80.8098831, 62.2800446, 38.6931267, 49.7585487, 30.7907772, 39.9322968,
        55.5016975}},
      {"slot16",
       {M, 93.9393921, 94.2270432, 77.4769516, 45.3686142, 50.4571495, 35.3565254, 42.1564064,
        52.5752907}},
      {"slot17",
       {M, 93.9393921, 102.781654, 92.6550522, 56.555088, 55.5276909, 40.340992, 44.0858803,
        51.5194359}},
      {"slot18",
       {M, 93.9393921, 110.182541, 109.852264, 75.7525787, 68.9966049, 51.1527519, 49.6735001,
        54.5668869}},
      {"slot19",
       {M, 0, 46.4576759, 45.3721123, 47.9475327, 38.7525177, 48.3821602, 46.1694756, 36.9355812}},
      {"slot20",
       {M, 0, 47.0588646, 53.8187523, 49.160183, 41.5568619, 46.1241684, 44.6455956, 38.6928482}},
      {"slot21",
       {M, 0, 47.5542831, 60.6940117, 54.1619797, 46.0706787, 46.6244736, 44.4121437, 40.1824188}},
      {"slot22",
       {M, 0, 48.0279388, 67.7083282, 63.6506691, 55.159359, 51.626503, 47.206871, 44.1612663}},
  };
  for (size_t r = 0; r < std::size(rows); ++r) {
    const int slot = 13 + static_cast<int>(r);
    for (size_t k = 0; k < rows[r].values.size(); ++k) {
      const int bar = prices_test::WorkedAt[k];
      const double want = rows[r].values[k];
      if (want == M)
        EXPECT_EQ(s.Bar(bar).Slot(slot), M) << rows[r].slot << " bar " << bar;
      else
        EXPECT_FLOAT_EQ(s.Bar(bar).Slot(slot), static_cast<float>(want))
            << rows[r].slot << " bar " << bar;
    }
  }
}

TEST_F(BarQuantities, ExponentialAveragesOfClose) {
  Fill(s, Wave(30));
  double e3 = s.Bar(1).Close(), e50 = e3;
  for (int32_t i = 1; i <= 30; ++i) {
    if (i > 1) {
      e3 = e3 * 0.5 + s.Bar(i).Close() * 0.5;
      e50 = e50 * (1 - 2.0 / 51) + s.Bar(i).Close() * 2.0 / 51;
    }
    EXPECT_FLOAT_EQ(s.Bar(i).Slot(23), static_cast<float>(e3)) << i;
    EXPECT_FLOAT_EQ(s.Bar(i).Slot(31), static_cast<float>(e50)) << i;
  }
  // The relative price oscillator against the same average.
  const double e = s.Bar(30).Slot(23);
  EXPECT_DOUBLE_EQ(Q(30, 72), (s.Bar(30).Close() - e) * 100 / std::fabs(e));
}

TEST_F(BarQuantities, WarmUpOfTheSmoothedSlots) {
  Fill(s, Wave(40));
  // ADX: nothing for the first 14 bars, then smoothed exponentially from the first value.
  EXPECT_EQ(s.Bar(14).Slot(3), MissingValue);
  const double p = s.Bar(15).Slot(16), m = s.Bar(15).Slot(20);
  EXPECT_FLOAT_EQ(s.Bar(15).Slot(3), static_cast<float>(std::fabs(p - m) * 100 / (p + m)));
  // %D fast over 9: the 3-bar mean of %K, which needs 4 bars seen.
  EXPECT_EQ(s.Bar(5).Slot(4), MissingValue);
  EXPECT_NE(s.Bar(6).Slot(4), MissingValue);
  const double d = (PercentK(s, 18, 9) + PercentK(s, 19, 9) + PercentK(s, 20, 9)) / 3;
  EXPECT_FLOAT_EQ(s.Bar(20).Slot(4), static_cast<float>(d));
  EXPECT_EQ(s.Bar(7).Slot(8), MissingValue);  // %D slow smooths once more
  EXPECT_NE(s.Bar(8).Slot(8), MissingValue);
  // Volatility: two simple means of 12.
  EXPECT_EQ(s.Bar(22).Slot(1), MissingValue);
  EXPECT_NE(s.Bar(23).Slot(1), MissingValue);
}

// The trailing means of the volatility (two of 12) and of the stochastics (%D fast over %K,
// %D slow over %D fast, each of 3) run along the bars; they must give the very bits of the work
// column's simple smoothing of the same values, across missing values (which restart a window)
// and prices of very different sizes.
TEST_F(BarQuantities, TrailingMeansOfTheSlotsAreTheWorkColumnsSimpleSmoothing) {
  std::vector<BarSpec> bars = Wave(400);
  for (size_t k = 40; k < bars.size(); k += 53) bars[k].C = MissingValue;
  for (size_t k = 70; k < bars.size(); k += 89) bars[k].H = MissingValue;
  for (size_t k = 200; k < 260; ++k) {  // a stretch a thousand times dearer, and tiny closes
    const double f = k % 17 == 0 ? 1e-6 : 1000;
    bars[k].O *= f, bars[k].H *= f, bars[k].L *= f, bars[k].C *= f;
  }
  Fill(s, bars);
  const int32_t n = s.Count();
  ASSERT_EQ(n, 400);
  TTempArray scratch;
  const auto smoothed = [&](int32_t Window, const auto& value) {
    TTempArray column(n);
    for (int32_t i = 1; i <= n; ++i) column[i] = value(i);
    column.Smooth(Window, SmoothSimple, scratch);
    return column;
  };
  const auto absolute = [](double x) { return x == MissingValue ? x : std::fabs(x); };
  const auto asSlot = [](double x) { return static_cast<double>(static_cast<float>(x)); };
  // Volatility: the 12-bar mean of the distances of the true range from its 12-bar mean.
  const auto range = [&](int32_t i) { return absolute(BarTrueRange(s, i, true, true)); };
  const TTempArray mean = smoothed(12, range);
  const TTempArray volatility = smoothed(12, [&](int32_t i) {
    return range(i) == MissingValue || mean[i] == MissingValue ? MissingValue
                                                                : std::fabs(range(i) - mean[i]);
  });
  for (int32_t i = 1; i <= n; ++i) ASSERT_EQ(s.Bar(i).Slot(1), asSlot(volatility[i])) << i;
  const int32_t windows[] = {9, 14, 20, 30};
  for (int w = 0; w < 4; ++w) {
    const TTempArray fast = smoothed(3, [&](int32_t i) { return PercentK(s, i, windows[w]); });
    const TTempArray slow = smoothed(3, [&](int32_t i) { return fast[i]; });
    for (int32_t i = 1; i <= n; ++i) {
      ASSERT_EQ(s.Bar(i).Slot(4 + w), asSlot(fast[i])) << windows[w] << " at " << i;
      ASSERT_EQ(s.Bar(i).Slot(8 + w), asSlot(slow[i])) << windows[w] << " at " << i;
    }
  }
}

TEST_F(BarQuantities, SteadySeriesGiveNeutralStatistics) {
  std::vector<BarSpec> bars;
  for (int k = 0; k < 60; ++k) bars.push_back({k * 1.0, 50, 51, 49, 50, 400, 300});
  Fill(s, bars);
  const TSingle_Time_Set& b = s.Bar(60);
  EXPECT_FLOAT_EQ(b.Slot(0), 0);   // MACD of a flat close
  EXPECT_FLOAT_EQ(b.Slot(1), 0);   // no deviation of the true range
  EXPECT_FLOAT_EQ(b.Slot(2), 0);   // volume on its average
  EXPECT_FLOAT_EQ(b.Slot(12), 1);  // detrended volume
  EXPECT_FLOAT_EQ(b.Slot(13), 1);  // detrended open interest
  EXPECT_FLOAT_EQ(b.Slot(4), 50);  // %D in the middle of the range
  EXPECT_FLOAT_EQ(b.Slot(23), 50);
}

TEST_F(BarQuantities, StatisticsAreRecomputedAfterChanges) {
  Fill(s, Wave(40));
  const float before = s.Bar(40).Slot(23);
  prices_test::SetValue(s, 40, ColClose, s.Bar(40).Close() + 10);
  EXPECT_FLOAT_EQ(s.Bar(40).Slot(23), before + 5);
  // A slot the new data cannot fill does not keep a stale value.
  prices_test::SetValue(s, 40, ColClose, MissingValue);
  EXPECT_EQ(s.Bar(40).Slot(0), MissingValue);
}

TEST_F(BarQuantities, OneBarHasNoAverages) {
  Fill(s, {{1, 10, 12, 9, 11}});
  for (int k = 23; k <= 31; ++k) EXPECT_EQ(s.Bar(1).Slot(k), MissingValue);
  for (int q = 72; q <= 80; ++q) EXPECT_EQ(Q(1, q), MissingValue);
}

TEST_F(BarQuantities, DirectQuantities) {
  Fill(s, {{1, 9, 11, 8, 10, 90, 40}, {2, 10, 12, 9, 11, 100, 50}, {3, 11, 11, 11, 12.1, 0, 0}});
  struct Case {
    int q;
    int32_t bar;
    double value;
  };
  const double k = 100 / 11.0;
  const Case cases[] = {
      {0, 2, 10},          {1, 2, 12},          {2, 2, 9},           {3, 2, 11},
      {4, 2, 100},         {5, 2, 50},          {6, 2, MissingValue}, {7, 2, 3 * k},
      {8, 2, 1 * k},       {9, 2, 1 * k},       {10, 2, 11},         {11, 2, 10},
      {12, 2, 32 / 3.0},   {13, 2, 10.5},       {15, 2, 2 * k},      {16, 2, -1 * k},
      {17, 2, 0},          {18, 2, 1 * k},      {19, 2, 3 * k},      {20, 2, 0},
      {21, 2, 1 * k},      {22, 2, 2 * k},      {23, 2, 4 * k},      {24, 2, 1 * k},
      {25, 2, 1 * k},      {26, 2, -2 * k},     {82, 2, std::log(1.1)},
      {61, 3, 21},         {61, 2, MissingValue}, {62, 3, MissingValue},
      // A bar whose High equals its Low: the change from the previous Close.
      {8, 3, 1.1 * 100 / 12.1},
      {15, 1, MissingValue}, {82, 1, MissingValue},
      {83, 2, MissingValue}, {87, 2, MissingValue}, {88, 2, MissingValue}, {255, 2, MissingValue},
  };
  for (const Case& c : cases) {
    if (c.value == MissingValue)
      EXPECT_EQ(Q(c.bar, c.q), MissingValue) << c.q << " at " << c.bar;
    else
      EXPECT_NEAR(Q(c.bar, c.q), c.value, 1e-12) << c.q << " at " << c.bar;
  }
  EXPECT_EQ(Q(0, 3), MissingValue);
  EXPECT_EQ(Q(4, 3), MissingValue);
}

TEST_F(BarQuantities, EveryQuantityOfALongSeries) {
  Fill(s, Wave(80));
  const int32_t i = 80;
  const TSingle_Time_Set& b = s.Bar(i);
  const auto slot = [&](int k) { return static_cast<double>(b.Slot(k)); };
  const std::pair<int, int> fromSlots[] = {{14, 1}, {27, 2}, {28, 3}, {67, 12}, {68, 13},
                                           {69, 14}, {71, 0}};
  for (auto [q, k] : fromSlots) EXPECT_EQ(Q(i, q), slot(k)) << q;
  const int32_t windows[] = {9, 14, 20, 30};
  for (int w = 0; w < 4; ++w) {
    EXPECT_EQ(Q(i, 29 + w), PercentK(s, i, windows[w]));
    EXPECT_EQ(Q(i, 33 + w), slot(4 + w));
    EXPECT_DOUBLE_EQ(Q(i, 37 + w), PercentK(s, i, windows[w]) - slot(4 + w));
    EXPECT_EQ(Q(i, 41 + w), slot(8 + w));
    EXPECT_DOUBLE_EQ(Q(i, 45 + w), slot(4 + w) - slot(8 + w));
    EXPECT_EQ(Q(i, 49 + w), slot(15 + w));
    EXPECT_EQ(Q(i, 53 + w), slot(19 + w));
    EXPECT_DOUBLE_EQ(Q(i, 57 + w), slot(15 + w) - slot(19 + w));
  }
  const int32_t rocs[] = {2, 5, 9, 14, 20, 30};
  for (int r = 0; r < 6; ++r) {
    const double back = s.Bar(i - rocs[r]).Close();
    EXPECT_DOUBLE_EQ(Q(i, 61 + r), (b.Close() - back) * 100 / back);
  }
  EXPECT_DOUBLE_EQ(Q(i, 70), (b.Close() - b.Open()) * slot(12) / (b.High() - b.Low()));
  for (int r = 0; r < 9; ++r)
    EXPECT_DOUBLE_EQ(Q(i, 72 + r), (b.Close() - slot(23 + r)) * 100 / std::fabs(slot(23 + r)));
  const double hurst = Q(i, 81);
  EXPECT_GE(hurst, 0);
  EXPECT_LE(hurst, 1);
  for (int q = 0; q <= 82; ++q)
    if (q != 6) {
      EXPECT_NE(Q(i, q), MissingValue) << q;
    }
}

// A long series has its statistics computed on several cores (the windowed families in pieces
// of bars, each begun a little before its first bar), a short one on one; each bar's statistics
// depend only on the bars up to it, so the long series' first bars carry exactly the slots of
// the short series of those bars (missing values included, which restart the averages), also
// where missing prices fall just before and after the ends of the pieces.
TEST_F(BarQuantities, ALongSeriesHasTheSlotsOfItsBeginningComputedAlone) {
  std::vector<BarSpec> bars = Wave(70000);
  // Rough highs and lows, so that the window's extremes are anywhere in it.
  std::mt19937 generator(7);
  for (BarSpec& b : bars) {
    b.H += static_cast<double>(generator() % 1000) / 100;
    b.L -= static_cast<double>(generator() % 1000) / 100;
  }
  for (size_t k = 5000; k < bars.size(); k += 7919) {
    bars[k].C = MissingValue;
    bars[k + 3].V = MissingValue;
  }
  for (size_t end = 4096; end < 20000; end += 4096) {
    bars[end - 30].H = MissingValue;
    bars[end - 13].L = MissingValue;
    bars[end - 40].C = MissingValue;
    bars[end + 4].H = bars[end + 4].L = MissingValue;
  }
  Fill(s, bars);
  TTime_Set alone{foundation::OneDay, state.Environment()};
  const int32_t shortCount = 20000;
  Fill(alone, std::vector<BarSpec>(bars.begin(), bars.begin() + shortCount));
  for (int32_t i = 1; i <= shortCount; ++i)
    for (int k = 0; k < NumDerivedValues; ++k)
      ASSERT_EQ(s.Bar(i).Slot(k), alone.Bar(i).Slot(k)) << "slot " << k << " at " << i;
}

// The statistics go a chunk of bars at a time, the families' state running on from chunk to
// chunk and each chunk reading the bars before it that its families look back at. The slots are
// those of the whole series taken as one chunk, bit for bit: with the chunk of a load (one
// boundary), chunks that cut the windowed families' pieces, and chunks shorter than the
// look-back; missing prices fall just before and after the boundaries.
TEST_F(BarQuantities, TheSlotsDoNotDependOnTheChunksTheyAreComputedIn) {
  std::vector<BarSpec> bars = Wave(70000);
  std::mt19937 generator(11);
  for (BarSpec& b : bars) {
    b.H += static_cast<double>(generator() % 1000) / 100;
    b.L -= static_cast<double>(generator() % 1000) / 100;
  }
  for (size_t end : {size_t{1000}, size_t{4097}, size_t{37 * 700}, size_t{65536}}) {
    bars[end - 35].H = MissingValue;
    bars[end - 12].L = MissingValue;
    bars[end - 1].C = MissingValue;
    bars[end + 2].V = bars[end + 2].OI = MissingValue;
  }
  Fill(s, bars);
  const auto derived = [&] {
    std::vector<uint32_t> bits;
    for (int32_t i = 1; i <= s.Count(); ++i)
      for (int k = 0; k < NumDerivedValues; ++k)
        bits.push_back(std::bit_cast<uint32_t>(s.Bar(i).Derived[static_cast<size_t>(k)]));
    return bits;
  };
  const std::vector<uint32_t> loaded = derived();
  s.ComputeBarStatistics(s.Count());
  const std::vector<uint32_t> whole = derived();
  const auto expectWhole = [&](const std::vector<uint32_t>& Chunked, int32_t Chunk) {
    ASSERT_EQ(Chunked.size(), whole.size());
    for (size_t k = 0; k < whole.size(); ++k)
      ASSERT_EQ(Chunked[k], whole[k]) << "chunk " << Chunk << ", bar " << k / NumDerivedValues + 1
                                      << ", slot " << k % NumDerivedValues;
  };
  expectWhole(loaded, 65536);
  for (int32_t chunk : {4097, 1000, 37}) {
    s.ComputeBarStatistics(chunk);
    expectWhole(derived(), chunk);
  }
}

TEST_F(BarQuantities, MissingCloseMakesQuotientsMissing) {
  Fill(s, {{1, 9, 11, 8, 10}, {2, 10, 12, 9, MissingValue}});
  for (int q : {7, 8, 9, 15, 16, 17, 18, 23, 24, 25, 26, 61, 72, 82})
    EXPECT_EQ(Q(2, q), MissingValue) << q;
  EXPECT_EQ(BarTrueRange(s, 2, false, true), MissingValue);
  EXPECT_EQ(Q(2, 13), 10.5);  // what does not divide by Close stays
}

TEST_F(BarQuantities, TrueRange) {
  Fill(s, {{1, 10, 12, 9, 11}, {2, 11, 11.5, 10.5, 10.6}, {3, 0, 1, 0, 0}, {4, 5, 5, 5, 5}});
  EXPECT_DOUBLE_EQ(BarTrueRange(s, 1, false, false), 3);  // the first bar: High - Low
  EXPECT_DOUBLE_EQ(BarTrueRange(s, 2, false, false), 1);
  EXPECT_DOUBLE_EQ(BarTrueRange(s, 2, true, false), -1);  // Open above Close
  EXPECT_DOUBLE_EQ(BarTrueRange(s, 2, false, true), 100 / 10.6);
  EXPECT_DOUBLE_EQ(BarTrueRange(s, 3, false, false), 10.6);
  EXPECT_EQ(BarTrueRange(s, 3, false, true), 0);  // a Close of 0
  // Open = Close: the direction of the close change.
  EXPECT_DOUBLE_EQ(BarTrueRange(s, 4, true, false), 5);
  EXPECT_EQ(DirectionalMove(s, 1), MissingValue);
}

TEST_F(BarQuantities, Hurst) {
  std::vector<BarSpec> bars;
  for (int k = 0; k < 60; ++k) bars.push_back({k * 0.01, 10.0 + k, 10.0 + k, 10.0 + k, 10.0 + k});
  Fill(s, bars);
  // Steady steps: the cumulated change grows as the time, half its log as half the log.
  EXPECT_NEAR(HurstExponent(s, 60, 50), 0.5, 1e-9);
  EXPECT_EQ(HurstExponent(s, 40, 50), MissingValue);
  EXPECT_NE(HurstExponent(s, 49, 50), MissingValue);  // 48 points
  EXPECT_EQ(HurstExponent(s, 48, 50), MissingValue);
}

TEST(BarQuantityNames, Tables) {
  EXPECT_EQ(BarQuantityNames.size(), 176u);
  EXPECT_EQ(BarQuantityNames[0], "Open");
  EXPECT_EQ(BarQuantityNames[8], "% Close-Open");
  EXPECT_EQ(BarQuantityNames[37], "%K-%D Fast9");
  EXPECT_EQ(BarQuantityNames[56], "DMI Minus30");
  EXPECT_EQ(BarQuantityNames[72], "RPO(1,3,3)");
  EXPECT_EQ(BarQuantityNames[80], "RPO(1,50,50)");
  EXPECT_EQ(BarQuantityNames[87], "USER5");
  EXPECT_EQ(BarQuantityShortName(14), "VX(0.15)");
  EXPECT_EQ(BarQuantityShortName(49), "DMIPlus9");
  EXPECT_EQ(BarQuantityShortName(26), "%L-Prev H");
  EXPECT_EQ(BarQuantityShortName(71), "Norm MACD(12,26,9)");
  EXPECT_EQ(BarQuantityShortName(88), "");
  EXPECT_EQ(BarQuantityScaleGroups[3], 1);
  EXPECT_EQ(BarQuantityScaleGroups[12], 1);
  EXPECT_EQ(BarQuantityScaleGroups[6], 100);
  EXPECT_EQ(BarQuantityScaleGroups[44], 100);
  EXPECT_EQ(BarQuantityScaleGroups[45], 0);
  EXPECT_EQ(BarQuantityScaleGroups[56], 100);
  EXPECT_EQ(BarQuantityScaleGroups[57], 0);
}

}  // namespace

TEST(BarQuantityNames, ThePriceEventsNamesAndSets) {
  EXPECT_EQ(PriceQuantityNames[0], "Open");
  EXPECT_EQ(PriceQuantityNames[4], "Volume");
  EXPECT_EQ(PriceQuantityNames[5], "Open Interest");
  EXPECT_EQ(PriceQuantityNames[6], "Relative Strength Index");
  EXPECT_EQ(PriceQuantityNames[7], "% High-Low");
  EXPECT_EQ(PriceQuantityNames[8], "% Close-Open");
  EXPECT_EQ(PriceQuantityNames[83], "USER1");
  EXPECT_EQ(PriceQuantityNames[87], "USER5");
  for (int q : {6, 9, 14, 82}) EXPECT_TRUE(IndicatorBarQuantities.Contains(q)) << q;
  for (int q : {0, 5, 10, 13, 83, 87}) EXPECT_FALSE(IndicatorBarQuantities.Contains(q)) << q;
}

TEST(BarQuantityNames, TextNamesAreTheCapitalShortNames) {
  using prices::BarQuantityTextNames;
  EXPECT_EQ(BarQuantityTextNames[0], "OPEN");
  EXPECT_EQ(BarQuantityTextNames[5], "OPEN INT");
  EXPECT_EQ(BarQuantityTextNames[6], "RSI");
  EXPECT_EQ(BarQuantityTextNames[7], "!(H-L)");
  EXPECT_EQ(BarQuantityTextNames[82], "LN GAIN");
  EXPECT_EQ(BarQuantityTextNames[83], "USER1");
  EXPECT_EQ(BarQuantityTextNames[87], "USER5");
}
