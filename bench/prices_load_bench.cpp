// Loading a daily price text file of 500,000 lines (DD.MM.YYYY Open High Low Close Volume)
// into the series, bar statistics included, side by side with the floor of reading the same
// file and converting its numbers with std::from_chars; the line parse alone beside the floor
// of converting the numbers of the lines held in memory; the statistics alone. The counters
// show the peak resident memory of each load, what the loaded series keeps, and the multiples
// of the floors.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/time_scale.h"
#include "prices/price_bar.h"
#include "prices/price_import.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace {

// The records of every series of the benchmark, at their defaults.
prices::PriceRecords& Records() {
  static prices::PriceRecords records;
  return records;
}

constexpr int kLines = 500000;
constexpr prices::ColumnMap kMap = {1, 2, 3, 4, 5, 0, 0};

// A value of /proc/self/status in MB: VmRSS (resident now) or VmHWM (the peak).
double StatusMB(const char* Key) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == Key) {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}
double ResidentMB() { return StatusMB("VmRSS:"); }
double PeakMB() { return StatusMB("VmHWM:"); }
// The peak starts again from the resident memory of now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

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

// The lines of the file, held in memory for the parse benchmarks.
const std::vector<std::string>& DailyLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> v;
    std::ifstream in(DailyFile(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      v.push_back(line);
    }
    return v;
  }();
  return lines;
}

int Load(prices::TTime_Set& s) {
  std::string bad;
  int32_t lines = 0;
  return s.LoadText(DailyFile(), 8, 0, 0, kMap, bad, 150, lines, nullptr, nullptr, false, false,
                    0, false, false, false)
      .code();
}

// The three date numbers and the five values of a line read with from_chars, nothing else.
double FromCharsLine(const char* p, const char* end) {
  double sum = 0;
  int day = 0, month = 0, year = 0;
  p = std::from_chars(p, end, day).ptr + 1;
  p = std::from_chars(p, end, month).ptr + 1;
  p = std::from_chars(p, end, year).ptr;
  for (int k = 0; k < 5; ++k) {
    while (p < end && *p == ' ') ++p;
    double x = 0;
    p = std::from_chars(p, end, x).ptr;
    sum += x;
  }
  return sum + day + month + year;
}

// The floor of the parse: the numbers of the lines held in memory.
double FromCharsPass(const std::vector<std::string>& Lines) {
  double sum = 0;
  for (const std::string& line : Lines) sum += FromCharsLine(line.data(), line.data() + line.size());
  return sum;
}

// The floor of a load: the file read in blocks, its lines found, and the numbers of each
// converted as FromCharsLine converts them.
double FileFromCharsPass() {
  std::FILE* f = std::fopen(DailyFile().c_str(), "rb");
  if (!f) return 0;
  std::vector<char> block(1 << 16);
  std::string carried;
  double sum = 0;
  const auto line = [&sum](const char* p, const char* end) { sum += FromCharsLine(p, end); };
  for (size_t n; (n = std::fread(block.data(), 1, block.size(), f)) > 0;) {
    const char* p = block.data();
    const char* end = p + n;
    while (p < end) {
      const char* newline = static_cast<const char*>(std::memchr(p, '\n', end - p));
      if (!newline) {
        carried.append(p, end);
        break;
      }
      if (carried.empty()) {
        line(p, newline);
      } else {
        carried.append(p, newline);
        line(carried.data(), carried.data() + carried.size());
        carried.clear();
      }
      p = newline + 1;
    }
  }
  std::fclose(f);
  return sum;
}

// The bar build of every line: date, moment, numbers; in one work space for all the lines, as
// a load builds them.
double ParsePass(const std::vector<std::string>& Lines) {
  double sum = 0;
  prices::PriceRecords& state = Records();
  foundation::ObjectSet visible;
  const prices::BarSource source{state.settings, state.zones, visible};
  prices::PriceLineBuffers buffers;
  prices::TSingle_Time_Set bar;
  for (const std::string& line : Lines)
    if (bar.FromTextLine(line, 8, 0, 0, kMap, 0, false, source, buffers))
      sum += bar.Close() + bar.Time;
  return sum;
}

