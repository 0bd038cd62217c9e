// The sum of composites: the weighted sum of the selected terms, its buy/sell test at the turns,
// the weights and subset optimisations, the events export, the view, the strategy values, and the
// texts of the hand-over and of the report.

#include <gtest/gtest.h>

#include <cmath>

#include "composite/harmonics.h"
#include "composite/sum_of_composite.h"
#include "composite/sum_of_composite_texts.h"
#include "composite_test_support.h"
#include "foundation/glyphs.h"

namespace {

using namespace composite;
using composite_test::CompositeFixture;
using foundation::IsMissing;
using foundation::MissingValue;

// A term whose curve is Value(bar) (missing where it gives 1e10), weight W.
std::unique_ptr<TCompTerm> CurveTerm(const models::TFindDynamic& Model, const std::function<double(int32_t)>& Value,
                                     double W = 1) {
  // The curve is filled by hand and no Calculate runs, so the tests know the value of every bar in
  // advance.
  auto t = std::make_unique<TCompTerm>(&Model);
  for (int32_t i = 1; i <= Model.DynBarCount(); ++i) t->Curve->SetValue(i, Value(i));
  t->W = W;
  return t;
}

// The bars checked lie at both ends of the grid and on both sides of the step in term 0. Bar 1
// gives 2 - 0.01 + 0.5 = 2.49; past n / 2 the missing term adds nothing and does not make the sum
// missing.
TEST(SumOfComposite, AddsTheSelectedTermsWithTheirWeights) {
  CompositeFixture f(200, composite_test::LunarCloses(0));
  SumOfComposite sum(*f.model, *f.profile);
  const int32_t n = f.model->DynBarCount();
  // Term 0 has values on the first half only; term 1 everywhere; term 2 is not selected.
  sum.AddTerm(CurveTerm(*f.model, [&](int32_t i) { return i <= n / 2 ? 1.0 : MissingValue; }, 2));
  sum.AddTerm(CurveTerm(*f.model, [](int32_t i) { return 0.01 * i; }, -1));
  // At 100 a bar this term would show at once in the sum if its selection were ignored.
  sum.AddTerm(CurveTerm(*f.model, [](int32_t) { return 100.0; }));
  sum.Terms[2]->Selected = false;
  // Set after the last AddTerm, which would reset it to 0.
  sum.SumOffset = 0.5;
  sum.Recompute({});
  for (int32_t i : {1, n / 2, n / 2 + 1, n}) {
    const double expected = (i <= n / 2 ? 2.0 : 0.0) - 0.01 * i + 0.5;
    EXPECT_NEAR(sum.SumCurve->GetValue(i), expected, 1e-12) << i;
  }
  // Without a selected term there is no sum and nothing to correlate.
  for (auto& t : sum.Terms) t->Selected = false;
  // The offset is still 0.5 here, yet the bars must read as missing and not as the bare offset.
  sum.Recompute({});
  for (int32_t i = 1; i <= n; ++i) ASSERT_TRUE(IsMissing(sum.SumCurve->GetValue(i))) << i;
  // Starts as true so that the check below proves that CorrelationText writes it.
  bool red = true;
  EXPECT_EQ(sum.CorrelationText({}, red), "not enough information");
  EXPECT_FALSE(red);
  // Adding a term clears the offset.
  sum.AddTerm(CurveTerm(*f.model, [](int32_t) { return 1.0; }));
  EXPECT_EQ(sum.SumOffset, 0);
}

// The wave has a period of 40 bars, with its first top at bar 18 and the next bottom at bar 38.
// The top has no buy before it and must be dropped, as must a bottom at the end that no sell
// follows.
TEST(SumOfComposite, TradesFromTheFirstBottomToTheLastTop) {
  CompositeFixture f(400, composite_test::LunarCloses(0));
  SumOfComposite sum(*f.model, *f.profile);
  const int32_t n = f.model->DynBarCount();
  // A wave whose first turn in the range is a top and whose last is a bottom.
  sum.AddTerm(CurveTerm(*f.model, [](int32_t i) { return std::sin(2 * M_PI * (i - 10) / 40.0 + 0.3); }));
  // The test range has to be in place before Recompute, which runs the buy/sell test.
  sum.TestFirstBar = 1;
  sum.TestLastBar = n;
  SumSettings s;
  s.BuySell = true;
  sum.Recompute(s);
  ASSERT_TRUE(sum.Signals);
  std::vector<std::pair<int32_t, int>> turns;
  // Signals has its own bounds, so the loop goes by Lo and Hi and not by the grid. Each turn is
  // kept as bar and sign, -1 for a buy and 1 for a sell.
  for (int32_t i = sum.Signals->Lo(); i <= sum.Signals->Hi(); ++i)
    if (sum.Signals->GetValue(i) != 0) turns.push_back({i, static_cast<int>(sum.Signals->GetValue(i))});
  // Two full trades at least; this also guards the front and back reads below against an empty
  // list.
  ASSERT_GE(turns.size(), 4u);
  EXPECT_EQ(turns.front().second, -1);
  EXPECT_EQ(turns.back().second, 1);
  // Neighbouring signals must differ, so that every buy is closed by a sell before the next buy.
  for (size_t k = 1; k < turns.size(); ++k) EXPECT_NE(turns[k].second, turns[k - 1].second) << k;
  // The first raw turn is a top: the first buy is the bottom after it.
  int32_t first_top = 2;
  // Looks for the first bar strictly above both neighbours, starting at 2 because bar 1 has no
  // left neighbour on the grid.
  while (!(std::sin(2 * M_PI * (first_top - 10) / 40.0 + 0.3) > std::sin(2 * M_PI * (first_top - 11) / 40.0 + 0.3) &&
           std::sin(2 * M_PI * (first_top - 10) / 40.0 + 0.3) > std::sin(2 * M_PI * (first_top - 9) / 40.0 + 0.3)))
    ++first_top;
  EXPECT_GT(turns.front().first, first_top);
  EXPECT_NE(sum.TestProfit, 0);
  EXPECT_NE(sum.TestText.find("Profit="), std::string::npos);
  // Switched off, the test leaves no text.
  sum.Recompute({});
  EXPECT_TRUE(sum.TestText.empty());
}

// Four curves with known answers are weighted: one along the open, its mirror, one with no values
// and one that is flat over training. Each starts with weight 7, so a weight left untouched would
// fail the checks.
TEST(SumOfComposite, WeightsAreTheCovarianceWithTheOpenOverTraining) {
  CompositeFixture f(300, composite_test::LunarCloses(0));
  SumOfComposite sum(*f.model, *f.profile);
  const int32_t n = f.model->DynBarCount();
  const int32_t l = f.profile->TrainingEndBar();
  // Reads the price at the time of a grid bar; it is missing where the grid has no price, and the
  // terms and the covariance below test for that.
  const auto open = [&](int32_t i) { return f.model->Prices().ValueAt(0, f.model->BarTime(i)); };
  sum.AddTerm(CurveTerm(*f.model, [&](int32_t i) { return IsMissing(open(i)) ? 0.0 : open(i) / 100; }, 7));
  sum.AddTerm(CurveTerm(*f.model, [&](int32_t i) { return IsMissing(open(i)) ? 0.0 : -open(i) / 100; }, 7));
  sum.AddTerm(CurveTerm(*f.model, [](int32_t) { return MissingValue; }, 7));
  // Flat at 0.5 up to the training end and huge after it: a single later bar let into the measure
  // would pull the weight far from 0.
  sum.AddTerm(CurveTerm(*f.model, [&](int32_t i) { return i > l ? 1000.0 * i : 0.5; }, 7));
  sum.SumOffset = 3;
  int calls = 0;
  // The comma operator counts the call and then returns true, which lets the optimisation go on.
  // Four calls are expected, one a term, the empty one included.
  sum.OptimiseWeights({}, [&](int) { return ++calls, true; });
  // The population covariance of (open, curve) over the training bars, written out.
  const auto covariance = [&](const TCompTerm& t) {
    // The first pass sums for the means, the second adds the products of the deviations. Both skip
    // a bar where either value is missing, so that k fits both.
    double sx = 0, sy = 0, k = 0;
    for (int32_t i = 1; i <= l; ++i)
      if (!IsMissing(open(i)) && !IsMissing(t.Curve->GetValue(i))) sx += open(i), sy += t.Curve->GetValue(i), ++k;
    double c = 0;
    for (int32_t i = 1; i <= l; ++i)
      if (!IsMissing(open(i)) && !IsMissing(t.Curve->GetValue(i)))
        c += (open(i) - sx / k) * (t.Curve->GetValue(i) - sy / k);
    // Divided by k and not by k - 1. With no common bar this would be 0 / 0, which is why term 2
    // is compared with 0 directly.
    return c / k;
  };
  EXPECT_GT(sum.Terms[0]->W, 0);
  EXPECT_NEAR(sum.Terms[0]->W, covariance(*sum.Terms[0]), 1e-9);
  EXPECT_NEAR(sum.Terms[1]->W, -sum.Terms[0]->W, 1e-9);
  EXPECT_EQ(sum.Terms[2]->W, 0);  // nothing to measure
  // Bars after the training end do not count: a constant over training has no covariance.
  EXPECT_NEAR(sum.Terms[3]->W, 0, 1e-12);
  EXPECT_EQ(sum.SumOffset, 0);
  EXPECT_EQ(calls, 4);
  // Without bars after the training end the check on the fourth term would prove nothing.
  EXPECT_LT(l, n);
}

// With everything selected the index and its mirror of weight -3 add up to about -2 times the
// index plus noise. A good subset therefore has to drop the mirror.
TEST(SumOfComposite, SubsetSearchNeverLowersTheCorrelationAndBreakKeepsTheFlips) {
  CompositeFixture f(600, composite_test::LunarCloses(0));
  SumOfComposite sum(*f.model, *f.profile);
  // The index must be chosen and loaded before IndexSeries is read, since the curves below are
  // built from it.
  sum.AnalysedIndex = composite_test::Options(0, 1, 0, 0, TargetSimpleIndex).Term.Index;
  sum.LoadIndex();
  const astro::TDArray& index = *sum.IndexSeries;
  foundation::RandomGenerator noise(3);
  // One term follows the index, the others are noise or its mirror.
  sum.AddTerm(CurveTerm(*f.model, [&](int32_t i) { return index.GetValue(i); }));
  // The generator runs on from term to term, so the four noise curves differ, while the fixed seed
  // repeats them in every run.
  for (int k = 0; k < 4; ++k) sum.AddTerm(CurveTerm(*f.model, [&](int32_t) { return noise.Between(0, 5); }));
  sum.AddTerm(CurveTerm(*f.model, [&](int32_t i) { return IsMissing(index.GetValue(i)) ? 0 : -3 * index.GetValue(i); }));
  SumSettings s;
  // The starting correlation is taken on the same interval that the search will use, otherwise the
  // two could not be compared.
  s.Interval = IntervalA;
  sum.Recompute(s);
  // Set to another interval on purpose: the search has to put its own into the settings.
  s.Interval = IntervalC;
  const double before = sum.IntervalCorr;
  foundation::RandomGenerator r(11);
  ASSERT_TRUE(sum.OptimiseSubset(IntervalA, s, r, {}));
  EXPECT_EQ(s.Interval, IntervalA);
  EXPECT_GE(sum.IntervalCorr, before);
  // Staying level with the start would satisfy the check above; this one asks that the search
  // really finds the term that follows the index.
  EXPECT_GT(sum.IntervalCorr, 0.9);
  // Break at the first step: at most one term changed.
  for (auto& t : sum.Terms) t->Selected = true;
  foundation::RandomGenerator r2(5);
  // A callback that returns false stops the search. All terms were selected again beforehand, so
  // the unselected ones counted below are the changes it made.
  ASSERT_TRUE(sum.OptimiseSubset(IntervalA, s, r2, [](int) { return false; }));
  int off = 0;
  for (auto& t : sum.Terms) off += !t->Selected;
  EXPECT_LE(off, 1);
  // Nothing to measure: no search.
  SumOfComposite empty(*f.model, *f.profile);
  // No term has been added, so there is no sum to correlate and the search must refuse.
  EXPECT_FALSE(empty.OptimiseSubset(IntervalA, s, r, {}));
}

// The profit search needs the buy/sell test, yet is started with the test switched off. It has to
// run the test for itself, keep the best selection and leave the switch as it found it.
TEST(SumOfComposite, ProfitSearchKeepsTheBestTestAndRestoresTheSwitch) {
  CompositeFixture f(600, composite_test::LunarCloses(0));
  SumOfComposite sum(*f.model, *f.profile);
  foundation::RandomGenerator noise(9);
  // The inner function captures by value, because Period and Phase are gone once wave returns.
  const auto wave = [](double Period, double Phase) {
    return [=](int32_t i) { return std::sin(2 * M_PI * i / Period + Phase); };
  };
  // About one lunar month in daily bars, the rhythm of the fixture's price; the other wave and the
  // noise have no tie to it.
  sum.AddTerm(CurveTerm(*f.model, wave(29.53, 0)));
  sum.AddTerm(CurveTerm(*f.model, wave(17, 1)));
  sum.AddTerm(CurveTerm(*f.model, [&](int32_t) { return noise.Between(0, 1); }));
  sum.TestFirstBar = 1;
  sum.TestLastBar = sum.Bars();
  SumSettings s;
  s.BuySell = true;
  sum.Recompute(s);
  // The profit with all three terms selected, which the search may not fall below.
  const double before = sum.TestProfit;
  ASSERT_NE(before, 0);
  s.BuySell = false;
  foundation::RandomGenerator r(4);
  ASSERT_TRUE(sum.OptimiseProfit(s, r, {}));
  EXPECT_FALSE(s.BuySell);
  EXPECT_TRUE(sum.TestText.empty());  // the test is off again
  // Only with the test on again does Recompute give the profit of the selection that the search
  // left behind.
  s.BuySell = true;
  sum.Recompute(s);
  EXPECT_GE(sum.TestProfit, before);
}

// What counts is the number of bars with a price, not the length of the range. With the history
// ending at bar 300, 280..320 has 21 such bars and is enough, while 290..320 has 11 and is not.
TEST(SumOfComposite, OptimisationsNeedEnoughBarsOnTheirInterval) {
  CompositeFixture f(300, composite_test::LunarCloses(0), false, 60);
  SumOfComposite sum(*f.model, *f.profile);
  const int32_t n = sum.Bars(), l = sum.TrainingEndBar(), v = sum.VerifyingEndBar();
  // Makes sure that training is long enough, as the loop expects the weights and interval A to be
  // available whatever the test range is.
  ASSERT_GT(l - 1, MinCorrelationPointsDefault);
  struct Case {
    int32_t first, last;
    bool priced;
  };
  // The test range over the history, and over the bars after it, which have no price.
  for (const Case& c : {Case{1, 300, true}, Case{n - 40, n, false}, Case{290, 320, false}, Case{280, 320, true}}) {
    sum.TestFirstBar = c.first;
    sum.TestLastBar = c.last;
    const SumOptimisations o = sum.Optimisations();
    EXPECT_EQ(o.Profit, c.priced) << c.first << ".." << c.last;
    EXPECT_EQ(o.CorrelationS, c.priced) << c.first << ".." << c.last;
    EXPECT_TRUE(o.Weights);
    EXPECT_TRUE(o.CorrelationA);
    // Interval B is measured by the bars strictly between the training end and the verifying end,
    // v - l - 1 of them, and needs more than the minimum.
    EXPECT_EQ(o.CorrelationB, MinCorrelationPointsDefault < v - l - 1);
  }
}

TEST(SumOfComposite, ListOperations) {
  CompositeFixture f(100, composite_test::LunarCloses(0));
  SumOfComposite sum(*f.model, *f.profile);
  // The pairs 3 and 0.5 occur with both signs, to show that sorting goes by size without the sign
  // and is stable: -3 was added before 3 and stays ahead of it.
  for (double w : {0.5, -3.0, 1.0, 3.0, -0.5}) {
    sum.AddTerm(CurveTerm(*f.model, [](int32_t) { return 1.0; }, w));
    sum.Terms.back()->Header = std::to_string(w);
  }
  sum.SortByWeight();
  std::vector<double> w;
  for (auto& t : sum.Terms) w.push_back(t->W);
  EXPECT_EQ(w, (std::vector<double>{-3.0, 3.0, 1.0, 0.5, -0.5}));  // ties keep their order
  // This is the term of weight 3. Deleting it leaves four, still in sorted order, so KeepFirst
  // then keeps the heaviest.
  sum.Terms[1]->Selected = false;
  sum.DeleteUnselected();
  EXPECT_EQ(sum.Terms.size(), 4u);
  sum.KeepFirst(2);
  EXPECT_EQ(sum.Terms.size(), 2u);
  sum.KeepFirst(0);
  EXPECT_TRUE(sum.Terms.empty());
  TCompTerm t(f.model.get());
  t.Header = "H";
  t.W = 1.25;
  EXPECT_EQ(SumOfComposite::TermLine(t), "H  W    1.25000");
}

// Button 8 shows the whole grid, 7 zooms out, 9 zooms in, 10 goes forward and 11 back. The step is
// again 6 % of last - first: 101..201 moves by 6, so zooming out gives 95..207.
TEST(SumOfComposite, ViewMovesWithinTheGrid) {
  CompositeFixture f(300, composite_test::LunarCloses(0));
  SumOfComposite sum(*f.model, *f.profile);
  const int32_t n = sum.Bars();
  struct Case {
    int32_t first, last;
    int button;
    bool moved;
    int32_t to_first, to_last;
  };
  // The result does not tell whether the view changed: 100..104 zoomed in has a step of 0 and
  // still returns true, as does going back from bar 1. Four bars, 100..103, are refused.
  for (const Case& c : {Case{1, n, 8, true, 1, n}, Case{101, 201, 7, true, 95, 207}, Case{101, 201, 9, true, 107, 195},
                        Case{101, 201, 10, true, 107, 207}, Case{101, 201, 11, true, 95, 195},
                        Case{1, 101, 11, true, 1, 101}, Case{100, 103, 9, false, 100, 103},
                        Case{100, 104, 9, true, 100, 104}, Case{290, n, 10, true, 290, n}}) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " button " << c.button);
    sum.SetView(c.first, c.last);
    EXPECT_EQ(sum.Navigate(c.button), c.moved);
    EXPECT_EQ(sum.ViewFirstBar, c.to_first);
    EXPECT_EQ(sum.ViewLastBar, c.to_last);
  }
}

