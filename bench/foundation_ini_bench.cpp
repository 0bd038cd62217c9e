// The settings layer on a file of 5,000 sections (an events file of that size): loading it,
// looking keys up, and writing it back; adding keys before a long tail of comment lines,
// deleting keys one by one; opening every section of a large sectioned file.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "foundation/multi_file.h"
#include "foundation/scramble.h"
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
    if (!ini.UpdateFile()) std::abort();  // the benchmarks below would read an empty file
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

void WriteBytes(const std::string& path, const std::string& bytes) {
  QFile file(QString::fromStdString(path));
  if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Runs change on a file holding text, timing only the change (the file is laid anew and the
// changed object written back outside the timing).
template <class Change>
void TimeChange(benchmark::State& state, const std::string& text, Change change) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/changed.ini";
  for (auto _ : state) {
    state.PauseTiming();
    WriteBytes(path, text);
    auto ini = std::make_unique<foundation::TSpecIniFile>(path);
    state.ResumeTiming();
    change(*ini);
    state.PauseTiming();
    benchmark::DoNotOptimize(ini->UpdateFile());
    ini.reset();
    state.ResumeTiming();
  }
}

// New keys written into a section that ends with 100,000 comment lines: each new key goes
// after the section's last key, so before the whole tail.
void BM_IniInsertBeforeComments(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  std::string text = "[S]\r\nFirst=1\r\n";
  for (int i = 0; i < 100000; ++i) text += "; comment line " + std::to_string(i) + "\r\n";
  TimeChange(state, text, [keys](foundation::TSpecIniFile& ini) {
    for (int i = 0; i < keys; ++i) ini.WriteInteger("S", "Key" + std::to_string(i), i);
  });
}
BENCHMARK(BM_IniInsertBeforeComments)->Arg(5000)->Unit(benchmark::kMillisecond);

// The keys of one section deleted one by one, first to last.
void BM_IniDeleteKeys(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  std::string text = "[S]\r\n";
  for (int i = 0; i < keys; ++i) text += "Key" + std::to_string(i) + "=value\r\n";
  TimeChange(state, text, [keys](foundation::TSpecIniFile& ini) {
    for (int i = 0; i < keys; ++i) ini.DeleteKey("S", "Key" + std::to_string(i));
  });
}
BENCHMARK(BM_IniDeleteKeys)->Arg(3000)->Unit(benchmark::kMillisecond);

// A sectioned file of 3,000 sections of 5 lines: every section opened and read, in index order.
void BM_MultiFileOpenEverySection(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/towns.nd";
  {
    constexpr int kLines = 5;
    std::string bytes;
    const auto add = [&bytes](const std::string& line) {
      bytes += foundation::ScrambleText(line) + "\r\n";
    };
    const int first = sections + 1;
    for (int i = 0; i < sections; ++i)
      add("Town" + std::to_string(i) + "@" + std::to_string(first + i * kLines) + "@" +
          std::to_string(first + (i + 1) * kLines));
    add("[$]");
    for (int i = 0; i < sections; ++i)
      for (int k = 0; k < kLines; ++k)
        add("Street " + std::to_string(k) + " of " + std::to_string(i));
    WriteBytes(path, bytes);
  }
  foundation::TMultiFile f;
  if (!f.Open(path)) state.SkipWithError("cannot open the sectioned file");
  std::string line;
  for (auto _ : state) {
    for (int i = 0; i < f.SectionCount(); ++i) {
      if (!f.OpenSection(f.SectionName(i))) state.SkipWithError("a section did not open");
      while (!f.SectionEnd() && f.ReadLine(line)) benchmark::DoNotOptimize(line);
    }
  }
}
BENCHMARK(BM_MultiFileOpenEverySection)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
