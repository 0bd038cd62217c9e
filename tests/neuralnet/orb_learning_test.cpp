// Orb learning: the bounds and the cut of a step, the adaptive rate at the checkpoints with its
// status line, the inputs that never move, the reset of the orbs, and the settings file.

#include <gtest/gtest.h>

#include <cmath>

#include "events/event_kinds.h"
#include "foundation/random_generator.h"
#include "models_test_support.h"
#include "neuralnet/net_inputs.h"
#include "neuralnet/neural_net.h"
#include "neuralnet/nn_settings.h"
#include "support/test_support.h"

namespace {

using neuralnet::NNOrbOptions;
using neuralnet::TSimpleInputSSearch;
using foundation::MissingValue;

models::ModelEventItem Item(const events::EventRecord& Event, double OrbProp, double OrbShift) {
  models::ModelEventItem item;
  item.Event = Event;
  item.Weight = 1;
  item.OrbProp = OrbProp;
  item.OrbShift = OrbShift;
  return item;
}

// The Sun-Moon conjunction within 6 degrees: an event whose orb can be learned, with a hit at
// every bar 3 degrees from exactness.
class OrbLearning : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(events::IsSinglePairEvent(conjunction, settings.Events));
    ASSERT_EQ(events::EventOrb(conjunction), 6);
    element.SetBarCount(10);
    for (int32_t b = 0; b <= 10; ++b) {
      TSimpleInputSSearch::Hit hit;
      hit.Value = 1;
      hit.Deviation = 3;
      element.SetHit(b, hit);
    }
    net.ResetOrbLearning();
  }
  events::EventRecord conjunction = models_test::TransitConjunction(foundation::ObjectSet{0}, foundation::ObjectSet{1}, 6);
  neuralnet::InputSettings settings;
  TSimpleInputSSearch element{Item(conjunction, 3, 0), settings};
  foundation::RandomGenerator random{1};
  neuralnet::TNeuroNet net{3, nullptr, random};
  NNOrbOptions options;
};

TEST_F(OrbLearning, StepsAreCutAndOrbAndShiftKeepTheirBounds) {
  struct Case {
    double orb, previousStep;
    double orbAfter, stepAfter;
  };
  // With a negligible gradient the step is the momentum 0.8 times the previous one.
  const Case cases[] = {
      {3.0, 0.875, 3.3, 0.3},     // a step of 0.7 is cut to 0.3
      {0.6, -0.375, 0.5, -0.3},   // 0.6 - 0.3 stops at the least orb 0.5
      {5.9, 0.25, 6.0, 0.2},      // the event's own orb is the largest
  };
  for (const Case& c : cases) {
    element.Item.OrbProp = c.orb;
    element.PrevOrbStep = c.previousStep;
    net.OrbOptimize(element, 2, nullptr, 1e-30, 1, options);
    EXPECT_DOUBLE_EQ(element.Item.OrbProp, c.orbAfter) << c.orb;
    EXPECT_DOUBLE_EQ(element.PrevOrbStep, c.stepAfter) << c.orb;
  }
  // Whatever the terms, the orb stays in 0.5..6 and the shift in -3..3.
  element.Item.OrbProp = 3;
  for (int k = 0; k < 2000; ++k) {
    const double a = (k % 7 < 4 ? 1 : -1) * 50.0 * (1 + k % 5);
    net.OrbOptimize(element, k % 11, nullptr, a, k % 3 == 0 ? -1 : 1, options);
    ASSERT_GE(element.Item.OrbProp, 0.5);
    ASSERT_LE(element.Item.OrbProp, 6);
    ASSERT_GE(element.Item.OrbShift, -3);
    ASSERT_LE(element.Item.OrbShift, 3);
  }
  EXPECT_NE(element.Item.OrbShift, 0);
}

TEST_F(OrbLearning, RateAdaptsAtEveryCheckpointOfThreeHundredSteps) {
  struct Case {
    double mean;
    double rateFactor;
    const char* status;
  };
  const Case cases[] = {
      {0.1, 1.0 / 3, "Av Step=0.1000000\u00b0 lr= 0.00"},
      {0.0001, 3, "Av Step=0.0001000\u00b0 lr= 0.00"},
      {0.01, 1, "Av Step=0.0100000\u00b0 lr= 0.00"},
  };
  for (const Case& c : cases) {
    net.ResetOrbLearning();
    // 299 steps behind; the 300th is the momentum 0.8 times 0.01 (the gradient negligible).
    element.PrevOrbStep = 0.01;
    net.Orbs.StepCounter = 299;
    net.Orbs.StepSum = 300 * c.mean - 0.008;
    std::string status;
    net.OrbOptimize(element, 1, &status, 1e-30, 1, options);
    EXPECT_DOUBLE_EQ(net.Orbs.OrbRate, 0.001 * c.rateFactor) << c.mean;
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(net.Orbs.StepCounter, 0);
    EXPECT_EQ(net.Orbs.StepSum, 0);
  }
  // After the global steps of the settings the rate also halves at each checkpoint.
  net.ResetOrbLearning();
  net.Orbs.GlobalSteps = options.OrbRecalcSteps;
  net.Orbs.StepCounter = 299;
  net.Orbs.StepSum = 3;  // mean 0.01
  element.PrevOrbStep = 0;
  net.OrbOptimize(element, 1, nullptr, 1e-30, 1, options);
  EXPECT_DOUBLE_EQ(net.Orbs.OrbRate, 0.0005);
}