// The sum runs from 3 at bar 1 to n + 2 at the last bar and is scaled to 0..1. The vector counts
// from 0, so v[2] belongs to bar 3, whose missing value is passed on unscaled.
TEST(SumOfComposite, StrategyValuesScaleThePresentSum) {
  CompositeFixture f(100, composite_test::LunarCloses(0));
  SumOfComposite sum(*f.model, *f.profile);
  sum.AddTerm(CurveTerm(*f.model, [](int32_t i) { return i == 3 ? MissingValue : 2.0 + i; }));
  sum.Recompute({});
  const std::vector<float> v = sum.StrategyValues();
  ASSERT_EQ(static_cast<int32_t>(v.size()), sum.Bars());
  EXPECT_EQ(v[0], 0.0f);
  EXPECT_EQ(v[2], static_cast<float>(MissingValue));
  EXPECT_EQ(v.back(), 1.0f);
  // A flat sum has no range to divide by; the values must then be 0 and not the result of 0 / 0.
  sum.Terms[0] = CurveTerm(*f.model, [](int32_t) { return 4.0; });
  sum.Recompute({});
  for (float x : sum.StrategyValues()) ASSERT_EQ(x, 0.0f);
}

TEST(SumOfComposite, EventsExportStepsAroundTheCircle) {
  struct Step {
    int item;
    const char* text;
    int32_t steps;
  };
  // The steps are the full circle divided by the item's width: 10 minutes are 1/6 of a degree,
  // which makes 2160 steps.
  for (const Step& s : {Step{0, "10 min", 2160}, Step{1, "15 min", 1440}, Step{2, "30 min", 720}, Step{3, "1 deg", 360},
                        Step{4, "2 deg", 180}, Step{5, "3 deg", 120}, Step{6, "5 deg", 72}, Step{7, "8 deg", 45},
                        Step{8, "10 deg", 36}, Step{9, "12 deg", 30}, Step{10, "15 deg", 24}, Step{11, "20 deg", 18},
                        Step{12, "30 deg", 12}, Step{13, "45 deg", 8}, Step{14, "60 deg", 6}}) {
    EXPECT_STREQ(SumOrbItemText(s.item), s.text);
    EXPECT_EQ(SumOrbSteps(s.item), s.steps) << s.text;
  }
  CompositeFixture f(100, composite_test::LunarCloses(0));
  std::vector<std::unique_ptr<TCompTerm>> terms;
  const auto add = [&](int a, int b, uint8_t zod, double h) {
    // Just the bodies, coordinate and harmonic are set; the curve stays uncomputed, as the
    // expected events rest on these four fields alone.
    terms.push_back(std::make_unique<TCompTerm>(f.model.get()));
    terms.back()->Obj1 = a, terms.back()->Obj2 = b, terms.back()->Zod = zod, terms.back()->VHarmonic = h;
  };
  add(0, 1, 0, 1);    // Sun - Moon geo: taken
  add(0, 1, 0, 2);    // harmonic 2: skipped
  add(4, 5, 2, 1);    // Mars - Jupiter helio: taken
  add(0, 1, 2, 1);    // the Moon has no heliocentric place: skipped
  add(1, 2, 0, 1.0000001);  // not exactly 1: skipped
  const std::vector<events::EventRecord> e = SumTermEvents(terms, 14);
  // Item 14 is 60°, six steps around the circle, and two of the five terms are taken: 2 * 6 = 12
  // events.
  ASSERT_EQ(e.size(), 12u);
  for (size_t k = 0; k < e.size(); ++k) {
    const auto& a = e[k].AngleDifference;
    EXPECT_EQ(e[k]._T, events::KindAngleDifference);
    EXPECT_EQ(e[k]._COF, 100);
    EXPECT_EQ(e[k]._CM, 0);
    // The events come term by term, the first six from Sun and Moon and the next six from Mars and
    // Jupiter. Within each six the angle runs 0, 60, up to 300.
    EXPECT_EQ(a.AN5, 60.0 * static_cast<double>(k % 6));
    EXPECT_EQ(a.AN6, 60.0);
    EXPECT_EQ(a.AN1, 1);
    EXPECT_EQ(a.AN3, 1);
    EXPECT_EQ(a.AN2, foundation::ObjectSet{k < 6 ? 0 : 4});
    EXPECT_EQ(a.AN4, foundation::ObjectSet{k < 6 ? 1 : 5});
    EXPECT_EQ(a.AN7, k < 6 ? 0 : 2);
  }
}

