// Zone lookups as a price import makes them: one for every line of a 30,000-line history in a
// zone history of 30,000 changes (a change a day), written in time order and in reverse order.
// The time column is one pass over all lines.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "astro/time_zones.h"

namespace {

constexpr int kChanges = 30000;
constexpr int kLines = 30000;

astro::T_TZ DailyHistory(bool Reversed) {
  const std::string name = "quarvel_bench_" + std::to_string(getpid()) + ".TZ";
  const std::string file = (std::filesystem::temp_directory_path() / name).string();
  {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < kChanges; ++i) {
      const int k = Reversed ? kChanges - 1 - i : i;
      out << (k % 2 ? 5 : 4) << ",1," << 1 + k << ",1950,2\n";
    }
  }
  astro::T_TZ tz;
  const foundation::Outcome loaded = tz.LoadFromFile(file);
  std::filesystem::remove(file);
  if (!loaded) std::abort();  // a benchmark of an empty history measures nothing
  return tz;
}

void BM_ZoneAtDateForEveryLine(benchmark::State& state) {
  const astro::T_TZ tz = DailyHistory(state.range(0) != 0);
  for (auto _ : state) {
    double sum = 0;
    for (int line = 0; line < kLines; ++line)
      sum += tz.ZoneAtDate(1950, 1, 1 + line * kChanges / kLines, 10, -5);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ZoneAtDateForEveryLine)->ArgName("reversed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
