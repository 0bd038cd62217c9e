// The Kovrel Bradley terms of a calculated Bradley model, and the figures the information window
// shows of them: list lines and weight texts, the mean efficiency bins, the threshold counts.

#include <gtest/gtest.h>

#include <memory>

#include "bradley/bradley_model.h"
#include "bradley/kovrel_info.h"
#include "bradley_test_support.h"
#include "support/test_support.h"

namespace {

using bradley_test::TransitAspect;
using neuralnet::NNInputElement;
using neuralnet::NNInputModel;

// Each line holds the inverse of the weight's size, ten decimals right-aligned in 20 characters,
// then two blanks and the term number. A plain ascending text sort therefore puts large weights on
// top: -8 gives 0.125 and sorts before 0.5 with 2.0. The sign is lost in the line, so the weight
// text shows it separately. A zero weight has no inverse and gets an empty line.
TEST(KovrelInfo, TermLinesSortTheHeaviestTermsFirst) {
  struct Case {
    double Weight;
    int32_t Term;
    const char* Line;
    const char* WeightText;
  } cases[] = {
      {0.5, 7, "        2.0000000000  7", "  5.00000000000000E-001"},
      {-0.25, 3, "        4.0000000000  3", "  -2.50000000000000E-001"},
      {0.0, 4, "", "  0.00000000000000E+000"},
      {-8.0, 12, "        0.1250000000  12", "  -8.00000000000000E+000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bradley::KovrelTermLine(c.Weight, c.Term), c.Line) << c.Weight;
    EXPECT_EQ(bradley::KovrelWeightText(c.Weight), c.WeightText) << c.Weight;
    // The empty line of a zero weight carries no term number to read back.
    if (*c.Line) EXPECT_EQ(bradley::KovrelLineTerm(c.Line), c.Term);
  }
  // Equal weights: the text order puts term 10 before term 9.
  EXPECT_LT(bradley::KovrelTermLine(0.3, 10), bradley::KovrelTermLine(0.3, 9));
  // An inverse wider than the field starts with a digit and sorts after every padded line.
  const std::string tiny = bradley::KovrelTermLine(1e-11, 2);
  // 1 / 1e-11 is 100000000000.0000000000, 23 characters for a field of 20, so no padding blank is
  // left in front.
  EXPECT_TRUE(tiny[0] >= '1' && tiny[0] <= '9') << tiny;
  // A blank sorts before a digit, so the first character settles the comparison, and the tiny
  // weight still lands below the larger one.
  EXPECT_GT(tiny, bradley::KovrelTermLine(1e-3, 1));
  // The term number stands three places further right here, so it cannot be read from a fixed
  // column.
  EXPECT_EQ(bradley::KovrelLineTerm(tiny), 2);
}

// Points are gathered by their rounded x into bins -50 to 50: 50.5 goes to 50 and -2.5 to -2,
// while 51 and -50.6 (rounded to -51) fall outside and are dropped, not pushed into the end bins.
TEST(KovrelInfo, EfficiencyBinsRoundHalvesToEvenAndSkipFarPoints) {
  std::vector<std::unique_ptr<foundation::TDataSeries>> series;
  series.push_back(std::make_unique<foundation::TDataSeries>());
  for (auto [x, y] : std::initializer_list<std::pair<double, double>>{
           {50.5, 4}, {2.5, 1}, {1.6, 3}, {51, 100}, {-2.5, 7}, {-50.6, 100}})
    series[0]->AddXY(x, y);
  const bradley::EfficiencyBins bins = bradley::EfficiencyMeans(series);
  // Bin -50 is stored at index 0, so bin D is at D + 50.
  auto bin = [&](int D) { return static_cast<size_t>(D + 50); };
  EXPECT_EQ(bins.Count[bin(50)], 1);
  EXPECT_DOUBLE_EQ(bins.Mean[bin(50)], 4);
  EXPECT_EQ(bins.Count[bin(2)], 2);  // 2.5 and 1.6
  EXPECT_DOUBLE_EQ(bins.Mean[bin(2)], 2);
  EXPECT_EQ(bins.Count[bin(3)], 0);
  EXPECT_EQ(bins.Mean[bin(3)], foundation::MissingValue);
  EXPECT_EQ(bins.Count[bin(-2)], 1);
  EXPECT_EQ(bins.Count[bin(-50)], 0);
  // The range is taken over the bins' means 4, 2 and 7. The single y of 1 does not lower it, nor
  // do the dropped values of 100 or the empty bins' missing values.
  EXPECT_DOUBLE_EQ(bins.Lowest, 2);
  EXPECT_DOUBLE_EQ(bins.Highest, 7);
}

TEST(KovrelInfo, TheThresholdCountsAndDeselectsOnlyNonConstantTermsBelowIt) {
  NNInputModel model;
  auto term = [&](double W, uint8_t Kind, uint8_t Enabled = 1) {
    NNInputElement e;
    e.Weight = W;
    e.Kind = Kind;
    e.Enabled = Enabled;
    model.Elements.push_back(e);
  };
  term(5.0, neuralnet::InputConst);
  term(2.0, neuralnet::InputEvent);
  term(0.99, neuralnet::InputEvent);
  term(-0.99, neuralnet::InputEvent);
  term(1.0, neuralnet::InputEvent);
  term(-3.0, neuralnet::InputEvent, 0);  // unmarked: not the largest marked weight
  term(0.1, neuralnet::InputConst);
  // The constant's 5.0 is passed over as well, although it is marked and larger.
  EXPECT_DOUBLE_EQ(bradley::MaxMarkedWeight(model), 2.0);
  // The scroll bar at 500 of 1000 puts the threshold at half the largest weight.
  const double threshold = 500 * bradley::MaxMarkedWeight(model) / 1000;
  // The threshold is 500 * 2.0 / 1000 = 1.0. Sizes are compared without sign and must exceed it,
  // so the term of exactly 1.0 is in the total but not above.
  const bradley::ThresholdCount c = bradley::CountAboveThreshold(model, threshold);
  EXPECT_EQ(c.Total, 5);
  EXPECT_EQ(c.Above, 2);  // 2.0 and -3.0, marked or not
  bradley::DeselectBelow(model, threshold);
  // The two terms of size 0.99 lose their mark. The 1.0 on the threshold keeps its own, the
  // constant 0.1 is left alone, and the unmarked -3.0 is not marked again.
  const uint8_t marks[] = {1, 1, 0, 0, 1, 0, 1};
  for (size_t i = 0; i < std::size(marks); ++i) EXPECT_EQ(model.Elements[i].Enabled, marks[i]) << i;

  NNInputModel constants;
  constants.Elements.push_back(model.Elements[0]);
  // With no term that qualifies the result is -1e27, so a caller must not scale a threshold from
  // it unchecked.
  EXPECT_EQ(bradley::MaxMarkedWeight(constants), -1e27);
}

TEST(KovrelInfo, TermsOfABradleyModelCarryTheGroupWeightAndTheHits) {
  bradley_test::GridFixture g;
  bradley::TBradleyTEvList model(g.grid);
  bradley_test::BuildModel(model,
                           {{TransitAspect(1, 0, 1, 12), 0, 1.0},
                            {TransitAspect(1, 0, 3, 10), 1, -0.5},
                            {TransitAspect(0, 2, 1, 8), 1, 0.25}},
                           {2, 3});
  EXPECT_EQ(bradley::KovrelTermsOfBradley(model).Count(), 0) << "not calculated yet";
  ASSERT_TRUE(model.Calculate(nullptr, g.Run(false)).ok());
  const NNInputModel terms = bradley::KovrelTermsOfBradley(model);
  ASSERT_EQ(terms.Count(), 3);
  // Group weight times event weight: 2 * 1.0, 3 * -0.5 and 3 * 0.25.
  const double weights[] = {2.0, -1.5, 0.75};
  const int32_t n = model.PointCount();
  for (int32_t t = 1; t <= 3; ++t) {
    const NNInputElement& e = terms.Term(t);
    EXPECT_DOUBLE_EQ(e.Weight, weights[t - 1]);
    EXPECT_EQ(e.Kind, neuralnet::InputEvent);
    ASSERT_EQ(e.BarCount, n);
    int32_t hits = 0, lit = 0;
    for (int32_t i = 1; i <= n; ++i) {
      bool hit = false;
      // A bar can hold hits of several events, and one with value 0 does not count. Event indices
      // start at 0 and terms at 1, hence t - 1.
      for (const bradley::BradleyHit h : model.BarHits(i)) hit = hit || (h.EventIndex == t - 1 && h.Value != 0);
      hits += hit;
      lit += neuralnet::NNInputValue(e, i) != 0;
      if (hit) EXPECT_NE(neuralnet::NNInputValue(e, i), 0) << t << " " << i;
    }
    // Without a hit the comparisons of this term would prove nothing.
    EXPECT_GT(hits, 0) << t;
    // Hit points were found lit one by one above, so equal counts mean that no other point is lit.
    EXPECT_EQ(lit, hits) << t;
  }
}

}  // namespace