TEST(SumOfCompositeTexts, TermHeaderAndSelection) {
  foundation::GlyphSettings g;
  const std::string mars = foundation::GlyphText(g.ObjectGlyph[4]), jupiter = foundation::GlyphText(g.ObjectGlyph[5]);
  struct Header {
    std::string lower, upper;
    bool same, midpoint;
    const char* tag;
    std::string harmonic, expected;
  };
  // A midpoint is joined by a slash instead of a dash, and equal bodies are written once. The
  // second row ends after two blanks: an empty tag and the harmonic 1H leave no text.
  for (const Header& h : {Header{mars, jupiter, false, false, "HELIO", "3H", mars + " - " + " " + jupiter + "  HELIO  3H"},
                          Header{mars, jupiter, false, true, "", "1H", mars + " / " + " " + jupiter + "  "},
                          Header{mars, mars, true, false, "DECL", "1/2H", mars + "  DECL  1/2H"}})
    EXPECT_EQ(TermHeader(h.lower, h.upper, h.same, h.midpoint, h.tag, h.harmonic), h.expected);

  struct Pick {
    uint8_t code;
    int32_t a, b;
    double harmonic;
    int coordinate, upper, lower;
    const char* item;
  };
  // The rows cover the mapping of codes to list items, which is not one to one: codes 0 and 3 both
  // give item 0, and 7 gives 5. Harmonics go to a nearby entry, 2.4 to 2H and 0.6666667 to 2/3H,
  // while 0.3 ends at the first manual one.
  for (const Pick& p : {Pick{0, 0, 1, 1.0000001, 0, 0, 1, "1H"}, Pick{2, 4, 5, 0.6666667, 2, 4, 5, "2/3H"},
                        Pick{7, 1, 1, 2.4, 5, 1, 1, "2H"}, Pick{8, 3, 60, 0.3, 6, 3, -1, "Manual 1"},
                        Pick{3, 0, 1, 0.5, 0, 0, 1, "1/2H"}, Pick{5, 0, 0, 12, 3, 0, 0, "12H"},
                        Pick{4, 0, 0, 1, 4, 0, 0, "1H"}, Pick{1, -1, 0, 1, 1, -1, 0, "1H"}}) {
    SCOPED_TRACE(testing::Message() << "code " << int(p.code) << " harmonic " << p.harmonic);
    const TermSelection s = SelectTermItems(p.code, p.a, p.b, p.harmonic, DefaultManualHarmonic, foundation::NumObjectSlots);
    EXPECT_EQ(s.CoordinateItem, p.coordinate);
    EXPECT_EQ(s.UpperItem, p.upper);
    EXPECT_EQ(s.LowerItem, p.lower);
    EXPECT_EQ(HarmonicItemText(s.HarmonicItem), p.item);
  }
}

