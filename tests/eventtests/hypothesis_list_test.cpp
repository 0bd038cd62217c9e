// The hypothesis list: the scores and flags of a tested record, the counting against the marked
// bars of a model, what entering records does to the list's state, and the refusal of a test
// whose last price bar lies outside the grid.

#include <gtest/gtest.h>

#include <cmath>

#include "events/event_occurrence.h"
#include "events/occurrence_list.h"
#include "eventtests/hypothesis_list.h"
#include "eventtests_test_support.h"

namespace {

using eventtests::HypothesisRecord;
using eventtests::hfBeyondBand;
using eventtests::hfMostlyMarked;
using eventtests::THypothesisList;
using eventtests_test::Bench;

HypothesisRecord Counted(int32_t Hits, int32_t Count) {
  HypothesisRecord r;
  r.Hits = Hits;
  r.Count = Count;
  return r;
}

// The ratio is the marked share among the occurrences divided by the marked share among all bars.
// For 6 of 8 with 50 of 100 marked it is 0.75 / 0.5 = 1.5, with 8 * 0.5 = 4 hits expected and a
// band of 2 * 1.5 / 8 / 0.5 = 0.75. Without a marked bar, an occurrence or a hit the ratio stays
// at the neutral 1.
TEST(HypothesisScore, EdgeCasesOfTheMarkedShare) {
  struct Case {
    const char* what;
    int32_t hits, count, marked, total;
    double ratio;
    int32_t expected;
    double band;
    uint32_t flags;
  };
  // Ten occurrences at a marked share of 0.5 give 5 expected hits. The band is computed from
  // these, so it is filled in even though no hit was counted and the ratio stays at 1.
  const double neverMarkedBand = std::sqrt(5.0) * 1.5 / 10 / 0.5;
  const Case cases[] = {
      {"no marked bar", 0, 40, 0, 100, 1.0, 0, 0, 0},
      {"never occurs", 0, 0, 30, 100, 1.0, 0, 0, 0},
      {"occurs, never marked", 0, 10, 50, 100, 1.0, 5, neverMarkedBand, 0},
      {"6 of 8 at half marked", 6, 8, 50, 100, 1.5, 4, std::sqrt(4.0) * 1.5 / 8 / 0.5,
       hfMostlyMarked},
      {"3 of 4 is too few hits", 3, 4, 50, 100, 1.5, 2, std::sqrt(2.0) * 1.5 / 4 / 0.5, 0},
      {"0.9 marked needs a rate of 0.9", 9, 10, 90, 100, 1.0, 9, std::sqrt(9.0) * 1.5 / 10 / 0.9,
       hfMostlyMarked},
      {"0.8 is short of 0.9", 8, 10, 90, 100, 8.0 / 9, 9, std::sqrt(9.0) * 1.5 / 10 / 0.9, 0},
      {"300 of 400 at a quarter", 300, 400, 25, 100, 3.0, 100, std::sqrt(100.0) * 1.5 / 400 / 0.25,
       hfBeyondBand | hfMostlyMarked},
  };
  for (const Case& c : cases) {
    HypothesisRecord r = Counted(c.hits, c.count);
    r.Flags = hfBeyondBand | hfMostlyMarked;  // left from an earlier test
    eventtests::ScoreHypothesis(r, c.marked, c.total);
    EXPECT_DOUBLE_EQ(r.Ratio, c.ratio) << c.what;
    EXPECT_EQ(r.Expected, c.expected) << c.what;
    EXPECT_DOUBLE_EQ(r.Band, c.band) << c.what;
    EXPECT_EQ(r.Flags, c.flags) << c.what;
  }
}

// The distance of the ratio from 1 is compared with the band in both directions: 1.5 and 0.7 lie
// outside a band of 0.2, 1.1 lies inside. Both limits are strict, so 120 hits or a ratio exactly
// on the edge do not set the flag.
TEST(HypothesisScore, TheBandFlagNeedsMoreThan120HitsOutsideTheBand) {
  struct Case {
    int32_t hits;
    double ratio, band;
    bool beyond;
  };
  const Case cases[] = {
      {121, 1.5, 0.2, true},  {120, 1.5, 0.2, false}, {121, 0.7, 0.2, true},
      {121, 1.1, 0.2, false}, {500, 1.2, 0.2, false},  // on the band's edge is inside
  };
  for (const Case& c : cases) {
    HypothesisRecord r = Counted(c.hits, 1000);
    r.Ratio = c.ratio;
    r.Band = c.band;
    // The mask picks out the one flag under test, as the same call may also set hfMostlyMarked.
    EXPECT_EQ((eventtests::HypothesisFlags(r, 0.1) & hfBeyondBand) != 0, c.beyond)
        << c.hits << " hits, ratio " << c.ratio;
  }
}

// The text gives the strength of the ratio without its direction: 0.8 is inverted to 1.25 and
// reads the same 25 per cent. Shorter numbers are padded to seven characters. The direction is
// left to WeightSign, which gives -1 below 1, except that exactly 0 counts as 1.
TEST(HypothesisScore, RatioTextsAndWeightSigns) {
  EXPECT_EQ(eventtests::RatioPercentText(1.25), " 25.00%");
  EXPECT_EQ(eventtests::RatioPercentText(0.8), " 25.00%");
  EXPECT_EQ(eventtests::RatioPercentText(1), "  0.00%");
  EXPECT_EQ(eventtests::RatioPercentText(3.5), "250.00%");
  EXPECT_EQ(eventtests::RatioPercentText(0), "  0.00%");  // no division by zero
  for (const auto& [ratio, sign] : {std::pair{0.999, -1}, {1.0, 1}, {0.0, 1}, {-0.5, -1}, {7.0, 1}}) {
    HypothesisRecord r;
    r.Ratio = ratio;
    EXPECT_EQ(eventtests::WeightSign(r), sign) << ratio;
  }
}

// A state that holds at every bar.
using eventtests_test::Always;

// The tests share one bench, one list and one occurrence buffer, which TestAll and BuildDynamic
// receive as working space. A test whose events depend on planet positions calls ComputePositions
// first.
class HypothesisTest : public testing::Test {
 protected:
  Bench b;  // 30 grid bars beyond the history
  events::TSingleEventsList occurrences;
  THypothesisList list;

