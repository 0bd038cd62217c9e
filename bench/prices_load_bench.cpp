// Loading a daily price text file of 500,000 lines (DD.MM.YYYY Open High Low Close Volume)
// into the series, bar statistics included, and the statistics alone; the counters show the
// resident memory of the process after the load and what the loaded series added to it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/time_scale.h"
#include "prices/price_import.h"
#include "prices/price_series.h"

namespace {

constexpr int kLines = 500000;

// Resident memory of this process in MB (VmRSS).
double ResidentMB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// The file, written once per run: consecutive days from the year 700 on.
const std::string& DailyFile() {
  static const std::string path = [] {
    const std::string p =
        (std::filesystem::temp_directory_path() / "quarvel_prices_bench_daily.txt").string();
    std::FILE* f = std::fopen(p.c_str(), "wb");
    const double t0 = foundation::DateToT(700, 1, 1, 12);
    for (int k = 0; k < kLines; ++k) {
      int32_t y = 0, m = 0, d = 0;
      double h = 0, packed = 0;
      foundation::TToDate(t0 + k * foundation::OneDay, y, m, d, h, packed);
      const double c = 100 + 20 * std::sin(k * 0.01) + 0.001 * k;
      std::fprintf(f, "%02d.%02d.%04d %.2f %.2f %.2f %.2f %d\r\n", d, m, y, c - 0.5, c + 1.25,
                   c - 1.5, c, 1000 + k % 977);
    }
    std::fclose(f);
    return p;
  }();
  return path;
}

int Load(prices::TTime_Set& s) {
  std::string bad;
  int32_t lines = 0;
  return s.LoadText(DailyFile(), 8, 0, 0, {1, 2, 3, 4, 5, 0, 0}, bad, 150, lines, nullptr,
                    nullptr, false, false, 0, false, false, false)
      .code();
}

void BM_LoadDailyTextWithStatistics(benchmark::State& state) {
  DailyFile();
  double before = 0, after = 0;
  int32_t bars = 0;
  for (auto _ : state) {
    state.PauseTiming();
    before = ResidentMB();
    {
      state.ResumeTiming();
      prices::TTime_Set s(foundation::OneDay);
      if (Load(s) != prices::LoadOk) state.SkipWithError("load failed");
      state.PauseTiming();
      bars = s.Count();
      after = ResidentMB();
    }
    state.ResumeTiming();
  }
  state.counters["bars"] = bars;
  state.counters["rss_MB"] = after;
  state.counters["series_MB"] = after - before;
}
BENCHMARK(BM_LoadDailyTextWithStatistics)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first load of the process, measured alone: the resident memory it leaves behind.
void BM_FirstLoadResidentMemory(benchmark::State& state) {
  static prices::TTime_Set* kept = nullptr;
  DailyFile();
  const double before = ResidentMB();
  for (auto _ : state) {
    kept = new prices::TTime_Set(foundation::OneDay);
    if (Load(*kept) != prices::LoadOk) state.SkipWithError("load failed");
  }
  state.counters["rss_MB"] = ResidentMB();
  state.counters["series_MB"] = ResidentMB() - before;
  delete kept;
}

void BM_ComputeBarStatistics(benchmark::State& state) {
  prices::TTime_Set s(foundation::OneDay);
  if (Load(s) != prices::LoadOk) state.SkipWithError("load failed");
  for (auto _ : state) s.ComputeBarStatistics();
  state.counters["bars"] = s.Count();
  state.counters["rss_MB"] = ResidentMB();
}
BENCHMARK(BM_ComputeBarStatistics)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK(BM_FirstLoadResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