TEST(SumOfCompositeTexts, ReportSplicesEscapedTextIntoFixedMarkup) {
  // An extension is replaced and a missing one is added.
  EXPECT_EQ(ReportFileName("/tmp/r.txt"), "/tmp/r.htm");
  EXPECT_EQ(ReportFileName("/tmp/r"), "/tmp/r.htm");
  SumReportTexts t;
  t.GridStart = "Mon 01/02/2023";
  t.TrainingEnd = "Fri 06/02/2023";
  t.ViewStart = "A";
  t.ViewEnd = "B";
  t.TermCount = 2;
  // Holds a bracket, an ampersand and quotes, each of which must appear as an entity in the
  // report; the quote in PictureBase tests the same inside an attribute.
  t.IndexName = "Close <RPO & \"x\">";
  t.PictureBase = "my\"rep";
  struct Place {
    int place;
    std::vector<std::string> lines;
  };
  // The place decides the interval lines: 0 has no forecast line, 1 starts the forecast at the
  // training end, and 2 calls the whole view a forecast.
  for (const Place& p : {Place{0, {"Displayed time interval: A - B<br>"}},
                         Place{1, {"Displayed time interval: A - B<br>", "Forecast interval: Fri 06/02/2023 - B (red region)<br>"}},
                         Place{2, {"Forecast interval: A - B<br>"}}}) {
    t.TrainingPlace = p.place;
    std::vector<std::string> expected = {
        "<html><body>",
        "<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>VOQ Software composite report</b></font></p><br><br>",
        "<br><p><i><center><font color=\"#0000FF\" size=\"4\">To calculate these composits we used the price points "
        "from Mon 01/02/2023 to Fri 06/02/2023<br>"};
    // The interval lines go between the fixed head and tail, and the comparison covers order and
    // count too. The tail ends with one picture a term, numbered from 0, so TermCount 2 gives _0
    // and _1.
    expected.insert(expected.end(), p.lines.begin(), p.lines.end());
    for (const char* l :
         {"</i></p></font><br>",
          "<p align=\"center\"><b><font size=\"4\" color=\"#000000\">Summary Influence of 2 Composits</font></b><br><i>red "
          "line-Close &lt;RPO &amp; &quot;x&quot;&gt; , black line - composite</i><br></p><br>",
          "<center><p><img border=\"0\" src=\"my&quot;rep_sum.jpg\"></p></center>", "<br><br>",
          "<p align=\"center\"><b><font size=\"4\" color=\"#000000\">Separate Influence for Each "
          "Composite</font></b></p><br><br>",
          "<center><p><img border=\"0\" src=\"my&quot;rep_0.jpg\"></p></center><br>",
          "<center><p><img border=\"0\" src=\"my&quot;rep_1.jpg\"></p></center><br>", "</html></body>"})
      expected.push_back(l);
    EXPECT_EQ(SumReportLines(t), expected) << p.place;
  }
}

}  // namespace
