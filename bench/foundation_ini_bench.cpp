// The settings layer on a file of 5,000 sections (an events file of that size): loading it,
// looking keys up, and writing it back.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "foundation/spec_ini_file.h"

namespace {

constexpr int kSections = 5000;

struct BigFile {
  QTemporaryDir dir;
  std::string path;

  BigFile() : path(dir.path().toStdString() + "/Events.hyp") {
    foundation::TSpecIniFile ini(path);
    for (int i = 0; i < kSections; ++i) {
      const std::string section = "Event" + std::to_string(i);
      ini.WriteInteger(section, "Kind", i % 42);
      ini.WriteString(section, "Comment", "Соединение Солнца и Луны");
      ini.WriteReal(section, "WEIGHT", i / 7.0);
      ini.WriteReal(section, "Orb_Prop", 1.25);
      ini.WriteSet(section, "Objects", {0, 1, 2, 5, 9});
      ini.WriteReals(section, "Params", std::array<double, 6>{1.5, 0, 2.25, i * 0.1, 90, 180});
      ini.WriteInts(section, "Flags", std::array<int32_t, 8>{1, 0, 0, 1, 3, 5, 7, i});
      ini.WriteString(section, "Text", "L1 and L2\x01" "180\x01" "2");
    }
  }
};

BigFile& File() {
  static BigFile file;
  return file;
}

void BM_IniLoad(benchmark::State& state) {
  const std::string& path = File().path;
  for (auto _ : state) {
    foundation::TSpecIniFile ini(path);
    benchmark::DoNotOptimize(ini.SectionExists("Event0"));
  }
}
BENCHMARK(BM_IniLoad)->Unit(benchmark::kMillisecond);

void BM_IniLookup(benchmark::State& state) {
  const foundation::TSpecIniFile ini(File().path);
  int i = 0;
  for (auto _ : state) {
    const std::string section = "EVENT" + std::to_string(i);
    double x;
    benchmark::DoNotOptimize(ini.ReadInteger(section, "kind", 0));
    benchmark::DoNotOptimize(ini.ReadReal(section, "weight", x, 0));
    i = (i + 7919) % kSections;
  }
}
BENCHMARK(BM_IniLookup);

void BM_IniSave(benchmark::State& state) {
  foundation::TSpecIniFile ini(File().path);
  for (auto _ : state) {
    ini.WriteInteger("Event0", "Kind", static_cast<int>(state.iterations() % 2));
    benchmark::DoNotOptimize(ini.UpdateFile());
  }
}
BENCHMARK(BM_IniSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
