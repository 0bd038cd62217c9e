// Writing and reading 10,000 event sections: a large events file or knowledge base.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "events/event_section.h"
#include "foundation/glyphs.h"

namespace {

constexpr int kSections = 10000;

std::vector<events::EventRecord> Events() {
  const foundation::GlyphSettings glyphs;
  std::vector<events::EventRecord> list;
  for (int i = 0; i < kSections; ++i) {
    // Going round the kinds spreads the sections evenly over them, and VVal1 = i keeps records of
    // the same kind different.
    events::EventRecord e = events::DefaultEventRecord(i % events::NumEventKinds, glyphs);
    e.VVal1 = i;
    list.push_back(e);
  }
  return list;
}

std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// The list needs at least kSections entries. The section names, Event0 to Event9999, must match
// those that ReadAll builds.
void WriteAll(foundation::TSpecIniFile& ini, const std::vector<events::EventRecord>& list) {
  for (int i = 0; i < kSections; ++i)
    events::WriteEventSection(list[i], ini, "Event" + std::to_string(i), 1.0, "event", 1e10, 1e10);
}

// Adds up the results of the reads. The one record e is reused for all the sections.
int ReadAll(const foundation::TSpecIniFile& ini) {
  int read = 0;
  events::EventRecord e;
  double weight, orbProp, orbShift;
  std::string header;
  for (int i = 0; i < kSections; ++i)
    read += events::ReadEventSection(e, weight, ini, "Event" + std::to_string(i), header, orbProp,
                                     orbShift, 0);
  return read;
}

// Both directions on a file held in memory.
void BM_EventSectionsInMemory(benchmark::State& state) {
  const auto list = Events();
  const std::string file = TempFile("quarvel_events_bench_memory.ini");
  for (auto _ : state) {
    // Removes what an earlier pass or run may have left, so that the ini object starts without old
    // sections. A missing file does no harm here.
    std::remove(file.c_str());
    foundation::TSpecIniFile ini(file);
    WriteAll(ini, list);
    // Reads from the same object that was just written, without a call to UpdateFile in between.
    benchmark::DoNotOptimize(ReadAll(ini));
  }
  std::remove(file.c_str());
  // A section written and read back counts as one item.
  state.SetItemsProcessed(state.iterations() * kSections);
}
BENCHMARK(BM_EventSectionsInMemory)->Unit(benchmark::kMillisecond);

// Written, saved, loaded again and read, as a model file makes the trip.
void BM_EventSectionsThroughAFile(benchmark::State& state) {
  const auto list = Events();
  const std::string file = TempFile("quarvel_events_bench_file.ini");
  for (auto _ : state) {
    std::remove(file.c_str());
    {
      // The inner block ends the writing object's life before the second one opens the same path,
      // so the sections reach the reader through the file alone.
      foundation::TSpecIniFile ini(file);
      WriteAll(ini, list);
      benchmark::DoNotOptimize(ini.UpdateFile());
    }
    foundation::TSpecIniFile ini(file);
    benchmark::DoNotOptimize(ReadAll(ini));
  }
  std::remove(file.c_str());
  state.SetItemsProcessed(state.iterations() * kSections);
}
BENCHMARK(BM_EventSectionsThroughAFile)->Unit(benchmark::kMillisecond);

}  // namespace