TEST_F(OrbLearning, InputsWithoutHitOrbOrUsableTermsDoNotMove) {
  const double orb = element.Item.OrbProp;
  struct Case {
    const char* what;
    int32_t bar;
    double a, b;
  };
  const Case cases[] = {
      {"a bar without a hit", 11, 1, 1},
      {"A = 0", 1, 0, 1},
      {"A missing", 1, MissingValue, 1},
      {"B = 0", 1, 1, 0},
  };
  element.PrevOrbStep = 0.1;
  for (const Case& c : cases) {
    net.OrbOptimize(element, c.bar, nullptr, c.a, c.b, options);
    EXPECT_EQ(element.Item.OrbProp, orb) << c.what;
    EXPECT_EQ(element.Item.OrbShift, 0) << c.what;
    EXPECT_EQ(net.Orbs.StepCounter, 0) << c.what;
  }
  // Learning off: a missing orb moves neither the orb nor the shift.
  element.Item.OrbProp = MissingValue;
  net.OrbOptimize(element, 1, nullptr, 1, 1, options);
  EXPECT_EQ(element.Item.OrbProp, MissingValue);
  EXPECT_EQ(element.Item.OrbShift, 0);
  // A stored kind keeps no hit (one bit per bar): nothing to learn from.
  events::EventRecord towards = events::DefaultEventRecord(events::KindTowardsFrom, models_test::TestGlyphs());
  TSimpleInputSSearch bits(Item(towards, 3, 0), settings);
  ASSERT_EQ(bits.Mode(), neuralnet::StoreBits);
  bits.SetBarCount(5);
  bits.OrbLearnable = 1;
  TSimpleInputSSearch::Hit hit;
  bits.SetHit(1, hit);
  net.OrbOptimize(bits, 1, nullptr, 1, 1, options);
  EXPECT_EQ(bits.Item.OrbProp, 3);
}

TEST_F(OrbLearning, ResetOrbsStartsFromTheEventOrbOrTurnsLearningOff) {
  models::TEvList model;
  events::EventRecord half = conjunction, none = conjunction;
  half._COF = 50;
  none._COF = 0;
  events::EventRecord graded = events::DefaultEventRecord(events::KindPriceRegression, models_test::TestGlyphs());
  graded.PriceRegression.PRICE3 = prices::PriceChangeSpec{prices::PriceChangeGrade, 0, 1, 5};
  for (const events::EventRecord& e : {conjunction, half, none, graded})
    model.AddEvent(e, std::nullopt, {1, 2, 0.5, 1.0});
  settings.OrbFigure.OrbFigureExpCoef = 3.5;
  neuralnet::TInputs inputs(model, settings);
  ASSERT_EQ(conjunction._COF, 100);

  inputs.ResetOrbs(1);
  struct Expect {
    double orb, shift, kernel;
  };
  const Expect expected[] = {{6, 0, 3.5}, {12, 0, 3.5}, {MissingValue, MissingValue, 1.0}, {0, 0, 0}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(inputs.At(i).Item.OrbProp, expected[i].orb) << i;
    EXPECT_EQ(inputs.At(i).Item.OrbShift, expected[i].shift) << i;
    EXPECT_EQ(inputs.At(i).Item.KernelWidth, expected[i].kernel) << i;
  }
  inputs.ResetOrbs(0);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(inputs.At(i).Item.OrbProp, MissingValue) << i;
  inputs.At(1).Item.OrbProp = 4;
  inputs.ResetOrbs(2);
  EXPECT_EQ(inputs.At(1).Item.OrbProp, 4);

  inputs.At(0).PrevOrbStep = inputs.At(0).PrevShiftStep = 0.2;
  net.SetInputs(&inputs);
  net.Orbs.GlobalSteps = 7;
  net.ResetOrbLearning();
  EXPECT_EQ(inputs.At(0).PrevOrbStep, 0);
  EXPECT_EQ(inputs.At(0).PrevShiftStep, 0);
  EXPECT_EQ(net.Orbs.GlobalSteps, 0);
  EXPECT_EQ(net.Orbs.OrbMomentum, 0.8);
}

TEST(NNAdvancedOptions, FileKeepsItsKeysAndMissingOnesLeaveTheValues) {
  const std::string path = neuralnet::NNAdvancedOptionsFile();
  NNOrbOptions saved;
  saved.OrbShiftRatio = 0.25;
  saved.OrbOptAvSum = 0.125;
  saved.OrbRecalcSteps = 5000;
  ASSERT_TRUE(neuralnet::SaveNNAdvancedOptions(saved, path).ok());
  const std::string text = testing_support::ReadFileBytes(path);
  EXPECT_NE(text.find("[OTIONS]\r\nshift_orb_ratio=0.2500000000\r\nOrbOpt_AvSum=0.1250000000"), std::string::npos) << text;
  EXPECT_NE(text.find("[OPTIONS]\r\nOrb_Optimization_Step_Recalcualte_LR_After_Global_Step=5000"), std::string::npos) << text;
  NNOrbOptions read;
  neuralnet::LoadNNAdvancedOptions(read, path);
  EXPECT_EQ(read, saved);

  // Without the section "OTIONS" the ratio and the target level stay.
  testing_support::WriteHomeFile("other.ini", "[OPTIONS]\r\nOrb_Optimization_Step_Recalcualte_LR_After_Global_Step=7\r\n");
  NNOrbOptions partial;
  neuralnet::LoadNNAdvancedOptions(partial, testing_support::TestHome() + "other.ini");
  EXPECT_EQ(partial.OrbShiftRatio, 0.1);
  EXPECT_EQ(partial.OrbOptAvSum, 0.05);
  EXPECT_EQ(partial.OrbRecalcSteps, 7);
}

}  // namespace
