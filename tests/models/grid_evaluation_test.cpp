// The model's events over the grid: the series of each event and of the formula, the formula's
// failures, the occurrences, and the tests of one event and one angle.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "astro/aspect_definitions.h"
#include "chartdata/option_arrays.h"
#include "events/logical_model.h"
#include "events/occurrence_list.h"
#include "foundation/planetary_time_source.h"
#include "foundation/rulerships.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "models/in_orb_reach.h"
#include "models_test_support.h"
#include "support/test_support.h"

namespace {

using events::EventRecord;
using foundation::ObjectSet;
using foundation::OneDay;
using models::TFindDynamic;
using models_test::BreakingProgress;
using models_test::ModelFixture;

EventRecord Conjunction(int A, int B, double Orb, uint8_t Culmination) {
  EventRecord e;
  e._T = events::KindAspects;
  e._CM = Culmination;
  e.Aspects.A0 = events::ChartTransit;
  e.Aspects.A1 = ObjectSet{A};
  e.Aspects.A2 = ObjectSet{1};  // the conjunction
  e.Aspects.A3 = events::ChartTransit;
  e.Aspects.A4 = ObjectSet{B};
  e.Aspects.A6 = Orb;
  e.Aspects.A9 = 1;
  return e;
}

EventRecord AngleDifference(int A, int B, double Angle, double Orb) {
  EventRecord e;
  e._T = events::KindAngleDifference;
  e.AngleDifference.AN1 = events::ChartTransit;
  e.AngleDifference.AN2 = ObjectSet{A};
  e.AngleDifference.AN3 = events::ChartTransit;
  e.AngleDifference.AN4 = ObjectSet{B};
  e.AngleDifference.AN5 = Angle;
  e.AngleDifference.AN6 = Orb;
  return e;
}

// A logical model of the events by slot. A null slot is left empty, as a model file whose
// section does not read leaves it.
events::TEventsList ModelOf(const std::vector<const EventRecord*>& Slots) {
  events::TEventsList list;
  for (const EventRecord* e : Slots) list.AddEvent(e ? *e : EventRecord{}, false);
  if (std::find(Slots.begin(), Slots.end(), nullptr) == Slots.end()) return list;
  const std::string path = testing_support::TestHome() + "gaps.LMD";
  EXPECT_TRUE(list.SaveToFile(path, "L1").ok());
  std::string text = testing_support::ReadFileBytes(path);
  for (size_t i = 0; i < Slots.size(); ++i)
    if (!Slots[i]) text.replace(text.find("[L" + std::to_string(i + 1) + "]"), 1, "[X");
  testing_support::WriteHomeFile("gaps.LMD", text);
  events::TEventsList read;
  std::string formula;
  EXPECT_TRUE(read.LoadFromFile(path, formula).ok());
  return read;
}

// The fixture's grid (320 daily bars and 30 ahead) with its positions, and the scan's records.
class GridEvents : public testing::Test {
 protected:
  void SetUp() override {
    f.LayGrid(30);
    m.UseWorkerThreads = false;
    ASSERT_TRUE(m.ComputePositions(false, f.Positions()));
  }
  events::ScanSettings Scan() const {
    return {aspects, orbFigure, rulerships, f.calc, f.zones, f.eventOptions};
  }
  std::vector<float> Values(int Series) const {
    const auto& v = m.Series(Series).Values;
    return {v.begin(), v.begin() + m.DynBarCount()};
  }

