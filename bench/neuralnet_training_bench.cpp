// Training throughput of a neural net of 1,000 inputs, 32 hidden neurons and 1 output: one
// per-sample step is a forward pass and one back-propagation step (the net's own update), with
// and without the linear model's step beside it; the same topology's per-sample step in FANN
// (Debian's libdoublefann, incremental training, sigmoid hidden and linear output, rate 0.1,
// momentum 0.9) where it is installed. Then the memory of a net of 52,000 inputs.
// The counter steps_per_s is training steps per second; rss_mb the process's resident memory.

#include <benchmark/benchmark.h>

#include "process_memory_bench_support.h"

#include <cstdio>
#include <cstring>
#include <vector>

#ifdef QUARVEL_HAVE_FANN
#include <doublefann.h>
#endif

#include "foundation/random_generator.h"
#include "neuralnet/net_inputs.h"
#include "neuralnet/neural_net.h"

namespace {

constexpr int32_t kInputs = 1000, kHidden = 32, kSamples = 256;

using bench_support::ResidentMegabytes;

// Inputs of 0 or a value in 0..1 (a third of them 0, as event inputs mostly are), the target
// a planted sum of some of them.
struct Samples final : neuralnet::TInputsAbstract {
  Samples() : values(kSamples, std::vector<double>(kInputs)), targets(kSamples) {
    foundation::RandomGenerator r(3);
    for (int s = 0; s < kSamples; ++s) {
      double t = 0;
      for (int i = 0; i < kInputs; ++i) {
        values[s][i] = r.Below(3) == 0 ? 0 : r.Unit();
        if (i % 50 == 0) t += values[s][i] / 20;
      }
      targets[s] = t;
    }
  }
  int32_t Count() const override { return kInputs; }
  double Value(int32_t Index, int32_t Bar, int32_t) const override {
    return values[static_cast<size_t>(Bar)][static_cast<size_t>(Index)];
  }
  std::vector<std::vector<double>> values;
  std::vector<double> targets;
};

void BM_NetTrainingStep(benchmark::State& state) {
  const bool withLinear = state.range(0) != 0;
  Samples samples;
  foundation::RandomGenerator random(1);
  neuralnet::TNeuroNet net(3, &samples, random);
  if (!net.Build3Layer(kInputs, kHidden, 1).ok()) state.SkipWithError("not built");
  neuralnet::NNTrainingSettings settings;
  neuralnet::NNOrbOptions orbs;
  neuralnet::TTrainingRegime regime;
  const std::vector<double> scale(kInputs, 1.0);
  std::vector<double> values, linear;
  int32_t bar = 0;
  for (auto _ : state) {
    const double targets[] = {samples.targets[static_cast<size_t>(bar)]};
    net.Forward(bar, 0, values, scale, true, settings);
    const double outputs[] = {values[0]};
    net.TrainStep(regime, bar, nullptr, nullptr, targets, outputs, settings.NNMomentum,
                  settings.NNLearningRate, settings, orbs);
    if (withLinear) {
      net.LinearForward(bar, 0, linear, scale);
      net.LinearTrainStep(regime, bar, nullptr, nullptr, targets, linear, 0, settings.NNMomentum,
                          settings.NNLinearFactor * settings.NNLearningRate, orbs);
    }
    bar = (bar + 1) % kSamples;
  }
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(withLinear ? "net and linear model" : "net");
}
BENCHMARK(BM_NetTrainingStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

#ifdef QUARVEL_HAVE_FANN
void BM_FannTrainingStep(benchmark::State& state) {
  Samples samples;
  fann* ann = fann_create_standard(3, kInputs, kHidden, 1);
  fann_set_training_algorithm(ann, FANN_TRAIN_INCREMENTAL);
  fann_set_learning_rate(ann, 0.1f);
  fann_set_learning_momentum(ann, 0.9f);
  fann_set_activation_function_hidden(ann, FANN_SIGMOID);
  fann_set_activation_function_output(ann, FANN_LINEAR);
  std::vector<std::vector<fann_type>> inputs(kSamples, std::vector<fann_type>(kInputs));
  for (int s = 0; s < kSamples; ++s)
    for (int i = 0; i < kInputs; ++i) inputs[s][i] = samples.values[s][i];
  int32_t bar = 0;
  for (auto _ : state) {
    fann_type target = samples.targets[static_cast<size_t>(bar)];
    fann_train(ann, inputs[static_cast<size_t>(bar)].data(), &target);
    bar = (bar + 1) % kSamples;
  }
  fann_destroy(ann);
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel("FANN (double)");
}
BENCHMARK(BM_FannTrainingStep)->Unit(benchmark::kMicrosecond);
#endif

// A net of 52,000 inputs (the most), 32 hidden neurons and 1 output: the bytes it holds, and
// the resident memory it adds to the process; then the same for 1,000 inputs.
void BM_NetMemory(benchmark::State& state) {
  const int32_t inputs = static_cast<int32_t>(state.range(0));
  double before = 0, after = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    before = ResidentMegabytes();
    foundation::RandomGenerator random(1);
    neuralnet::TNeuroNet net(3, nullptr, random);
    if (!net.Build3Layer(inputs, kHidden, 1).ok()) state.SkipWithError("not built");
    after = ResidentMegabytes();
    bytes = net.MemoryBytes();
  }
  state.counters["net_mb"] = bytes / 1e6;
  state.counters["rss_added_mb"] = after - before;
  state.SetLabel(std::to_string(inputs) + "-32-1");
}
BENCHMARK(BM_NetMemory)->Arg(52000)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