// Seconds of one pass.
template <class Pass>
double Seconds(Pass pass) {
  const auto t0 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(pass(DailyLines()));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The parse's multiple of the floor: the fastest of several passes of each, taken in turns so
// that both see the same machine.
double MultipleOfFloor() {
  double parse = 1e9, floor = 1e9;
  for (int k = 0; k < 9; ++k) {
    floor = std::min(floor, Seconds(FromCharsPass));
    parse = std::min(parse, Seconds(ParsePass));
  }
  return parse / floor;
}

// Seconds of one load with its statistics, into a series of its own.
double LoadSeconds() {
  const auto t0 = std::chrono::steady_clock::now();
  prices::TTime_Set s(foundation::OneDay, Records().Environment());
  if (Load(s) != prices::LoadOk) return 1e9;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The load beside its floor: the fastest of several of each, taken in turns.
void BM_LoadBesideFileFloor(benchmark::State& state) {
  DailyFile();
  double load = 1e9, floor = 1e9;
  for (auto _ : state) {
    load = 1e9, floor = 1e9;
    for (int k = 0; k < 7; ++k) {
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(FileFromCharsPass());
      floor = std::min(
          floor, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      load = std::min(load, LoadSeconds());
    }
  }
  state.counters["load_ms"] = load * 1000;
  state.counters["floor_ms"] = floor * 1000;
  state.counters["x_floor"] = load / floor;
}
BENCHMARK(BM_LoadBesideFileFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadDailyTextWithStatistics(benchmark::State& state) {
  DailyFile();
  double before = 0, after = 0, peak = 0;
  int32_t bars = 0;
  for (auto _ : state) {
    state.PauseTiming();
    before = ResidentMB();
    ResetPeak();
    {
      state.ResumeTiming();
      prices::TTime_Set s(foundation::OneDay, Records().Environment());
      if (Load(s) != prices::LoadOk) state.SkipWithError("load failed");
      state.PauseTiming();
      bars = s.Count();
      after = ResidentMB();
      peak = std::max(peak, PeakMB());
    }
    state.ResumeTiming();
  }
  state.counters["bars"] = bars;
  state.counters["before_MB"] = before;
  state.counters["peak_MB"] = peak;
  state.counters["series_MB"] = after - before;
}
BENCHMARK(BM_LoadDailyTextWithStatistics)->Unit(benchmark::kMillisecond)->Iterations(3);

// A second load over a loaded series: the new one is read apart, so both exist for a moment.
void BM_ReloadDailyText(benchmark::State& state) {
  prices::TTime_Set s(foundation::OneDay, Records().Environment());
  if (Load(s) != prices::LoadOk) state.SkipWithError("load failed");
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPeak();
    state.ResumeTiming();
    if (Load(s) != prices::LoadOk) state.SkipWithError("load failed");
    state.PauseTiming();
    peak = std::max(peak, PeakMB());
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peak;
  state.counters["rss_MB"] = ResidentMB();
}
BENCHMARK(BM_ReloadDailyText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ComputeBarStatistics(benchmark::State& state) {
  prices::TTime_Set s(foundation::OneDay, Records().Environment());
  if (Load(s) != prices::LoadOk) state.SkipWithError("load failed");
  for (auto _ : state) s.ComputeBarStatistics();
  state.counters["bars"] = s.Count();
}
BENCHMARK(BM_ComputeBarStatistics)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FromCharsFloor(benchmark::State& state) {
  DailyLines();
  for (auto _ : state) benchmark::DoNotOptimize(FromCharsPass(DailyLines()));
  state.counters["lines"] = static_cast<double>(DailyLines().size());
}
BENCHMARK(BM_FromCharsFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ParseLines(benchmark::State& state) {
  DailyLines();
  for (auto _ : state) benchmark::DoNotOptimize(ParsePass(DailyLines()));
  state.counters["x_floor"] = MultipleOfFloor();
}
BENCHMARK(BM_ParseLines)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