  ModelFixture f;
  TFindDynamic& m = *f.model;
  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;
  // L1 the exact Sun-Moon conjunctions, L2 the Sun within 10 degrees of Mercury, L3 empty, L4
  // the Moon within 60 degrees past the Sun.
  EventRecord newMoon = Conjunction(0, 1, 8, 1);
  EventRecord sunMercury = Conjunction(0, 2, 10, 0);
  EventRecord moonPastSun = AngleDifference(1, 0, 30, 30);
  std::vector<const EventRecord*> slots4 = {&newMoon, &sunMercury, nullptr, &moonPastSun};
  events::TEventsList model = ModelOf(slots4);
};

TEST_F(GridEvents, NewMoonsOfTheGridAreItsExactMoments) {
  ASSERT_TRUE(m.CalculateEvents(model, true, nullptr, "L1", Scan()).ok());
  EXPECT_TRUE(m.EventsValid);
  // The new moons of 2003 and early 2004 (UT).
  const double moons[] = {
      foundation::DateToT(2003, 2, 1, 10.8),  foundation::DateToT(2003, 3, 3, 2.6),
      foundation::DateToT(2003, 4, 1, 19.3),  foundation::DateToT(2003, 5, 1, 12.25),
      foundation::DateToT(2003, 5, 31, 4.3),  foundation::DateToT(2003, 6, 29, 18.7),
      foundation::DateToT(2003, 7, 29, 6.9),  foundation::DateToT(2003, 8, 27, 17.4),
      foundation::DateToT(2003, 9, 26, 3.15), foundation::DateToT(2003, 10, 25, 12.8),
      foundation::DateToT(2003, 11, 23, 23),  foundation::DateToT(2003, 12, 23, 9.7),
      foundation::DateToT(2004, 1, 21, 21.1), foundation::DateToT(2004, 2, 20, 9.3),
      foundation::DateToT(2004, 3, 20, 22.7), foundation::DateToT(2004, 4, 19, 13.35)};
  std::vector<double> hits;
  for (int32_t j = 1; j <= m.DynBarCount(); ++j)
    if (m.Series(0).Value(j) != 0) hits.push_back(m.BarTime(j));
  ASSERT_EQ(hits.size(), std::size(moons));
  for (size_t k = 0; k < hits.size(); ++k)
    EXPECT_LT(std::abs(hits[k] - moons[k]), 1.01 * OneDay) << k;
  // A formula of an exact event alone marks its series as one of exact moments.
  EXPECT_EQ(m.Series(models::FormulaSeries).Event._CM, 1);
  EXPECT_EQ(Values(models::FormulaSeries), Values(0));
  ASSERT_TRUE(m.CalculateEvents(model, true, nullptr, "L1+L2", Scan()).ok());
  EXPECT_EQ(m.Series(models::FormulaSeries).Event._CM, 0);
}

// The 52 series take no memory before a model is computed (at 500,000 bars each would hold
// 2 MB), then only those of the model's slots and the formula; a series reached for drawing
// holds the grid's bars, 0 where nothing was computed.
TEST_F(GridEvents, OnlyTheComputedSeriesHoldBars) {
  const TFindDynamic& held = m;
  for (int k = 0; k < models::NumEventSeries; ++k) EXPECT_EQ(held.Series(k).Values.capacity(), 0u) << k;
  ASSERT_TRUE(m.CalculateEvents(model, true, nullptr, "L1+L4", Scan()).ok());
  const size_t n = static_cast<size_t>(m.DynBarCount());
  for (int k = 0; k < models::NumEventSeries; ++k)
    EXPECT_EQ(held.Series(k).Values.capacity(), k < 4 || k == models::FormulaSeries ? n : 0u) << k;
  EXPECT_EQ(held.Series(10).Value(5), 0);
  EXPECT_EQ(m.Series(10).Values, std::vector<float>(n, 0.0f));
}

TEST_F(GridEvents, TheFormulaJoinsTheSeriesBarByBar) {
  m.Series(2).Values.assign(m.Series(2).Values.size(), 5.0f);
  ASSERT_TRUE(m.CalculateEvents(model, true, nullptr, "L2*10-L4/(L2+1)", Scan()).ok());
  const int32_t n = m.DynBarCount();
  int sunNearMercury = 0, moonPast = 0;
  for (int32_t j = 1; j <= n; ++j) {
    const double l2 = m.Series(1).Value(j), l4 = m.Series(3).Value(j);
    sunNearMercury += l2 != 0;
    moonPast += l4 != 0;
    EXPECT_FLOAT_EQ(m.Series(models::FormulaSeries).Value(j),
                    static_cast<float>(l2 * 10 - l4 / (l2 + 1)))
        << j;
    // The empty slot's series is cleared and stays 0.
    EXPECT_EQ(m.Series(2).Value(j), 0) << j;
  }
  // Mercury stays within 28 degrees of the Sun, so within 10 for a good part of the time; the
  // Moon is within 0..60 degrees past the Sun for about a sixth of each month.
  EXPECT_GT(sunNearMercury, n / 5);
  EXPECT_LT(sunNearMercury, n * 4 / 5);
  EXPECT_GT(moonPast, n / 8);
  EXPECT_LT(moonPast, n / 4);
  EXPECT_EQ(m.Series(1).Event._T, events::KindAspects);
  EXPECT_EQ(m.Series(3).Event._T, events::KindAngleDifference);
  EXPECT_EQ(m.Series(1).Minimum, 0);
  EXPECT_GT(m.Series(1).Maximum, 0);

  // The formula over a range gives the formula series' values there, leaving the series alone.
  astro::TDArray range(1, n);
  range.Fill(-3);
  ASSERT_TRUE(m.EvaluateFormulaRange(slots4, "L2*10-L4/(L2+1)", range, false, 100, 160, Scan()).ok());
  EXPECT_EQ(range.GetValue(99), -3);
  EXPECT_EQ(range.GetValue(161), -3);
  for (int32_t j = 100; j <= 160; ++j)
    EXPECT_FLOAT_EQ(static_cast<float>(range.GetValue(j)), m.Series(models::FormulaSeries).Value(j));
}

TEST_F(GridEvents, AFormulaDividingByAZeroEventGivesZeroAtThoseBarsOnly) {
  ASSERT_TRUE(m.CalculateEvents(model, true, nullptr, "1/L4", Scan()).ok());
  for (int32_t j = 1; j <= m.DynBarCount(); ++j) {
    const float l4 = m.Series(3).Value(j);
    EXPECT_FLOAT_EQ(m.Series(models::FormulaSeries).Value(j), l4 == 0 ? 0.0f : 1 / l4) << j;
  }
}

TEST_F(GridEvents, FormulaErrorsComputeNothing) {
  const EventRecord fifth = Conjunction(0, 3, 5, 0);
  const std::vector<const EventRecord*> five = {&newMoon, &sunMercury, &moonPastSun, &fifth,
                                                &fifth};
  const std::vector<const EventRecord*> four(five.begin(), five.begin() + 4);
  ASSERT_TRUE(m.CalculateEvents(ModelOf(five), true, nullptr, "L1+L5", Scan()).ok());
  struct Case {
    const char* formula;
    const char* message;
  } cases[] = {
      {"L1+L5", "Ошибка в задании формулы !\nнеопределен идентификатор \"L5\""},
      {"L1+FOO(L2)", "Ошибка в задании формулы !\nнеоределена функция \"FOO\""},
      {"(L1+L2", "Ошибка в задании формулы !\nожидается скобка \"(\" или \")\""},
      {"L1/0", "Ошибка в задании формулы !\nделение на ноль"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    m.EventsValid = true;
    const foundation::Outcome outcome = m.CalculateEvents(ModelOf(four), true, nullptr, c.formula, Scan());
    EXPECT_EQ(outcome.code(), models::EventsFormulaFailed);
    EXPECT_EQ(outcome.message(), c.message);
    EXPECT_FALSE(m.EventsValid);
    for (int s : {0, 1, 2, 3, models::FormulaSeries})
      EXPECT_EQ(Values(s), std::vector<float>(static_cast<size_t>(m.DynBarCount()), 0.0f)) << s;
    astro::TDArray out(1, m.DynBarCount());
    out.Fill(2);
    EXPECT_EQ(m.EvaluateFormulaRange(four, c.formula, out, false, 1, 10, Scan()).code(),
              models::EventsFormulaFailed);
    EXPECT_EQ(out.GetValue(5), 0);
    EXPECT_EQ(out.GetValue(11), 2);
  }
}

TEST_F(GridEvents, RefusedKindsAndEmptyModels) {
  ASSERT_TRUE(m.CalculateEvents(model, true, nullptr, "L1", Scan()).ok());
  const std::vector<float> before = Values(0);
  // A model without events changes nothing.
  EXPECT_TRUE(m.CalculateEvents(events::TEventsList{}, true, nullptr, "L1", Scan()).ok());
  EXPECT_TRUE(m.EventsValid);
  EXPECT_EQ(Values(0), before);
  // A kind the scan does not evaluate (none beyond the last) is refused before any bar is
  // scanned.
  EventRecord refused;
  refused._T = events::NumEventKinds;
  ASSERT_FALSE(events::KindIsEvaluated(refused._T));
  const foundation::Outcome outcome =
      m.CalculateEvents(ModelOf({&newMoon, &refused}), true, nullptr, "L1+L2", Scan());
  EXPECT_EQ(outcome.code(), models::EventsKindRefused);
  EXPECT_NE(outcome.message().find("cannot be evaluated"), std::string::npos);
  EXPECT_FALSE(m.EventsValid);
  EXPECT_EQ(Values(0), std::vector<float>(before.size(), 0.0f));
}

TEST_F(GridEvents, WorkerThreadsGiveTheSerialSeries) {
  ASSERT_TRUE(m.CalculateEvents(model, true, nullptr, "L1+L2*L4", Scan()).ok());
  std::vector<std::vector<float>> serial;
  for (int s : {0, 1, 3, models::FormulaSeries}) serial.push_back(Values(s));
  m.UseWorkerThreads = true;
  ASSERT_TRUE(m.CalculateEvents(model, true, nullptr, "L1+L2*L4", Scan()).ok());
  size_t k = 0;
  for (int s : {0, 1, 3, models::FormulaSeries}) {
    const std::vector<float> now = Values(s);
    EXPECT_EQ(std::memcmp(now.data(), serial[k++].data(), now.size() * sizeof(float)), 0) << s;
  }
}

// A model of 51 events of the kinds the grid spends its time on: aspects among ten planets
// (transit and natal, graded and culminating), middle points, angle differences, and two of each
// of kinds 9 to 16.
std::vector<EventRecord> FiftyOneEvents() {
  const ObjectSet planets = ObjectSet::Range(0, 9);
  std::vector<EventRecord> m;
  for (int i = 0; i < 15; ++i) {
    EventRecord e = Conjunction(0, 0, 6, i % 4 == 3);
    e.Aspects.A0 = i % 3 == 0 ? events::ChartNatal : events::ChartTransit;
    e.Aspects.A1 = e.Aspects.A4 = planets;
    e.Aspects.A2 = ObjectSet{1 + i % 5};
    m.push_back(e);
  }
  for (int i = 0; i < 10; ++i) {
    EventRecord e;
    e._T = events::KindMiddlePoints;
    auto& p = e.MiddlePoints;
    p.M0 = p.M4 = events::ChartTransit;
    p.M1 = p.M2 = planets;
    p.M3 = ObjectSet{1 + i % 5};
    p.M5 = ObjectSet{i % 10, (i + 3) % 10};
    p.M6 = 1.5;
    p.M8 = 1;
    m.push_back(e);
  }
  for (int i = 0; i < 10; ++i) {
    EventRecord e = AngleDifference(0, 0, 30.0 * i, i % 2 ? 0 : 1);
    e._CM = i % 2;
    e.AngleDifference.AN2 = e.AngleDifference.AN4 = planets;
    m.push_back(e);
  }
  for (int r = 0; r < 2; ++r) {
    EventRecord e;
    e._T = events::KindOrbit;
    e.Orbit.O1 = 1, e.Orbit.O2 = ObjectSet::Range(1, 9), e.Orbit.O3 = ObjectSet::Range(0, 5);
    e.Orbit.O4 = 2;
    m.push_back(e);
    e = {};
    e._T = events::KindPatterns;
    e.Patterns.F1 = e.Patterns.F3 = 1;
    e.Patterns.F2 = e.Patterns.F4 = planets;
    e.Patterns.F5 = ObjectSet::Range(1, 10);
    e.Patterns.F6 = 3;
    m.push_back(e);
    e = {};
    e._T = events::KindBackFront;
    e.BackFront.LR1 = e.BackFront.LR3 = 1, e.BackFront.LR2 = planets, e.BackFront.LR6 = 30;
    m.push_back(e);
    e = {};
    e._T = events::KindBetween;
    e.Between.BT1 = e.Between.BT3 = 1, e.Between.BT2 = planets;
    e.Between.BT4 = 0, e.Between.BT5 = 1, e.Between.BT6 = 90;
    m.push_back(e);
    e = {};
    e._T = events::KindTowardsFrom;
    e.TowardsFrom.CT1 = e.TowardsFrom.CT3 = 1, e.TowardsFrom.CT2 = planets;
    e.TowardsFrom.CT6 = 90;
    m.push_back(e);
    e = {};
    e._T = events::KindCalendar, e._CM = 1;
    e.Calendar.DAY1 = 1, e.Calendar.DAY3 = ObjectSet::Range(1, 31);
    m.push_back(e);
    e = {};
    e._T = events::KindVoidOfCourse;
    e.VoidOfCourse.VC0 = 1, e.VoidOfCourse.VC1 = planets;
    e.VoidOfCourse.VC2 = ObjectSet::Range(1, 5);
    m.push_back(e);
    e = {};
    e._T = events::KindPictureAspect;
    auto& p = e.PictureAspect;
    p.PT1 = 0, p.PT2 = 1, p.PT3 = 2, p.PT35 = 3;
    p.PT4 = 0, p.PT5 = 0, p.PT6 = 1, p.PT65 = 2;
    p.PT7 = ObjectSet::Range(1, 5), p.PT8 = planets;
    p.PT9 = 2, p.PT10 = 2, p.PT11 = 1;
    m.push_back(e);
  }
  return m;
}

// FNV-1a over the bits of the series' values.
uint64_t Checksum(const std::vector<std::vector<float>>& Series) {
  uint64_t h = 1469598103934665603ull;
  for (const std::vector<float>& s : Series)
    for (float v : s) {
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      for (int b = 0; b < 4; ++b) h = (h ^ ((bits >> (8 * b)) & 0xFF)) * 1099511628211ull;
    }
  return h;
}

// The series of a large model stay exactly what they were, serially and on the worker threads:
// any change to how the scan reaches its values must leave every bit of them alone.
TEST_F(GridEvents, ALargeModelKeepsItsSeriesBitForBit) {
  const std::vector<EventRecord> records = FiftyOneEvents();
  ASSERT_EQ(records.size(), 51u);
  std::vector<const EventRecord*> bySlot;
  for (const EventRecord& e : records) bySlot.push_back(&e);
  const events::TEventsList list = ModelOf(bySlot);
  for (bool threads : {false, true}) {
    SCOPED_TRACE(threads);
    m.UseWorkerThreads = threads;
    ASSERT_TRUE(m.CalculateEvents(list, true, nullptr, "L1+L16*L51", Scan()).ok());
    std::vector<std::vector<float>> series = {Values(models::FormulaSeries)};
    int nonZero = 0;
    for (int i = 0; i < 51; ++i) {
      series.push_back(Values(i));
      nonZero += std::any_of(series.back().begin(), series.back().end(),
                             [](float v) { return v != 0; });
    }
    EXPECT_GE(nonZero, 40);  // the model is not mostly silent
    EXPECT_EQ(Checksum(series), 0x537c3870c7c59958ull);
  }
}

// The events of one bar share the values they read: each event of a model whose events read
// the same objects on the same or other sides, coordinates, harmonics and samples (horary and
// plain aspects, natal objects held or moving, culminations) gives the series it gives alone.
TEST_F(GridEvents, EventsOfABarGiveTheSeriesTheyGiveAlone) {
  const ObjectSet planets = ObjectSet::Range(0, 9);
  std::vector<EventRecord> records;
  for (int v = 0; v < 8; ++v) {
    EventRecord e = Conjunction(0, 0, 3 + v % 3, v == 5);
    auto& a = e.Aspects;
    a.A1 = a.A4 = planets;
    a.A2 = ObjectSet{1, 3, 5};
    a.A0 = v % 4 == 1 ? events::ChartNatal : events::ChartTransit;
    a.A3 = v == 6 ? events::ChartNatal : events::ChartTransit;
    a.A9 = v >= 4 ? 2 : 1;
    a.A55 = v % 2 == 0;  // horary
    a.V7 = v == 7 ? 2 : 0;
    records.push_back(e);
  }
  for (int v = 0; v < 6; ++v) {
    EventRecord e = AngleDifference(0, 0, 45.0 * v, 4);
    auto& d = e.AngleDifference;
    d.AN2 = d.AN4 = planets;
    d.AN1 = v % 3 == 1 ? events::ChartNatal : events::ChartTransit;
    d.AN3 = v == 4 ? events::ChartNatal : events::ChartTransit;
    d.AN61 = v == 3;
    e._CM = v % 2;
    records.push_back(e);
  }
  for (int v = 0; v < 4; ++v) {
    EventRecord e;
    e._T = events::KindMiddlePoints;
    e._CM = v == 2;
    auto& p = e.MiddlePoints;
    p.M0 = v == 1 ? events::ChartNatal : events::ChartTransit;
    p.M4 = v == 2 ? events::ChartNatal : events::ChartTransit;
    p.M1 = p.M2 = p.M5 = planets;
    p.M3 = ObjectSet{1, 5};
    p.M6 = 2;
    p.M8 = v == 3 ? 2 : 1;
    records.push_back(e);
  }
  EventRecord patterns;
  patterns._T = events::KindPatterns;
  patterns.Patterns.F1 = patterns.Patterns.F3 = events::ChartTransit;
  patterns.Patterns.F2 = patterns.Patterns.F4 = planets;
  patterns.Patterns.F5 = ObjectSet::Range(1, 10);
  patterns.Patterns.F6 = 6;
  records.push_back(patterns);

  std::vector<const EventRecord*> bySlot;
  for (const EventRecord& e : records) bySlot.push_back(&e);
  m.UseWorkerThreads = true;
  ASSERT_TRUE(m.CalculateEvents(ModelOf(bySlot), false, nullptr, "L1", Scan()).ok());
  std::vector<std::vector<float>> together;
  for (size_t i = 0; i < records.size(); ++i) together.push_back(Values(static_cast<int>(i)));
  int nonZero = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(m.CalculateEvents(ModelOf({&records[i]}), false, nullptr, "L1", Scan()).ok());
    EXPECT_EQ(Values(0), together[i]);
    nonZero += std::any_of(together[i].begin(), together[i].end(), [](float v) { return v != 0; });
  }
  EXPECT_GE(nonZero, 15);  // the events hold at some bars
}

TEST_F(GridEvents, BreakLeavesTheEventsInvalid) {
  m.UseWorkerThreads = true;
  BreakingProgress progress;
  const foundation::Outcome outcome = m.CalculateEvents(model, true, nullptr, "L1+L2", Scan());
  EXPECT_EQ(outcome.code(), models::EventsStopped);
  EXPECT_TRUE(outcome.message().empty());
  EXPECT_FALSE(m.EventsValid);
  EXPECT_TRUE(progress.canBreak);
  EXPECT_TRUE(progress.hidden);
  ASSERT_EQ(progress.percents.size(), 1u);
  EXPECT_LT(progress.percents[0], 100);
}

// Planetary time that loads on its first use, as the program's tables do (the load may show a
// window and build the file): a call while it still loads is one that should not have come.
class LoadingPlanetaryTimes final : public foundation::PlanetaryTimeSource {
 public:
  double PairTime(int32_t, int32_t, int32_t, double T) override {
    if (!started_.exchange(true)) {
      first_ = std::this_thread::get_id();
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      loaded_ = true;
    } else if (!loaded_) {
      early_ = true;
    }
    return std::fmod(T * 36525 * 3, 360);
  }
  std::thread::id first_;
  std::atomic<bool> started_{false}, loaded_{false}, early_{false};
};

// The grid's walks on the worker threads meet the planetary-time tables loaded: the first use
// comes on the calling thread, before the bars are handed out.
TEST_F(GridEvents, PlanetaryTimeLoadsOnTheCallingThreadFirst) {
  EventRecord wave;
  wave._T = events::KindExperimental;
  wave.Experimental.METR3 = 1;  // the Sun and the Moon
  wave.Experimental.METR4 = 1;
  // Enough events for the walks to go to the worker threads.
  const std::vector<const EventRecord*> waves(16, &wave);
  const events::TEventsList list = ModelOf(waves);
  m.UseWorkerThreads = true;
  const std::function<foundation::Outcome(const events::ScanSettings&)> walks[] = {
      [&](const events::ScanSettings& s) {
        return m.CalculateEvents(list, true, nullptr, "L1", s);
      },
      [&](const events::ScanSettings& s) {
        astro::TDArray out(1, m.DynBarCount());
        return m.EvaluateFormulaRange(waves, "L1", out, false, 1, m.DynBarCount(), s);
      }};
  for (const auto& walk : walks) {
    LoadingPlanetaryTimes times;
    events::ScanSettings settings = Scan();
    settings.PlanetaryTimes = &times;
    ASSERT_TRUE(walk(settings).ok());
    EXPECT_EQ(times.first_, std::this_thread::get_id());
    EXPECT_FALSE(times.early_);
  }
  EXPECT_NE(Values(0), std::vector<float>(Values(0).size(), 0.0f)) << "the wave has its values";
}

TEST_F(GridEvents, OccurrencesOverTheGridAndItsRanges) {
  events::TSingleEventsList all, range, model1;
  ASSERT_TRUE(m.FindEventOccurrences(newMoon, all, nullptr, true, false, Scan()).ok());
  EXPECT_EQ(all.Count(), 16);
  // A range beyond the grid is held within it, in either order.
  ASSERT_TRUE(m.FindEventOccurrencesInRange(newMoon, range, true, m.DynBarCount() + 50, 0, true,
                                            Scan())
                  .ok());
  EXPECT_EQ(range.Count(), all.Count());
  ASSERT_TRUE(m.FindEventOccurrencesInRange(newMoon, range, true, 1, 60, false, Scan()).ok());
  EXPECT_EQ(range.Count(), 2);  // February 1 and March 3
  m.FindEventsInRange(model, -5, 60, model1, Scan());
  EXPECT_GT(model1.Count(), range.Count());
  // The event at one bar: the bars of the new moon series.
  ASSERT_TRUE(m.CalculateEvents(model, false, nullptr, "L1", Scan()).ok());
  for (int32_t j = 1; j <= 60; ++j)
    EXPECT_EQ(m.EventHappensAt(j, newMoon, nullptr, Scan()), m.Series(0).Value(j) != 0) << j;
  // A static cycle of sub-kind 0 holds at every bar without a scan.
  EventRecord cycle;
  cycle._T = events::KindStaticCycle;
  EXPECT_TRUE(m.EventHappensAt(7, cycle, nullptr, Scan()));
}

TEST_F(GridEvents, AnglesCrossedWithinTheGrid) {
  // 2003-01-02 .. 2004-04-23: Saturn (slot 6) moves between about 82 and 111 degrees, entering
  // Cancer (90) in June 2003; the Sun-Moon angle passes 0 at every new moon.
  struct Case {
    uint8_t a, b, coordinate;
    double v1, v2;
    bool want;
  } cases[] = {
      {6, 6, 0, 90, 90, true},   {6, 6, 0, 200, 300, false}, {6, 6, 0, 300, 95, true},
      {0, 1, 0, 0, 0, true},     {6, 6, 1, 90, 90, false},   {6, 6, 2, 200, 200, false},
      {0, 0, 2, 200, 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.a) << "/" << int(c.b) << " " << c.v1);
    EXPECT_EQ(m.AngleCrossedInGrid(c.a, c.b, c.coordinate, c.v1, c.v2), c.want);
  }
  // A grid on which the Sun stands still at 10 degrees but for one bar at 20: the pairs
  // (0, 1) and (N, N + 1) are the first and the last that are compared.
  const int32_t n = m.DynBarCount();
  for (int32_t moved : {0, n + 1}) {
    SCOPED_TRACE(moved);
    for (int32_t i = 0; i <= n + 2; ++i)
      m.Bar(i).Position.GeoLon[0] = foundation::DoubleToReal48(i == moved ? 20.0 : 10.0);
    EXPECT_TRUE(m.AngleCrossedInGrid(0, 0, 0, 15, 15));
    EXPECT_TRUE(m.AngleCrossedInGrid(0, 0, 0, 300, 20));
    EXPECT_FALSE(m.AngleCrossedInGrid(0, 0, 0, 9.5, 20.5));
  }
}

