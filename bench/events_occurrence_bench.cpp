// Cost of the per-kind walks over occurrences and events: comparison, hash and expansion of 512
// occurrences of thirteen kinds, as a list that keeps occurrences unique and its text lines ask
// for them. Times are per pass over the 512.

#include <benchmark/benchmark.h>

#include <vector>

#include "events/event_occurrence.h"
#include "events/event_record.h"

namespace {

using events::EventOccurrence;
using events::EventRecord;

constexpr int kOccurrences = 512;

std::vector<EventOccurrence> Occurrences() {
  const uint8_t kinds[] = {0, 2, 3, 4, 8, 14, 16, 21, 23, 26, 30, 34, 41};
  std::vector<EventOccurrence> list;
  for (int i = 0; i < kOccurrences; ++i) {
    EventOccurrence o;
    o.Kind = kinds[i % 13];
    o.Hit = 1;
    o.Params[1] = static_cast<uint8_t>(i / 13 % 7);
    o.Params[3] = static_cast<uint8_t>(i / 91 % 5);
    list.push_back(o);
  }
  return list;
}

// Each occurrence against an equal copy and against another one.
void BM_SameOccurrence(benchmark::State& state) {
  const auto a = Occurrences(), b = a;
  for (auto _ : state) {
    int same = 0;
    for (size_t i = 0; i < a.size(); ++i)
      same += events::SameOccurrence(a[i], b[i]) +
              events::SameOccurrence(a[i], b[i * 7 % a.size()]);
    benchmark::DoNotOptimize(same);
  }
}
BENCHMARK(BM_SameOccurrence);

void BM_OccurrenceHash(benchmark::State& state) {
  const auto a = Occurrences();
  for (auto _ : state) {
    size_t sum = 0;
    for (const EventOccurrence& o : a) sum += events::OccurrenceHash(o);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_OccurrenceHash);

void BM_CompactToEvent(benchmark::State& state) {
  const auto a = Occurrences();
  EventRecord e;
  for (auto _ : state)
    for (const EventOccurrence& o : a) {
      events::CompactToEvent(o, e);
      benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_CompactToEvent);

void BM_SameEvent(benchmark::State& state) {
  const auto o = Occurrences();
  std::vector<EventRecord> a(o.size()), b(o.size());
  for (size_t i = 0; i < o.size(); ++i) {
    events::CompactToEvent(o[i], a[i]);
    events::CompactToEvent(o[i * 7 % o.size()], b[i]);
  }
  for (auto _ : state) {
    int same = 0;
    for (size_t i = 0; i < a.size(); ++i)
      same += events::SameEvent(a[i], a[i]) + events::SameEvent(a[i], b[i]);
    benchmark::DoNotOptimize(same);
  }
}
BENCHMARK(BM_SameEvent);

}  // namespace