  eventtests::HypothesisTestScope Scope() {
    return {b.model, scan, eventtests::LastPriceGridBar(b.model)};
  }
  // Members are initialized in the order they are declared, so this must stay below the bench it
  // is made from.
  events::ScanSettings scan = b.Scan();
};

// The marked intervals include both ends, which gives 20 + 20 = 40 bars. A state that holds
// everywhere hits them all, and its ratio is 1 only because the marked share is also taken over
// the price bars and not over the whole grid.
TEST_F(HypothesisTest, AStateCountsTheBarsUpToTheLastPriceBar) {
  ASSERT_TRUE(b.model.AddMarkedInterval(11, 30));
  ASSERT_TRUE(b.model.AddMarkedInterval(101, 120));
  const int32_t last = eventtests::LastPriceGridBar(b.model);
  ASSERT_EQ(last, b.model.DynBarCount() - 30);
  ASSERT_TRUE(list.Add(Always()));
  ASSERT_TRUE(list.TestAll(Scope(), occurrences).ok());
  const HypothesisRecord& r = list.Item(0);
  EXPECT_EQ(r.Count, last) << "the bars beyond the price history are not counted";
  EXPECT_EQ(r.Hits, 40);
  EXPECT_DOUBLE_EQ(r.Ratio, 1.0);
  EXPECT_EQ(r.Expected, 40);
  EXPECT_TRUE(list.Tested() && list.ShowStatistics());
}

TEST_F(HypothesisTest, MomentsCountUpToTheLastPriceBarAndHitWhereMarked) {
  b.ComputePositions();
  const events::EventRecord newMoon = eventtests_test::Conjunction(0, 1, 8, 1);
  ASSERT_TRUE(b.model.FindEventOccurrences(newMoon, occurrences, nullptr, true, false, scan).ok());
  const double lastPrice = b.model.BarTime(eventtests::LastPriceGridBar(b.model));
  int32_t inHistory = 0;
  events::EventOccurrence occ, first;
  for (int32_t k = 0; k < occurrences.Count(); ++k) {
    occurrences.GetItem(k, occ);
    // The counter is raised only for moments within the history, and the first of these is kept to
    // place the marked interval.
    if (occ.Moment <= lastPrice && inHistory++ == 0) first = occ;
  }
  ASSERT_GT(inHistory, 3);
  ASSERT_LT(inHistory, occurrences.Count()) << "a new moon falls in the 30 days ahead";
  const int32_t bar = b.model.TimeToNearestBar(first.Moment);
  // Three bars are marked around one new moon. The next is about 29.5 days away, so exactly one
  // hit is expected, against a marked share of 3 bars in the price history.
  ASSERT_TRUE(b.model.AddMarkedInterval(bar - 1, bar + 1));

  ASSERT_TRUE(list.Add(newMoon));
  ASSERT_TRUE(list.TestAll(Scope(), occurrences).ok());
  const HypothesisRecord& r = list.Item(0);
  EXPECT_EQ(r.Count, inHistory);
  EXPECT_EQ(r.Hits, 1);
  EXPECT_DOUBLE_EQ(r.Ratio, (1.0 / inHistory) / (3.0 / Scope().LastPriceBar));
}

// The refusal must come before a record is touched: the earlier counts, the ratio and the tested
// state all have to outlive it.
TEST_F(HypothesisTest, ATestOutsideTheGridIsRefusedAndChangesNothing) {
  ASSERT_TRUE(b.model.AddMarkedInterval(11, 30));
  ASSERT_TRUE(list.Add(Always()));
  ASSERT_TRUE(list.TestAll(Scope(), occurrences).ok());
  const HypothesisRecord before = list.Item(0);
  eventtests::HypothesisTestScope outside = Scope();
  outside.LastPriceBar = -1;
  const foundation::Outcome o = list.TestAll(outside, occurrences);
  ASSERT_FALSE(o.ok());
  EXPECT_EQ(o.message(), eventtests::HypothesisOutsideGridMessage);
  EXPECT_EQ(list.Item(0).Count, before.Count);
  EXPECT_EQ(list.Item(0).Ratio, before.Ratio);
  EXPECT_TRUE(list.Tested());
}

TEST_F(HypothesisTest, ABreakLeavesTheListUntestedWithTheRecordsFinishedSoFar) {
  ASSERT_TRUE(b.model.AddMarkedInterval(11, 30));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(list.Add(Always()));
  // The callback stops the pass by returning false, here from 50 per cent on. A stop is not an
  // error, so the outcome is still ok and only Tested() tells that the pass is incomplete.
  ASSERT_TRUE(list.TestAll(Scope(), occurrences, [](int32_t percent) { return percent < 50; }).ok());
  EXPECT_GT(list.Item(1).Count, 0);
  EXPECT_EQ(list.Item(2).Count, 0);
  EXPECT_FALSE(list.Tested() || list.ShowStatistics());

  // States scanned together: a pass stopped midway shows no part of a count.
  b.ComputePositions();
  THypothesisList states;
  states.Add(eventtests_test::Conjunction(0, 1, 8, 0));
  states.Add(eventtests_test::Conjunction(0, 2, 8, 0));
  int32_t asked = 0;
  // The first question is answered with true and the second with false, so the stop falls inside
  // the common scan. Both counts must then be 0, since a partial count would look like a finished
  // one.
  ASSERT_TRUE(states.TestAll(Scope(), occurrences, [&](int32_t) { return asked++ == 0; }).ok());
  EXPECT_GT(asked, 1);
  EXPECT_EQ(states.Item(0).Count, 0);
  EXPECT_EQ(states.Item(1).Count, 0);
  ASSERT_TRUE(states.TestAll(Scope(), occurrences).ok());
  EXPECT_GT(states.Item(0).Count, 0);
}

TEST_F(HypothesisTest, EnteringRecordsMakesTheListUntestedAndDeletingDoesNot) {
  ASSERT_TRUE(b.model.AddMarkedInterval(11, 30));
  struct Route {
    const char* what;
    std::function<void(THypothesisList&)> act;
    bool untested;
  };
  const Route routes[] = {
      {"add", [](THypothesisList& l) { l.Add(Always()); }, true},
      {"insert", [](THypothesisList& l) { l.Insert(1, Always()); }, true},
      {"generate", [](THypothesisList& l) { l.AddGenerated({Always(), Always()}); }, true},
      {"clear", [](THypothesisList& l) { l.Clear(); }, true},
      {"delete", [](THypothesisList& l) { l.Delete(0); }, false},
      {"delete unselected", [](THypothesisList& l) { l.DeleteUnselected(); }, false},
  };
  for (const Route& r : routes) {
    THypothesisList l;
    l.Add(Always());
    l.Add(Always());
    // Selecting the second record lets DeleteUnselected remove the first and leave one that has
    // been tested.
    l.Item(1).Selected = true;
    ASSERT_TRUE(l.TestAll(Scope(), occurrences).ok());
    r.act(l);
    EXPECT_EQ(!l.Tested(), r.untested) << r.what;
    EXPECT_EQ(!l.ShowStatistics(), r.untested) << r.what;
    for (int32_t i = 0; i < l.Count(); ++i) {
      // A tested Always record has counted bars, so a count of 0 marks one that was entered by the
      // route. It must start with the neutral ratio and no flags.
      if (l.Item(i).Count != 0) continue;  // a new record
      EXPECT_EQ(l.Item(i).Ratio, 1.0) << r.what;
      EXPECT_FALSE(l.Item(i).Selected || l.Item(i).UseInPrediction) << r.what;
    }
  }
}

TEST(HypothesisList, TheListStopsAtItsCapacity) {
  THypothesisList list;
  std::vector<events::EventRecord> many(eventtests::HypothesisCapacity - 2, Always());
  EXPECT_EQ(list.AddGenerated(many), eventtests::HypothesisCapacity - 2);
  // AddGenerated takes what fits and returns that number: of three records offered for two places,
  // two go in. Add and Insert report a full list by returning false.
  EXPECT_EQ(list.AddGenerated({Always(), Always(), Always()}), 2);
  EXPECT_FALSE(list.Add(Always()));
  EXPECT_FALSE(list.Insert(0, Always()));
  EXPECT_EQ(list.Count(), eventtests::HypothesisCapacity);
}

}  // namespace

