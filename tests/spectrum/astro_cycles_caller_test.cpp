// The search of astronomical cycles for the spectrum analyzer: against the analyzer's own target
// on the model's grid bars, no term shorter than the analyzer's cycle, and what the analyzer keeps
// of the found terms and events.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/glyphs.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "prices/work_column.h"
#include "spectrum/astro_cycles.h"
#include "spectrum/periodogram.h"
#include "spectrum_test_support.h"

namespace {

using namespace spectrum;
using spectrum_test::HistoryFixture;

// A price without a cycle, and a target on the grid bars that follows the Moon's phase.
struct LunarGridTarget {
  LunarGridTarget()
      : f(2500, [](double t) { return 100 + std::fmod(t * 7.31, 1.0); }, false, spectrum_test::RegularSky) {
    const models::TFindDynamic& m = *f.model;
    target = prices::TTempArray(m.DynBarCount() + 1);
    const double first = f.prices.Bar(1).Time;
    for (int32_t b = 1; b <= m.DynBarCount(); ++b) {
      const double days = (m.BarTime(b) - first) / DayInCenturies;
      target[b] = std::cos((spectrum_test::MoonSunAngle(days) - 70) * std::numbers::pi / 180);
    }
    targets.ComputeAuto(f.prices);
  }
  AstroCycleResult Search(double MinPeriodDays, int32_t SpectrumPeriods = 151, bool WithTargets = true) {
    AstroCycleInput in;
    in.Model = f.model.get();
    in.Profile = f.profile.get();
    in.Targets = WithTargets ? &targets : nullptr;
    in.SpectrumPeriods = SpectrumPeriods;
    in.Criteria.InvolvedObjects = foundation::ObjectSet{0, 1, 4};
    in.CallerTarget = &target;
    in.MinPeriodDays = MinPeriodDays;
    return SearchAstroCycles(in);
  }
  HistoryFixture f;
  prices::TTempArray target;
  AstroCycleTargets targets;
};

TEST(AstroCyclesForTheAnalyzer, TheCallersGridTargetRevealsItsCycle) {
  LunarGridTarget g;
  const AstroCycleResult r = g.Search(0);
  ASSERT_FALSE(r.Terms.empty());
  EXPECT_NEAR(r.Terms.front().PeriodDays, spectrum_test::SynodicMonthDays(), 0.6);
  EXPECT_GT(r.Terms.front().Correlation, 0.5);
}

// The analyzer's search draws 251 periods; without the automatic targets it has no simple
// spectrum to draw, but still finds its terms.
TEST(AstroCyclesForTheAnalyzer, TheSimpleSpectrumOfTheAnalyzersSearch) {
  LunarGridTarget g;
  const struct {
    int32_t periods;
    bool withTargets;
    int32_t drawn;
  } cases[] = {{251, true, 251}, {151, true, 151}, {251, false, 0}};
  for (const auto& c : cases) {
    const AstroCycleResult r = g.Search(0, c.periods, c.withTargets);
    ASSERT_FALSE(r.Terms.empty()) << c.periods << " " << c.withTargets;
    EXPECT_EQ(r.SimpleSpectrum.Count(), c.drawn) << c.periods << " " << c.withTargets;
  }
}

TEST(AstroCyclesForTheAnalyzer, TermsShorterThanTheCallersCycleAreRejected) {
  LunarGridTarget g;
  const double month = spectrum_test::SynodicMonthDays();
  for (const TTerm& t : g.Search(month + 1).Terms) EXPECT_GE(t.PeriodDays, month + 1);
  // Without retries: a search that finds nothing keeps the intervals it was given.
  const AstroCycleResult none = g.Search(1e6);
  EXPECT_TRUE(none.Terms.empty());
  EXPECT_EQ(none.IntervalsUsed, std::max(1, foundation::CompositeCriteria{}.VerificationIntervals));
}

TTerm Term(int32_t A, int32_t B, uint8_t Kind, double R) {
  TTerm t;
  t.Object1 = A;
  t.Object2 = B;
  t.CoordKind = Kind;
  t.Correlation = R;
  t.PeriodDays = 29.5;
  t.HarmonicCount = 3;
  t.SinCoef[1] = 0.7;
  return t;
}

TEST(AstroCyclesForTheAnalyzer, AKnownTermIsNotCopiedButItsNewEventsAreMerged) {
  const foundation::GlyphSettings glyphs;
  foundation::CompositeCriteria k;
  const std::vector<TTerm> found = {Term(0, 1, 0, 0.8), Term(0, 4, 0, 0.6)};
  models::TEvList foundEvents;
  AstroCycleTermEvents(found, k, glyphs, foundEvents);
  ASSERT_GT(foundEvents.Count(), 2);
  for (const models::ModelEventItem& item : foundEvents.Items())
    EXPECT_EQ(item.Event._T, events::KindAngleDifference);  // no static-cycle event

  std::vector<TTerm> terms = {Term(0, 1, 0, 0.4)};
  models::TEvList events;
  events.AddItem(foundEvents.ItemRef(0));
  MergeAstroCycles(found, foundEvents, &terms, &events);
  ASSERT_EQ(terms.size(), 2u);
  EXPECT_EQ(terms[0].Correlation, 0.4);  // the known one stays as it was
  EXPECT_EQ(terms[1].Object2, 4);
  EXPECT_EQ(terms[1].Correlation, 0.6);
  EXPECT_EQ(terms[1].HarmonicCount, 0);  // a copy without its coefficients
  EXPECT_EQ(terms[1].SinCoef[1], 0);
  EXPECT_EQ(events.Count(), foundEvents.Count());  // the one already there is not doubled
  const models::ModelEventItem& merged = events.ItemRef(1);
  EXPECT_EQ(merged.Weight, 1.0);
  EXPECT_EQ(merged.OrbProp, 1e10);
  EXPECT_EQ(merged.OrbShift, 1e10);
  EXPECT_FALSE(merged.Comment.has_value());
}

}  // namespace
