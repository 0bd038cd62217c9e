// The passes of the net against hand computation on tiny nets (the activations, the error kinds,
// the particular update rules of the output links, the linear layer and the four-layer nets),
// the noise, the masks and missing targets, the linear model, and learning of XOR and of a
// planted linear rule.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/bit_array.h"
#include "foundation/random_generator.h"
#include "neuralnet/neural_net.h"
#include "neuralnet_test_support.h"

namespace {

using neuralnet::NeuralNetLink;
using neuralnet::NNOrbOptions;
using neuralnet::NNTrainingSettings;
using neuralnet::TNeuroNet;
using neuralnet::TTrainingRegime;
using nn_test::TableInputs;

constexpr double M = 1e10;

double Sigmoid(double s, double g) { return 1 / (1 + std::exp(-g * s)); }

void SetWeight(TNeuroNet& Net, int L, int32_t N, int32_t K, double W, double Step = 0) {
  NeuralNetLink link = Net.Link(L, N, K);
  link.Weight = W;
  link.LastStep = Step;
  Net.SetLink(L, N, K, link);
}

TEST(NeuralNetActivation, KindsMapTheNetInput) {
  struct Case {
    uint8_t kind;
    double s, g, y;
  };
  const Case cases[] = {
      {0, 0, 1, 0.5},
      {0, 1.5, 2, Sigmoid(1.5, 2)},
      {1, -2, 1, 0},
      {1, 0.4, 3, 0.6},  // the linear kind has no gain
      {2, -1, 2, Sigmoid(-1, 2)},
      {2, 0, 2, 0.5},
      {2, 2, 2, 1.0},
      {7, -3.5, 1, -3.5},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(neuralnet::Activate(c.kind, c.s, c.g), c.y) << int(c.kind) << " " << c.s;
}

// A 2-2-1 net with set weights: hidden layer "Sigmoid-Linear", output "Linear", gain 2.
class TinyNet : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(net.Build3Layer(2, 2, 1).ok());
    net.Header.Activation = {2, 1, 0, 0};
    SetWeight(net, 2, 0, 0, 0.5, 0.01);
    SetWeight(net, 2, 0, 1, -0.3);
    SetWeight(net, 2, 1, 0, -0.8);
    SetWeight(net, 2, 1, 1, 0.2);
    SetWeight(net, 3, 0, 0, 0.7, 0.05);
    SetWeight(net, 3, 0, 1, -0.4);
    settings.NNSigmoidGain = 2;
  }
  // One forward pass and one training step towards Target, with Output as the output when it
  // is not missing.
  std::vector<double> Step(double Target, double Output = M) {
    std::vector<double> values;
    net.Forward(0, 0, values, scale, true, settings);
    const double targets[] = {Target};
    std::vector<double> outputs{Output == M ? values[0] : Output};
    net.TrainStep(regime, 0, nullptr, nullptr, targets, outputs, 0.9, 0.1, settings, orbs);
    return outputs;
  }

  TableInputs inputs{{{1.0, 0.5}}};
  foundation::RandomGenerator random{3};
  TNeuroNet net{3, &inputs, random};
  NNTrainingSettings settings;
  NNOrbOptions orbs;
  TTrainingRegime regime;
  std::vector<double> scale{1, 1};
};

