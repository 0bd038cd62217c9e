// Building the planetary-time tables (Metrics_qv.dat: 85 tables of 100,000 days, 200,000
// charts) into a temporary program folder, on one core and on every core. The tables are the
// same either way; the benchmark shows what the extra cores buy.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <filesystem>
#include <thread>

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/planetary_time.h"
#include "foundation/date_options.h"
#include "foundation/point_formula.h"

namespace {

void BM_PlanetaryTimeBuild(benchmark::State& state) {
  QTemporaryDir home;
  qputenv("QUARVEL_HOME", home.path().toUtf8());
  const int threads = static_cast<int>(state.range(0));
  const astro::CalcOptionsRecord calc;
  const foundation::PlanetaryPictureRecord picture;
  const foundation::DateOptions dates;
  bool ok = true;
  for (auto _ : state) {
    astro::TPlanetary_T tables(astro::PlanetaryTimeFile());
    ok = tables.Build({calc, picture}, dates, {}, threads).ok() && ok;
  }
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(astro::PlanetaryTimeFile(), ec);
  state.counters["threads"] = threads > 0 ? threads : std::thread::hardware_concurrency();
  state.counters["file_bytes"] = ec ? 0.0 : static_cast<double>(bytes);
  if (!ok) state.SkipWithError("the build failed");
}

BENCHMARK(BM_PlanetaryTimeBuild)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