namespace {

// The ratios 0.5 and 3 multiply to 1.5, or add up as logarithms; 7 is not chosen and must leave no
// trace. The curve also covers the bars beyond the history, hence the checks up to bar n.
TEST_F(HypothesisTest, ThePredictionCombinesTheChosenRatiosOverTheWholeGrid) {
  for (const double ratio : {0.5, 3.0, 7.0}) {
    list.Add(Always());
    list.Item(list.Count() - 1).Ratio = ratio;
    list.Item(list.Count() - 1).UseInPrediction = ratio != 7.0;
  }
  const int32_t n = b.model.DynBarCount();
  list.BuildDynamic(eventtests::PredictionMode::Multiply, Scope(), occurrences);
  EXPECT_EQ(b.model.Bar(0).DynamicValue, 1.0) << "the dynamic is marked computed";
  for (const int32_t bar : {1, n / 2, n}) EXPECT_DOUBLE_EQ(b.model.Bar(bar).DynamicValue, 1.5) << bar;
  list.BuildDynamic(eventtests::PredictionMode::Summ, Scope(), occurrences);
  EXPECT_DOUBLE_EQ(b.model.Bar(n).DynamicValue, std::log(0.5) + std::log(3.0));

  // A neutral ratio adds nothing; one of 0 (no hit ever counted) cannot be summed.
  list.Item(0).Ratio = 1.0;
  // The logarithm of 0 is minus infinity and would spoil every bar, so this record has to be
  // passed over. The logarithm of 1 is 0, which leaves the sum at 0.
  list.Item(1).Ratio = 0.0;
  list.BuildDynamic(eventtests::PredictionMode::Summ, Scope(), occurrences);
  EXPECT_EQ(b.model.Bar(n / 2).DynamicValue, 0.0);
}

TEST_F(HypothesisTest, MomentsMultiplyTheirNearestBars) {
  b.ComputePositions();
  list.Add(eventtests_test::Conjunction(0, 1, 8, 1));
  list.Item(0).Ratio = 2;
  list.Item(0).UseInPrediction = true;
  list.BuildDynamic(eventtests::PredictionMode::Multiply, Scope(), occurrences);
  ASSERT_GT(occurrences.Count(), 3);
  int32_t doubled = 0, other = 0;
  // Bars still at the starting value 1 add nothing to either counter. Two moments falling on the
  // same bar would give 4 and show up in other.
  for (int32_t bar = 1; bar <= b.model.DynBarCount(); ++bar)
    (b.model.Bar(bar).DynamicValue == 2.0 ? doubled : other) += b.model.Bar(bar).DynamicValue != 1.0;
  EXPECT_EQ(doubled, occurrences.Count()) << "the new moons ahead of the history count too";
  EXPECT_EQ(other, 0);
}

}  // namespace