TEST_F(TinyNet, ForwardAndOneStepFollowTheHandComputation) {
  // Forward: hidden 0 has s = 0.35 >= 0 (linear part), hidden 1 s = -0.7 (sigmoid with gain 2).
  const double y0 = 0.25 * 0.35 + 0.5, y1 = Sigmoid(-0.7, 2);
  const double o = 0.25 * (0.7 * y0 - 0.4 * y1) + 0.5;
  const std::vector<double> out = Step(0.9);
  EXPECT_DOUBLE_EQ(out[0], o);
  EXPECT_DOUBLE_EQ(net.NetInput(2, 0), 0.35);
  EXPECT_DOUBLE_EQ(net.Output(2, 1), y1);

  // The output delta of the linear kind carries the gain; the hidden factors are taken by
  // whether the output lies below 0.5 (the sigmoid half).
  const double lr = 0.1, m = 0.9;
  const double d = 0.25 * 2 * (0.9 - o);
  const double e0 = 0.25 * d * 0.7;
  const double e1 = y1 * (1 - y1) * d * -0.4;
  // Output links move by (1 + m) lr d H whatever their earlier step.
  EXPECT_DOUBLE_EQ(net.Link(3, 0, 0).Weight, 0.7 + (1 + m) * lr * d * y0);
  EXPECT_DOUBLE_EQ(net.Link(3, 0, 0).LastStep, (1 + m) * lr * d * y0);
  EXPECT_DOUBLE_EQ(net.Link(3, 0, 1).Weight, -0.4 + (1 + m) * lr * d * y1);
  // Input links take the real momentum of their stored step.
  EXPECT_DOUBLE_EQ(net.Link(2, 0, 0).Weight, 0.5 + lr * e0 * 1.0 + m * 0.01);
  EXPECT_DOUBLE_EQ(net.Link(2, 0, 1).Weight, -0.3 + lr * e0 * 0.5);
  EXPECT_DOUBLE_EQ(net.Link(2, 1, 0).Weight, -0.8 + lr * e1 * 1.0);
  EXPECT_DOUBLE_EQ(net.Link(2, 1, 1).LastStep, lr * e1 * 0.5);
}

TEST_F(TinyNet, ErrorKindsAndMissingTargets) {
  struct Case {
    int32_t errorKind;
    double target;
    double output;  // missing: the pass's own
    bool changes;
  };
  const Case cases[] = {
      {0, 0.9, M, true},
      {1, 0.25, 0.75, false},  // both as far from 0.5: no error
      {1, 0.25, 0.6, true},
      {2, 0.9, M, false},      // no error kind of that number
      {0, M, M, false},        // a missing target
  };
  for (const Case& c : cases) {
    SetUp();
    regime.ErrorKind = c.errorKind;
    const double before = net.Link(3, 0, 1).Weight;
    Step(c.target, c.output);
    EXPECT_EQ(net.Link(3, 0, 1).Weight != before, c.changes) << c.errorKind << " " << c.target;
  }
  // Targets 1 and 0 give the same delta for the same output.
  SetUp();
  regime.ErrorKind = 1;
  Step(1);
  const NeuralNetLink afterOne = net.Link(2, 1, 0);
  SetUp();
  regime.ErrorKind = 1;
  Step(0);
  EXPECT_EQ(net.Link(2, 1, 0), afterOne);
}

TEST_F(TinyNet, MaskedInputKeepsItsWeightsAndOtherLayerCountsDoNotTrain) {
  foundation::TCorvaBits mask(1);
  mask.SetBit(0, true);
  std::vector<double> values;
  net.Forward(0, 0, values, scale, true, settings);
  const double targets[] = {0.9};
  const double outputs[] = {values[0]};
  const double w00 = net.Link(2, 0, 0).Weight, w10 = net.Link(2, 1, 0).Weight;
  const double w01 = net.Link(2, 0, 1).Weight;
  net.TrainStep(regime, 0, &mask, nullptr, targets, outputs, 0.9, 0.1, settings, orbs);
  EXPECT_EQ(net.Link(2, 0, 0).Weight, w00);
  EXPECT_EQ(net.Link(2, 1, 0).Weight, w10);
  EXPECT_NE(net.Link(2, 0, 1).Weight, w01);

  std::vector<double> linear;
  net.LinearForward(0, 0, linear, scale);
  const double lin0 = net.LinearWeight(0, 0), lin1 = net.LinearWeight(1, 0);
  net.LinearTrainStep(regime, 0, &mask, nullptr, targets, linear, 0, 0.9, 0.003, orbs);
  EXPECT_EQ(net.LinearWeight(0, 0), lin0);
  EXPECT_NE(net.LinearWeight(1, 0), lin1);

  for (int layers : {2, 5}) {
    net.SetLayerCount(layers);
    const std::string before = net.SaveToBytes(regime);
    net.TrainStep(regime, 0, nullptr, nullptr, targets, outputs, 0.9, 0.1, settings, orbs);
    EXPECT_EQ(net.SaveToBytes(regime), before) << layers;
  }
}

