// Cost of one orb strength as every graded evaluation asks for it, per shape: a million
// distances spread over the orb and a little beyond. The time column is nanoseconds per call
// divided by a million.

#include <benchmark/benchmark.h>

#include <vector>

#include "chartdata/option_arrays.h"
#include "events/orb_strength.h"

namespace {

constexpr int kCalls = 1000000;
constexpr double kOrb = 8;

std::vector<double> Distances() {
  std::vector<double> x(kCalls);
  for (int i = 0; i < kCalls; ++i) x[i] = -1.1 * kOrb + 2.2 * kOrb * i / kCalls;
  return x;
}

// Argument: the shape 0..5.
void BM_OrbStrength(benchmark::State& state) {
  const auto shape = static_cast<uint8_t>(state.range(0));
  const std::vector<double> x = Distances();
  for (auto _ : state) {
    double sum = 0;
    for (double v : x) sum += events::OrbStrength(shape, kOrb, 0, 2.7, v, true);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_OrbStrength)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_OrbStrengthDerivatives(benchmark::State& state) {
  const auto shape = static_cast<uint8_t>(state.range(0));
  const std::vector<double> x = Distances();
  for (auto _ : state) {
    double sum = 0;
    for (double v : x)
      sum += events::OrbStrengthDOrb(shape, kOrb, 0.5, 2.7, v, true) +
             events::OrbStrengthDX(shape, kOrb, 0.5, 2.7, v, true);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_OrbStrengthDerivatives)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
