/*
 * Checks the builders that turn a small set of choices (lags and grades, bar proportions, seasonal
 * angles, divisors, wavelet periods) into events appended to a list. One table runs the builders
 * both without a list, for the count alone, and with one, and demands the same number each time.
 * The other tests read single events by index, so they depend on the order in which a builder
 * nests its loops. The signature texts and the helpers that make wavelet periods are checked
 * beside them.
 */
#include "neuralnet/input_masters.h"

#include <gtest/gtest.h>

#include "models/events_model_list.h"

namespace neuralnet {
namespace {

using events::EventRecord;

// The counts the masters build and the list they append to agree, for every master.
TEST(InputMasters, CountsOfEachMaster) {
  // The build function takes the list as a pointer because null is a valid argument: it asks for
  // the count and appends nothing.
  struct Case {
    const char* name;
    std::function<int32_t(models::TEvList*)> build;
    int32_t expected;
  };
  const EventRecord calendar{};
  auto ar = [](std::vector<int> q, int order, int lag, int grade) {
    // The choices are captured by value, since the returned function is called after the
    // parameters of this helper are gone.
    return [=](models::TEvList* l) { return BuildAutoRegressionEvents({q, order, lag, grade}, l); };
  };
  auto bar = [](int h, int c, int l, int order, int model) {
    return [=](models::TEvList* list) { return BuildPriceBarEvents({h, c, l, order, model}, list); };
  };
  auto seasonal = [&](SeasonalChoice c) {
    return [=](models::TEvList* l) { return BuildSeasonalEvents(c, calendar, l); };
  };
  auto wave = [](std::vector<double> p, WaveletChoice c) {
    return [=](models::TEvList* l) { return BuildWaveletEvents(p, c, l); };
  };
  // The counts are products and sums of the choices. For bar model 3 with H4 C3 L3, HL has grades
  // 0 to 4 and OL 0 to 3, giving 20 pairs, and CO runs from -3 to 3, giving 7; 27 events times
  // order 15 make 405. A wavelet step of 120 gives 3 phases for each of 2 periods, while sin/cos
  // gives 2 events for each of 3.
  const Case cases[] = {
      {"Close only, momentum: 2 lags x 9 grades", ar({3}, 1, 2, 4), 18},
      {"RSI, level one-sided: 2 steps x 5 grades", ar({6}, 2, 2, 4), 10},
      {"% Close-Open, symmetric level: 9 grades", ar({8}, 1, 2, 4), 9},
      {"nothing checked", ar({}, 15, 2, 4), 0},
      {"bar H4 C3 L3 order 15 model 3", bar(4, 3, 3, 15, 3), 405},
      {"bar model 0", bar(4, 3, 3, 1, 0), 5 * 7 * 4},
      {"bar model 4", bar(4, 3, 3, 2, 4), 2 * (5 + 7 + 4)},
      {"annual 5 days", seasonal({true, false, false, false, 4, 0}), 72},
      {"annual 12 hours", seasonal({true, false, false, false, 0, 0}), 720},
      {"moon 2 days", seasonal({false, false, false, true, 0, 2}), 15},
      {"days of month and week", seasonal({false, true, true, false, 0, 0}), 38},
      {"default divisors", [](models::TEvList* l) { return BuildDivisorEvents({AllDivisors(DefaultMaxDivisor)}, l); },
       1652},
      {"wavelet step 120", wave({10, 20}, {true, 120, 0}), 6},
      {"sin/cos", wave({10, 20, 30}, {false, 120, 0}), 6},
  };
  for (const Case& c : cases) {
    models::TEvList list;
    EXPECT_EQ(c.build(nullptr), c.expected) << c.name;
    EXPECT_EQ(c.build(&list), c.expected) << c.name;
    // The returned number alone could be right while the list is not, so the list is counted as
    // well.
    ASSERT_EQ(list.Count(), c.expected) << c.name;
    for (const auto& item : list.Items()) {
      EXPECT_EQ(item.Weight, 1.0) << c.name;
      EXPECT_FALSE(item.HasOwnOrb()) << c.name;
      EXPECT_EQ(item.KernelWidth, 2.7) << c.name;
      EXPECT_FALSE(item.Comment.has_value()) << c.name;
    }
  }
  EXPECT_EQ(PriceBarEventCount({4, 3, 3, 15, 3}), 405);
}

TEST(InputMasters, AutoRegressionLagsAndGrades) {
  models::TEvList list;
  BuildAutoRegressionEvents({{6, 3}, 1, 2, 4}, &list);
  // Indicator 6 was passed first and its 5 one-sided grades lead the list; the 18 events of
  // indicator 3 follow from index 5. The order given is kept and not sorted.
  ASSERT_EQ(list.Count(), 5 + 18);
  const auto& rsi = list.ItemRef(0).Event.PriceRegression;
  EXPECT_EQ(rsi.PRICE2, 0);
  EXPECT_EQ(rsi.PRICE3.GradeIndex, 0);
  EXPECT_EQ(rsi.PRICE3.GradeCount, 4);
  EXPECT_EQ(list.ItemRef(4).Event.PriceRegression.PRICE3.GradeIndex, 4);
  const auto& close = list.ItemRef(5).Event.PriceRegression;
  EXPECT_EQ(close.PRICE5, 3);
  EXPECT_EQ(close.PRICE2, 1);
  EXPECT_EQ(close.PRICE3.GradeIndex, -4);
  // Grades run inside lags: nine grades, -4 to 4, fill lag 1, so lag 2 starts nine places after
  // the first event of this indicator.
  EXPECT_EQ(list.ItemRef(5 + 9).Event.PriceRegression.PRICE2, 2);
  EXPECT_EQ(AutoRegressionSignature({{3, 6}, 15, 2, 4}),
            "AutoRegression:: Horizon=7; Indicators:Close,RSI  [Order=15 M Lag=2 Grade=4]");
}

TEST(InputMasters, PriceBarWordsLeaveTheOtherProportionsUnused) {
  models::TEvList list;
  BuildPriceBarEvents({4, 3, 3, 1, 3}, &list);
  ASSERT_EQ(list.Count(), 27);
  const auto& first = list.ItemRef(0).Event.BarProportions;  // HL 0, OL 0
  EXPECT_EQ(first.PRICE3.Type, prices::PriceChangeGrade);
  EXPECT_EQ(first.PRICE5.Type, prices::PriceChangeNotUsed);
  EXPECT_EQ(first.PRICE5.GradeCount, 1);
  EXPECT_EQ(first.PRICE7.GradeCount, 3);
  // The 5 x 4 pairs of HL and OL take indices 0 to 19, which puts the first CO event at index 20.
  const auto& co = list.ItemRef(20).Event.BarProportions;  // the CO word starts at -C
  EXPECT_EQ(co.PRICE3.Type, prices::PriceChangeNotUsed);
  EXPECT_EQ(co.PRICE5.GradeIndex, -3);
  EXPECT_EQ(PriceBarSignature({4, 3, 3, 15, 3}),
            "Price Bar:: Horizon=7;  Model: (HL,OL) + (CO)  [Order=15 Grades: HL=4 CO=3 OL=3]");
}

TEST(InputMasters, SeasonalAnglesReachBelowAFullTurn) {
  models::TEvList list;
  BuildSeasonalEvents({false, false, false, true, 0, 2}, EventRecord{}, &list);
  // Fifteen steps of 24 degrees make the circle, so the last one starts at 14 x 24 = 336; a
  // further step would repeat angle 0.
  EXPECT_EQ(list.ItemRef(14).Event.AngleDifference.AN5, 336);
  EXPECT_TRUE(list.ItemRef(0).Event.AngleDifference.AN4.Contains(foundation::SlotMoon));
  list.Clear();
  BuildSeasonalEvents({true, false, false, false, 0, 0}, EventRecord{}, &list);
  // Here 720 steps of half a degree end at 719 x 0.5 = 359.5.
  EXPECT_DOUBLE_EQ(list.ItemRef(719).Event.AngleDifference.AN5, 359.5);
}

TEST(InputMasters, CompactDivisorsGroupRemainders) {
  models::TEvList list;
  BuildDivisorEvents({AllDivisors(6), true, 0}, &list);
  // k = 2: {0},{1}; 3: {0},{1},{2}; 4: {0,1},{2,3}; 5: five; 6: {0,1,2},{3,4,5}
  const std::vector<std::pair<int32_t, std::vector<int>>> expected = {
      {2, {0}}, {2, {1}}, {3, {0}}, {3, {1}}, {3, {2}}, {4, {0, 1}}, {4, {2, 3}}, {5, {0}}, {5, {1}},
      {5, {2}}, {5, {3}}, {5, {4}}, {6, {0, 1, 2}}, {6, {3, 4, 5}}};
  ASSERT_EQ(list.Count(), static_cast<int32_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& p = list.ItemRef(static_cast<int32_t>(i)).Event.PriceItself;
    EXPECT_EQ(p.PR_M1, expected[i].first) << i;
    // The size is compared as well as the members, so a set holding one remainder too many fails
    // too.
    EXPECT_EQ(foundation::CountObjectSet(p.PR_M2), static_cast<int>(expected[i].second.size())) << i;
    for (int r : expected[i].second) EXPECT_TRUE(p.PR_M2.Contains(r)) << i;
  }
}

TEST(InputMasters, WaveletPeriodsAndPhases) {
  // Two periods over a ratio of 100 lie a factor of 10 apart: 10, then 100. The two even scales
  // below do reach the upper end.
  const auto log = EvenWaveletPeriods(10, 1000, 2, WaveletScale::Logarithm);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_DOUBLE_EQ(log[1], 100);  // the last stays below Max
  const auto even = EvenWaveletPeriods(10, 20, 3, WaveletScale::EvenPeriod);
  EXPECT_DOUBLE_EQ(even[2], 20);
  const auto freq = EvenWaveletPeriods(10, 20, 2, WaveletScale::EvenFrequency);
  EXPECT_DOUBLE_EQ(freq[1], 20);
  // A single period has no distance to divide, and the result is the lower end.
  EXPECT_DOUBLE_EQ(EvenWaveletPeriods(10, 20, 1, WaveletScale::EvenPeriod)[0], 10);
  // 100 gives 100, 50 and 33.3; 30 gives 30 and 15, while its third, 10, falls below the limit of
  // 12 and is left out.
  EXPECT_EQ(OvertonePeriods({100, 30}, 3, 12), (std::vector<double>{100, 50, 100.0 / 3, 30, 15}));
  models::TEvList list;
  BuildWaveletEvents({50}, {true, 120, 1}, &list);
  ASSERT_EQ(list.Count(), 3);
  // The phases are 0, 120 and 240, so the third event carries 240.
  EXPECT_EQ(list.ItemRef(2).Event.Wavelet.INTERACT_2, 240);
  EXPECT_EQ(list.ItemRef(2).Event.Wavelet.INTERACT_4, 1);
}

}  // namespace
}  // namespace neuralnet