TEST(NeuralNetFourLayers, BackPropagationTakesNoGain) {
  TableInputs inputs{{{0.8}}};
  foundation::RandomGenerator random(2);
  TNeuroNet net(4, &inputs, random);
  ASSERT_TRUE(net.Build4Layer(1, 1, 1, 1).ok());
  net.Header.Activation = {0, 0, 0, 0};
  SetWeight(net, 2, 0, 0, 0.6);
  SetWeight(net, 3, 0, 0, -0.5);
  SetWeight(net, 4, 0, 0, 0.9);
  NNTrainingSettings settings;
  settings.NNSigmoidGain = 3;  // the forward pass takes it, the step does not
  std::vector<double> values;
  const double scale[] = {1};
  net.Forward(0, 0, values, scale, true, settings);
  const double h1 = Sigmoid(0.6 * 0.8, 3), h2 = Sigmoid(-0.5 * h1, 3), o = Sigmoid(0.9 * h2, 3);
  ASSERT_DOUBLE_EQ(values[0], o);
  const double targets[] = {0.2}, outputs[] = {o};
  TTrainingRegime regime;
  net.TrainStep(regime, 0, nullptr, nullptr, targets, outputs, 0.5, 0.2, settings, {});
  const double d = o * (1 - o) * (0.2 - o);
  const double e2 = h2 * (1 - h2) * d * 0.9;
  const double e1 = h1 * (1 - h1) * e2 * -0.5;
  EXPECT_DOUBLE_EQ(net.Link(4, 0, 0).Weight, 0.9 + 1.5 * 0.2 * d * h2);
  EXPECT_DOUBLE_EQ(net.Link(3, 0, 0).Weight, -0.5 + 1.5 * 0.2 * e2 * h1);
  EXPECT_DOUBLE_EQ(net.Link(2, 0, 0).Weight, 0.6 + 0.2 * e1 * 0.8);
}

TEST(NeuralNetForward, NoiseMissingValuesPresenceAndLargeOutputs) {
  TableInputs inputs{{{0, 2.0, M}, {0, 0, 0}}};
  foundation::RandomGenerator random(4);
  TNeuroNet net(3, &inputs, random);
  ASSERT_TRUE(net.Build3Layer(3, 2, 2).ok());
  const double scale[] = {1, 1, 1};
  NNTrainingSettings settings;
  std::vector<double> first, again;
  net.Forward(0, 0, first, scale, true, settings);
  net.Forward(0, 0, again, scale, true, settings);
  EXPECT_EQ(first, again);  // no noise: the same pass
  EXPECT_EQ(net.Output(1, 2), 0);  // a missing value is 0

  settings.NNInputJitter = 0.1;
  for (int k = 0; k < 200; ++k) {
    net.Forward(0, 0, first, scale, true, settings);
    EXPECT_TRUE(net.Output(1, 0) >= 0 && net.Output(1, 0) < 0.1);
    EXPECT_TRUE(net.Output(1, 1) > 1.9 && net.Output(1, 1) <= 2.1);
  }
  settings.NNInputJitter = 0;

  // Outside training an input never present reads 0.
  net.Forward(0, 0, first, scale, false, settings);
  EXPECT_EQ(net.Output(1, 1), 0);
  net.MarkPresentInputs(1, 0);
  EXPECT_FALSE(net.Present(1));
  net.MarkPresentInputs(0, 0);
  EXPECT_TRUE(net.Present(1));
  EXPECT_FALSE(net.Present(0));
  net.Forward(0, 0, first, scale, false, settings);
  EXPECT_EQ(net.Output(1, 1), 2.0);

  // Outputs beyond 100 are reported missing.
  net.Header.Activation = {3, 3, 0, 0};  // no activation: y = s
  for (int32_t h = 0; h < 2; ++h)
    for (int32_t k = 0; k < 3; ++k) SetWeight(net, 2, h, k, k == 1 ? 10 : 0);
  SetWeight(net, 3, 0, 0, 7.5);  // 2 x 10 x 7.5 = 150
  SetWeight(net, 3, 0, 1, 0);
  SetWeight(net, 3, 1, 0, 4.95);  // 99
  SetWeight(net, 3, 1, 1, 0);
  net.Forward(0, 0, first, scale, true, settings);
  EXPECT_EQ(first[0], M);
  EXPECT_DOUBLE_EQ(first[1], 99);

  // One input alone.
  net.ForwardUnitInput(1, first, settings);
  EXPECT_DOUBLE_EQ(first[0], 75);
  EXPECT_EQ(net.Output(1, 0), 0);
}

