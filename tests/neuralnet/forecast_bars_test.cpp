// The forecast of many bars on several threads gives exactly what the passes give bar by bar:
// for a net of three and of four layers, for a net whose links are not all there, and for a
// linear model whose product overflows (the pass then zeroes the weight, as bar by bar).

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/random_generator.h"
#include "neuralnet/neural_net.h"
#include "neuralnet_test_support.h"

namespace {

using namespace neuralnet;
using foundation::MissingValue;

constexpr int32_t kInputs = 200, kBars = 700;

nn_test::TableInputs Table() {
  foundation::RandomGenerator r(2);
  std::vector<std::vector<double>> rows(kBars, std::vector<double>(kInputs));
  for (auto& row : rows)
    for (double& v : row) v = r.Below(4) == 0 ? MissingValue : r.Below(3) == 0 ? 0 : r.Unit();
  return nn_test::TableInputs(std::move(rows));
}

struct Lines {
  std::vector<std::vector<double>> nn, lin;
  explicit Lines(int32_t Outputs) : nn(Outputs, std::vector<double>(kBars, MissingValue)), lin(nn) {}
};

// The passes bar by bar, and the forecast of the same bars.
void Compare(TNeuroNet& Net, const char* What, const std::function<void()>& Prepare = {}) {
  const int32_t O = Net.Size(Net.LayerCount());
  const std::vector<double> scale(kInputs, 1.0);
  const NNTrainingSettings settings;
  Lines serial(O), parallel(O);
  std::vector<double> values;
  if (Prepare) Prepare();
  for (int32_t b = 0; b < kBars; ++b) {
    Net.Forward(b, 350, values, scale, false, settings);
    for (int32_t k = 0; k < O; ++k) serial.nn[k][b] = values[k];
    Net.LinearForward(b, 350, values, scale);
    for (int32_t k = 0; k < O; ++k) serial.lin[k][b] = values[k];
  }
  std::vector<std::vector<double>*> nn, lin;
  for (int32_t k = 0; k < O; ++k) nn.push_back(&parallel.nn[k]), lin.push_back(&parallel.lin[k]);
  int rounds = 0;
  if (Prepare) Prepare();
  EXPECT_TRUE(Net.ForecastBars(0, kBars - 1, 350, scale, settings, nn, lin, [&](int32_t) { return ++rounds > 0; }));
  EXPECT_EQ(rounds, 3) << What;  // rounds of 256 bars
  for (int32_t k = 0; k < O; ++k)
    for (int32_t b = 0; b < kBars; ++b) {
      ASSERT_EQ(serial.nn[k][b], parallel.nn[k][b]) << What << " " << k << " " << b;
      ASSERT_EQ(serial.lin[k][b], parallel.lin[k][b]) << What << " " << k << " " << b;
    }
}

// A few hundred steps, so that the weights and the present inputs are those of a trained net.
void Train(TNeuroNet& Net) {
  const NNTrainingSettings settings;
  const NNOrbOptions orbs;
  TTrainingRegime regime;
  std::vector<double> out, lin, targets(Net.Size(Net.LayerCount()), 0.7);
  for (int step = 0; step < 300; ++step) {
    const int32_t b = (step * 37) % 350;
    Net.MarkPresentInputs(b, 350);
    Net.Forward(b, 350, out, {}, true, settings);
    Net.TrainStep(regime, b, nullptr, nullptr, targets, out, 0.9, 0.1, settings, orbs);
    Net.LinearForward(b, 350, lin, {});
    Net.LinearTrainStep(regime, b, nullptr, nullptr, targets, lin, 350, 0.9, 0.003, orbs);
  }
}

TEST(NeuralNetForecastBars, SeveralThreadsGiveThePassesValuesBarByBar) {
  nn_test::TableInputs inputs = Table();
  foundation::RandomGenerator random(8);
  {
    TNeuroNet net(3, &inputs, random);
    ASSERT_TRUE(net.Build3Layer(kInputs, 32, 2).ok());
    Train(net);
    Compare(net, "three layers");
    // Some links of the hidden layer taken away: the passes follow the links one by one.
    for (int32_t n = 0; n < 32; n += 3) {
      NeuralNetLink link = net.Link(2, n, 5);
      link.Active = 0;
      net.SetLink(2, n, 5, link);
    }
    Compare(net, "links taken away");
    // An overflowing product: the weight goes to 0 in the forecast as in the passes.
    inputs.Rows()[400][7] = 10;
    Compare(net, "overflow", [&net] { net.SetLinearWeight(7, 1, 1e308); });
    EXPECT_EQ(net.LinearWeight(7, 1), 0);
  }
  TNeuroNet four(4, &inputs, random);
  ASSERT_TRUE(four.Build4Layer(kInputs, 24, 12, 1).ok());
  Train(four);
  Compare(four, "four layers");
}

TEST(NeuralNetForecastBars, AnAnswerOfStopEndsTheForecastAfterItsRound) {
  nn_test::TableInputs inputs = Table();
  foundation::RandomGenerator random(8);
  TNeuroNet net(3, &inputs, random);
  ASSERT_TRUE(net.Build3Layer(kInputs, 32, 1).ok());
  std::vector<double> line(kBars, MissingValue);
  std::vector<std::vector<double>*> nn{&line};
  EXPECT_FALSE(net.ForecastBars(0, kBars - 1, 350, {}, {}, nn, {}, [](int32_t Done) { return Done < 256; }));
  EXPECT_NE(line[255], MissingValue);
  EXPECT_EQ(line[256], MissingValue);
}

}  // namespace
