// The Bradley model over the grid at its largest (500,000 hourly bars, grid_bench_support.h)
// with a model of 51 events in five terms: the calculation on the worker threads and on one
// thread (the counter identical is 1 when both give the same sums and hits), the re-summing
// and combining after a weight change (a slider move), and the optimisation's steps per second.
// The counter identical compares the group sums and every kept hit bit for bit; the memory
// counters give the process's resident memory before the calculation (the grid and its
// positions), its peak during it and the share of the kept hits (20 bytes each).
// Run it on 8 cores with "taskset -c 0-7".

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bradley/bradley_model.h"
#include "bradley/bradley_optimisation.h"
#include "foundation/random_generator.h"
#include "grid_bench_support.h"
#include "process_memory_bench_support.h"

namespace {

using bench_support::Grid;

struct Bradley {
  Bradley() : model(*grid.model) {
    if (!grid.model->ComputePositions(false, grid.Settings())) std::abort();
    int k = 0;
    for (events::EventRecord e : bench_support::ModelOf51()) {
      e.GrInd = k % 5;
      model.Events.AddEvent(e, std::nullopt, {1.0 + k % 3, foundation::MissingValue,
                                              foundation::MissingValue, 2.7});
      ++k;
    }
    model.CountGroups = 0;
    if (!model.ResetGroups().ok()) std::abort();
    for (int g = 0; g < 5; ++g)
      if (!model.AddGroup("Term " + std::to_string(g + 1)).ok()) std::abort();
  }
  Grid grid;
  bradley::TBradleyTEvList model;
};

Bradley& TheModel() {
  static Bradley b;
  return b;
}

std::vector<double> Sums(const bradley::TBradleyTEvList& M) {
  std::vector<double> all;
  for (const auto& s : M.GroupSums) all.insert(all.end(), s.Values().begin(), s.Values().end());
  return all;
}

// Every kept hit as its event and the bits of its value and deviation.
std::vector<uint64_t> HitBits(const bradley::TBradleyTEvList& M) {
  std::vector<uint64_t> all;
  for (int32_t i = 0; i <= M.PointCount(); ++i)
    for (const bradley::BradleyHit h : M.BarHits(i)) {
      all.push_back(static_cast<uint64_t>(h.EventIndex));
      all.push_back(std::bit_cast<uint64_t>(h.Value));
      all.push_back(std::bit_cast<uint64_t>(h.Deviation));
    }
  return all;
}

// Argument: 1 on the worker threads, 0 on the calling thread alone (after the first, checked
// against it).
void BM_BradleyCalculate51(benchmark::State& state) {
  Bradley& b = TheModel();
  static std::vector<double> parallelSums;
  static std::vector<uint64_t> parallelHitBits;
  static size_t parallelHits = 0;
  double before = 0, peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    before = bench_support::ResidentMegabytes();
    bench_support::ResetPeakMemory();
    state.ResumeTiming();
    if (!b.model.Calculate(nullptr, {b.grid.Scan(), state.range(0) != 0}).ok())
      state.SkipWithError("not calculated");
    state.PauseTiming();
    peak = std::max(peak, bench_support::PeakMegabytes());
    state.ResumeTiming();
  }
  size_t hits = 0;
  for (int32_t i = 0; i <= b.model.PointCount(); ++i) hits += b.model.BarHits(i).size();
  state.counters["before_MB"] = before;
  state.counters["peak_MB"] = peak;
  state.counters["hits_MB"] = static_cast<double>(hits) * 20 / (1 << 20);
  if (state.range(0) != 0) {
    parallelSums = Sums(b.model);
    parallelHitBits = HitBits(b.model);
    parallelHits = hits;
  } else {
    const std::vector<double> serial = Sums(b.model);
    state.counters["identical"] =
        serial.size() == parallelSums.size() && hits == parallelHits &&
        std::memcmp(serial.data(), parallelSums.data(), serial.size() * sizeof(double)) == 0 &&
        HitBits(b.model) == parallelHitBits;
    parallelHitBits = {};
  }
  state.counters["hits_per_point"] = static_cast<double>(hits) / b.model.PointCount();
  state.SetLabel(state.range(0) ? "worker threads" : "one thread");
}
BENCHMARK(BM_BradleyCalculate51)->Arg(1)->Arg(0)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A slider move: new sums from the kept hits (after an event weight changed) and the barometer.
void BM_BradleyResumAndCombine(benchmark::State& state) {
  Bradley& b = TheModel();
  if (!b.model.Calculated && !b.model.Calculate(nullptr, {b.grid.Scan(), true}).ok()) std::abort();
  int k = 0;
  for (auto _ : state) {
    b.model.Events.ItemRef(k % 51).Weight += 0.5;
    b.model.Resum(b.grid.orbFigure);
    b.model.Combine(0, false, -1);
    ++k;
  }
}
BENCHMARK(BM_BradleyResumAndCombine)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

// The barometer alone after a term weight changed.
void BM_BradleyCombine(benchmark::State& state) {
  Bradley& b = TheModel();
  if (!b.model.Calculated && !b.model.Calculate(nullptr, {b.grid.Scan(), true}).ok()) std::abort();
  for (auto _ : state) {
    b.model.Weights.Put(0, b.model.Weights.Get(0) + 0.1);
    b.model.Combine(0, false, -1);
  }
}
BENCHMARK(BM_BradleyCombine)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

// Optimisation steps at random points of the training part against a sine target.
void BM_BradleyOptimizeSteps(benchmark::State& state) {
  Bradley& b = TheModel();
  if (!b.model.Calculated && !b.model.Calculate(nullptr, {b.grid.Scan(), true}).ok()) std::abort();
  b.model.Combine(0, false, -1);
  b.model.MarkEventsInView(1, b.model.PointCount());
  foundation::TCorvaDoubleList target;
  for (int32_t i = 0; i <= b.model.PointCount(); ++i) target.Add(std::sin(i / 700.0));
  foundation::RandomGenerator random;
  const int32_t e = b.model.PointCount() * 85 / 100;
  int64_t steps = 0;
  for (auto _ : state) {
    bradley::OptimizeStepAt(b.model, bradley::StepPoint(e, random.Unit()), target,
                            b.grid.orbFigure);
    ++steps;
  }
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BradleyOptimizeSteps)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