TEST(NeuralNetLinearModel, StepShrinkMissingTargetsAndRandomize) {
  TableInputs inputs{{{1.0, 2.0}}};
  foundation::RandomGenerator random(8);
  TNeuroNet net(3, &inputs, random);
  ASSERT_TRUE(net.Build3Layer(2, 2, 2).ok());
  net.SetLinearWeight(0, 0, 0.1);
  net.SetLinearWeight(1, 0, 0.2);
  net.SetLinearStep(1, 0, 0.05);
  const double scale[] = {1, 1};
  std::vector<double> out;
  net.LinearForward(0, 0, out, scale);
  ASSERT_DOUBLE_EQ(out[0], 0.5);
  const double second = net.LinearWeight(0, 1);
  const double targets[] = {1.5, M};
  TTrainingRegime regime;
  net.LinearTrainStep(regime, 0, nullptr, nullptr, targets, out, 0, 0.9, 0.01, {});
  // g = rate x diff x x; weight += g + m x the previous step; the step := g.
  EXPECT_DOUBLE_EQ(net.LinearWeight(0, 0), 0.1 + 0.01 * 1.0 * 1.0);
  EXPECT_DOUBLE_EQ(net.LinearWeight(1, 0), 0.2 + 0.01 * 1.0 * 2.0 + 0.9 * 0.05);
  EXPECT_DOUBLE_EQ(net.LinearStep(1, 0), 0.02);
  EXPECT_EQ(net.LinearWeight(0, 1), second);  // the missing target teaches nothing

  net.SetLinearWeight(0, 1, M);
  net.LinearShrink();
  EXPECT_DOUBLE_EQ(net.LinearWeight(0, 0), 0.11 / 3);
  EXPECT_EQ(net.LinearWeight(0, 1), M);

  net.MarkPresentInputs(0, 0);
  net.Randomize();
  EXPECT_FALSE(net.Present(0));
  for (int32_t h = 0; h < 2; ++h)
    for (int32_t k = 0; k < 2; ++k) {
      EXPECT_EQ(net.Link(2, h, k).LastStep, 0);
      EXPECT_TRUE(net.Link(2, h, k).Weight != 0 && std::abs(net.Link(2, h, k).Weight) <= 0.1);
    }
  EXPECT_EQ(net.LinearStep(1, 0), 0);
  EXPECT_LE(std::abs(net.LinearWeight(1, 0)), 0.05 / 2);

  // The same seed builds the same net.
  foundation::RandomGenerator a(21), b(21);
  TNeuroNet netA(3, nullptr, a), netB(3, nullptr, b);
  ASSERT_TRUE(netA.Build3Layer(5, 4, 2).ok());
  ASSERT_TRUE(netB.Build3Layer(5, 4, 2).ok());
  EXPECT_EQ(netA.SaveToBytes(regime), netB.SaveToBytes(regime));
}