// In orb, an aspect holds only where it stands within its search orb (at least 5 degrees) at a
// bar and at the bar before; on daily bars the Moon moves 11 to 15 degrees against the Sun, so
// their conjunction within 4 degrees never holds. Each event said to be shut out indeed has no
// value anywhere on the grid; the others are not named.
TEST_F(GridEvents, AspectsThatNeverHoldInOrbOnTheGridAreNamed) {
  auto aspect = [](int A, int B, int Aspect, double Orb, uint8_t NatalB = 0) {
    EventRecord e = Conjunction(A, B, Orb, 0);
    e.Aspects.A2 = ObjectSet{Aspect};
    if (NatalB) e.Aspects.A3 = events::ChartNatal;
    return e;
  };
  struct Case {
    const char* what;
    EventRecord event;
    bool never;
  } cases[] = {
      {"the Sun and the Moon within 4 degrees", aspect(0, 1, 1, 4), true},
      {"their square within 3 degrees", aspect(1, 0, 3, 3), true},
      {"the Moon on the natal Sun within 4 degrees", aspect(1, 0, 1, 4, 1), true},
      {"their conjunction within 8 degrees", aspect(0, 1, 1, 8), false},
      {"their conjunction found as a culmination", Conjunction(0, 1, 4, 1), false},
      {"the Sun and Mercury within 4 degrees", aspect(0, 2, 1, 4), false},
      {"the Moon's antiscion (its point does not follow the angle)", aspect(0, 1, 19, 4), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(models::NeverHoldsInOrb(m, c.event, aspects), c.never);
    if (!c.never) continue;
    const events::TEventsList alone = ModelOf({&c.event});
    ASSERT_TRUE(m.CalculateEvents(alone, false, nullptr, "L1", Scan()).ok());
    const std::vector<float> v = Values(0);
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](float x) { return x == 0; }));
  }

  const EventRecord sunMoon = aspect(0, 1, 1, 4), square = aspect(1, 0, 3, 3);
  EXPECT_EQ(models::NeverInOrbMessage(m, ModelOf({&sunMoon, &sunMercury, nullptr, &square}), aspects),
            "L1, L4 never hold in orb on this grid: their pairs move more than twice the search "
            "orb from bar to bar. Find the culminations of the aspects instead, or use a finer "
            "grid.");
  EXPECT_EQ(models::NeverInOrbMessage(m, ModelOf({&sunMercury, &square}), aspects).substr(0, 16),
            "L2 never holds i");
  EXPECT_EQ(models::NeverInOrbMessage(m, model, aspects), "");
  EXPECT_FALSE(models::NeverInOrbNotice(m, sunMoon, aspects).empty());
  EXPECT_TRUE(models::NeverInOrbNotice(m, sunMercury, aspects).empty());

  // A grid without positions says nothing.
  m.PositionsValid = false;
  EXPECT_FALSE(models::NeverHoldsInOrb(m, sunMoon, aspects));
}

}  // namespace