namespace {

TEST(HypothesisTestCores, SeveralCoresCountAsOne) {
  Bench b(eventtests_test::WriteDailyHistory("long.csv", eventtests_test::FlatCloses(3000, {})));
  b.ComputePositions();
  // Eight intervals of 61 bars, starting at 50, 450 and so on to 2850, spread the marked bars over
  // the whole history.
  for (int32_t first = 50; first < 2900; first += 400) ASSERT_TRUE(b.model.AddMarkedInterval(first, first + 60));
  const events::ScanSettings scan = b.Scan();
  events::TSingleEventsList occurrences;
  THypothesisList list;
  for (const int planet : {2, 3, 4, 5}) list.Add(eventtests_test::Conjunction(0, planet, 6, 0));
  std::vector<std::pair<int32_t, int32_t>> counts[2];
  // The bool serves as the index: counts[0] comes from the run without worker threads, counts[1]
  // from the run with them. Both use the same list, so a test must replace the earlier counts and
  // not add to them.
  for (const bool workers : {false, true}) {
    b.model.UseWorkerThreads = workers;
    ASSERT_TRUE(list.TestAll({b.model, scan, eventtests::LastPriceGridBar(b.model)}, occurrences).ok());
    for (int32_t i = 0; i < list.Count(); ++i) counts[workers].emplace_back(list.Item(i).Count, list.Item(i).Hits);
  }
  EXPECT_EQ(counts[0], counts[1]);
  // Equal counts would prove nothing if both runs had found nothing, so the first record must have
  // occurrences and hits.
  EXPECT_GT(counts[0][0].first, 0);
  EXPECT_GT(counts[0][0].second, 0);

  // The list's scan of the bars is the model's own evaluation, and one record tested alone
  // counts as in the list.
  const eventtests::HypothesisTestScope scope{b.model, scan, eventtests::LastPriceGridBar(b.model)};
  for (int32_t i = 0; i < list.Count(); ++i) {
    int32_t holds = 0;
    for (int32_t bar = 1; bar <= scope.LastPriceBar; ++bar)
      holds += b.model.EventHappensAt(bar, list.Item(i).Event, nullptr, scan);
    EXPECT_EQ(holds, counts[0][static_cast<size_t>(i)].first) << i;
    // Unlike TestAll, a single test is given the number of marked bars by its caller. It writes
    // its result into the same record, so the expected values come from the saved counts.
    list.Test(i, eventtests::MarkedBarCount(b.model), scope, occurrences);
    EXPECT_EQ(std::pair(list.Item(i).Count, list.Item(i).Hits), counts[0][static_cast<size_t>(i)]) << i;
  }
}

}  // namespace