TEST(NeuralNetLearning, NetWithTheConstantInputLearnsXor) {
  // The neurons have no bias of their own: the third input is the constant that an events model
  // carries (its static-cycle event), and four hidden neurons learn XOR at the default rate,
  // momentum and activations.
  TableInputs inputs{{{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}}};
  const double xor_[] = {0, 1, 1, 0};
  for (uint32_t seed : {1u, 2u, 3u}) {
    foundation::RandomGenerator random(seed);
    TNeuroNet net(3, &inputs, random);
    ASSERT_TRUE(net.Build3Layer(3, 4, 1).ok());
    NNTrainingSettings settings;
    TTrainingRegime regime;
    const double scale[] = {1, 1, 1};
    std::vector<double> values;
    for (int step = 0; step < 60000; ++step) {
      const int32_t bar = step % 4;
      net.Forward(bar, 0, values, scale, true, settings);
      const double targets[] = {xor_[bar]}, outputs[] = {values[0]};
      net.TrainStep(regime, bar, nullptr, nullptr, targets, outputs, settings.NNMomentum,
                    settings.NNLearningRate, settings, {});
    }
    for (int32_t bar = 0; bar < 4; ++bar) {
      net.Forward(bar, 0, values, scale, true, settings);
      EXPECT_NEAR(values[0], xor_[bar], 0.2) << "seed " << seed << " bar " << bar;
    }
  }
}

TEST(NeuralNetLearning, TenInputNetAndLinearModelLearnAPlantedRule) {
  // target = 0.5 + sum of a_i x_i over inputs in -0.5..0.5
  const double a[10] = {0.3, -0.2, 0.1, 0.0, 0.25, -0.15, 0.05, 0.2, -0.1, 0.0};
  foundation::RandomGenerator draw(5);
  std::vector<std::vector<double>> rows(400, std::vector<double>(10));
  std::vector<double> target(rows.size());
  for (size_t b = 0; b < rows.size(); ++b) {
    target[b] = 0.5;
    for (int i = 0; i < 10; ++i) {
      rows[b][static_cast<size_t>(i)] = draw.Between(-0.5, 0.5);
      target[b] += a[i] * rows[b][static_cast<size_t>(i)];
    }
  }
  TableInputs inputs(rows);
  foundation::RandomGenerator random(6);
  TNeuroNet net(3, &inputs, random);
  ASSERT_TRUE(net.Build3Layer(10, 8, 1).ok());
  NNTrainingSettings settings;
  TTrainingRegime regime;
  std::vector<double> scale(10, 1.0), values, linear;
  const int32_t trainBars = 300;  // the rest is kept to test on
  for (int step = 0; step < 60000; ++step) {
    const int32_t bar = draw.Below(trainBars);
    const double targets[] = {target[static_cast<size_t>(bar)]};
    net.Forward(bar, 0, values, scale, true, settings);
    const double outputs[] = {values[0]};
    net.TrainStep(regime, bar, nullptr, nullptr, targets, outputs, settings.NNMomentum,
                  settings.NNLearningRate, settings, {});
    // The linear model has no constant term: it learns the rule's slopes.
    const double slopes[] = {target[static_cast<size_t>(bar)] - 0.5};
    net.LinearForward(bar, 0, linear, scale);
    net.LinearTrainStep(regime, bar, nullptr, nullptr, slopes, linear, 0, settings.NNMomentum,
                        settings.NNLinearFactor * settings.NNLearningRate, {});
  }
  double error = 0;
  for (int32_t bar = trainBars; bar < 400; ++bar) {
    net.Forward(bar, 0, values, scale, true, settings);
    error += std::abs(values[0] - target[static_cast<size_t>(bar)]);
  }
  EXPECT_LT(error / 100, 0.02);
  for (int32_t i = 0; i < 10; ++i) EXPECT_NEAR(net.LinearWeight(i, 0), a[i], 0.01) << i;
}

}  // namespace
