// The search of astronomical cycles over a history whose sky is regular: a price that follows
// the Moon's phase gives the Sun-Moon terms with the month's period, a price without a cycle
// gives none after the retries with fewer intervals; the targets by period, the events handed
// over and their centres, the planetary wave and its formula, and the neural-net request.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "events/user_wave.h"
#include "foundation/glyphs.h"
#include "models/events_model_list.h"
#include "spectrum/astro_coordinates.h"
#include "spectrum/astro_cycles.h"
#include "spectrum_test_support.h"

namespace {

using namespace spectrum;
using spectrum_test::HistoryFixture;

std::function<double(double)> LunarCloses(double Phase) {
  return [=](double t) {
    return 100 * (1 + 0.05 * std::cos((spectrum_test::MoonSunAngle(t) - Phase) * std::numbers::pi / 180));
  };
}

AstroCycleResult Search(HistoryFixture& F, foundation::CompositeCriteria Criteria,
                        AstroCycleTargets& Targets) {
  Targets.ComputeAuto(F.prices);
  AstroCycleInput in;
  in.Model = F.model.get();
  in.Profile = F.profile.get();
  in.Targets = &Targets;
  in.Criteria = Criteria;
  return SearchAstroCycles(in);
}

TEST(AstroCycles, ALunarPriceRevealsTheMonth) {
  HistoryFixture f(2500, LunarCloses(70), false, spectrum_test::RegularSky);
  foundation::CompositeCriteria k;
  k.InvolvedObjects = foundation::ObjectSet{0, 1, 4};
  AstroCycleTargets targets;
  const AstroCycleResult r = Search(f, k, targets);
  ASSERT_FALSE(r.Terms.empty());
  const TTerm& best = r.Terms.front();
  EXPECT_NEAR(best.PeriodDays, spectrum_test::SynodicMonthDays(), 0.6);
  EXPECT_TRUE((best.Object1 == 0 && best.Object2 == 1) || (best.Object1 == 1 && best.Object2 == 1));
  EXPECT_GT(best.Correlation, 0.5);
  for (size_t i = 0; i < r.Terms.size(); ++i) {
    EXPECT_GE(r.Terms[i].Correlation, k.CriticalCorrelation);
    if (i > 0) {
      EXPECT_GE(r.Terms[i - 1].Correlation, r.Terms[i].Correlation);
    }
    // A phase is of one object only.
    if (r.Terms[i].CoordKind == 7) {
      EXPECT_EQ(r.Terms[i].Object1, r.Terms[i].Object2);
    }
  }
  EXPECT_EQ(r.IntervalsUsed, 2);
  EXPECT_TRUE(r.TermObjects.Contains(1));
  EXPECT_EQ(r.ObjectColumn[1], r.TermObjects.Contains(0) ? 2 : 1);
  EXPECT_EQ(r.SimpleSpectrum.Count(), 151);
  EXPECT_LE(r.ShortestPeriod, best.PeriodDays);
  EXPECT_GE(r.LongestPeriod, best.PeriodDays);
  // The term's line and its glyph line.
  const std::string text = best.Text(f.glyphs);
  EXPECT_NE(text.find("  r=0."), std::string::npos) << text;
  EXPECT_NE(text.find("  T=29"), std::string::npos) << text;
}

// Without a cycle nothing passes: the search runs again with one interval fewer down to one,
// and the criteria it was given stay as they were.
TEST(AstroCycles, NoCycleRetriesWithFewerIntervals) {
  HistoryFixture f(1500, [](double t) { return 100 + std::fmod(t * 7.31, 1.0); }, false,
                   spectrum_test::RegularSky);
  foundation::CompositeCriteria k;
  k.InvolvedObjects = foundation::ObjectSet{0, 1};
  k.VerificationIntervals = 3;
  k.CriticalCorrelation = 0.9;
  AstroCycleTargets targets;
  const AstroCycleResult r = Search(f, k, targets);
  EXPECT_LE(r.Terms.size(), 1u);
  EXPECT_EQ(r.IntervalsUsed, 1);
  EXPECT_TRUE(r.SimpleSpectrum.Count() == 0 || !r.Terms.empty());
}

// Break stops the fitting, but the terms of the candidates fitted before it are still accepted,
// sorted, ranged and drawn with the simple spectrum; there is no retry.
TEST(AstroCycles, BreakKeepsTheTermsFoundSoFar) {
  HistoryFixture f(2500, LunarCloses(70), false, spectrum_test::RegularSky);
  AstroCycleTargets targets;
  targets.ComputeAuto(f.prices);
  AstroCycleInput in;
  in.Model = f.model.get();
  in.Profile = f.profile.get();
  in.Targets = &targets;
  in.Criteria.InvolvedObjects = foundation::ObjectSet{0, 1, 4};
  // The Sun-Moon angle is the second candidate: stop once two are fitted.
  in.Progress = [&](int64_t Done, int64_t) { return Done < 2; };
  const AstroCycleResult r = SearchAstroCycles(in);
  EXPECT_TRUE(r.Stopped);
  ASSERT_FALSE(r.Terms.empty());
  EXPECT_NEAR(r.Terms.front().PeriodDays, spectrum_test::SynodicMonthDays(), 0.6);
  for (size_t i = 0; i < r.Terms.size(); ++i) {
    if (i > 0) {
      EXPECT_GE(r.Terms[i - 1].Correlation, r.Terms[i].Correlation);
    }
    EXPECT_LE(r.ShortestPeriod, r.Terms[i].PeriodDays);
    EXPECT_GE(r.LongestPeriod, r.Terms[i].PeriodDays);
  }
  EXPECT_TRUE(r.TermObjects.Contains(1));
  EXPECT_EQ(r.SimpleSpectrum.Count(), 151);
}

TEST(AstroCycles, TargetsByPeriod) {
  AstroCycleTargets t;
  struct Case {
    double days;
    size_t width;
  };
  for (const Case& c : {Case{69.9, 0}, Case{70.0, 1}, Case{209.9, 1}, Case{210, 2}, Case{349, 2},
                        Case{350, 3}, Case{699, 3}, Case{700, 4}})
    EXPECT_EQ(&t.For(c.days), &t.Auto[c.width]) << c.days;
  t.UseManual = true;
  EXPECT_EQ(&t.For(30), &t.Manual);
  const prices::IndexDefinition d = AstroCycleTargets::AutoDefinition(30);
  EXPECT_EQ(d.Kind, prices::IndexKindRelativeOscillator);
  EXPECT_EQ(d.RpoWindow2, 30);
  EXPECT_EQ(d.RpoWindow3, 30);
}

// The angle events of each term: centres 0, orb/2, ... below 360 with the term's orb, after the
// static-cycle event; fewer terms than MinTerms hand over the static cycle alone.
TEST(AstroCycles, HandedOverEventsAndTheirCentres) {
  const foundation::CompositeCriteria k;  // orbs 25, 10 and 30
  const foundation::GlyphSettings glyphs;
  struct Case {
    int a, b;
    bool non_cycling;
    int32_t centres;
    double orb;
  };
  for (const Case& c : {Case{4, 4, false, 29, 25}, Case{0, 2, true, 72, 10}, Case{1, 1, false, 24, 30},
                        Case{1, 2, true, 24, 30}}) {
    TTerm t;
    t.Object1 = c.a;
    t.Object2 = c.b;
    t.NonCycling = c.non_cycling;
    t.CoordKind = 2;
    EXPECT_EQ(AstroCycleEventCount({t}, k, 1), c.centres);
    models::TEvList model, extra;
    AstroCycleEvents({t}, k, 1, glyphs, model, &extra);
    ASSERT_EQ(model.Count(), c.centres + 1);
    EXPECT_EQ(extra.Count(), c.centres);
    const events::EventRecord& last = model.Items().back().Event;
    EXPECT_EQ(last._T, events::KindAngleDifference);
    EXPECT_DOUBLE_EQ(last.AngleDifference.AN6, c.orb);
    EXPECT_DOUBLE_EQ(last.AngleDifference.AN5, (c.centres - 1) * c.orb / 2);
    EXPECT_EQ(last.AngleDifference.AN7, 2);
    EXPECT_TRUE(last.AngleDifference.AN2.Contains(c.a));
    EXPECT_TRUE(last.AngleDifference.AN4.Contains(c.b));
    EXPECT_DOUBLE_EQ(model.Items().back().Weight, 1.0);
    models::TEvList few;
    AstroCycleEvents({t}, k, 2, glyphs, few, nullptr);
    EXPECT_EQ(few.Count(), 1);  // the static cycle
  }
}

// The planetary wave of a term has the term's value at every angle of its pair, in the wave
// coordinate of its kind.
TEST(AstroCycles, PlanetaryWaveRepeatsTheTerm) {
  TTerm t;
  t.Object1 = 0;
  t.Object2 = 4;
  t.HarmonicCount = 12;
  for (int h = 1; h <= 12; ++h) {
    t.SinCoef[h] = 1.0 / h;
    t.CosCoef[h] = h % 3 - 1;
  }
  const foundation::GlyphSettings glyphs;
  for (const int kind : CycleKinds) {
    t.CoordKind = static_cast<uint8_t>(kind);
    const events::EventRecord e = PlanetaryWaveEvent(t, events::DefaultEventRecord(events::KindWave, glyphs));
    EXPECT_EQ(e._T, events::KindWave);
    EXPECT_EQ(e.VVal1, 1);
    const events::UserWave& w = e.Wave.UWAVE;
    EXPECT_EQ(w.Coordinate, CoordinateOfCycleKind(kind)->WaveCoordinate);
    EXPECT_EQ(w.Coef1, 1);
    EXPECT_EQ(w.Coef2, -1);
    EXPECT_EQ(w.Obj2, 4);
    for (double a : {0.0, 33.0, 190.5, 359.0}) EXPECT_NEAR(events::WaveAtAngle(w, a), t.ValueAt(a), 1e-5);
  }
  EXPECT_EQ(CoordinateOfCycleKind(0)->WaveCoordinate, 0);
  EXPECT_EQ(CoordinateOfCycleKind(2)->WaveCoordinate, 1);
  EXPECT_EQ(CoordinateOfCycleKind(7)->WaveCoordinate, 3);
  EXPECT_EQ(PlanetaryWaveFormula(2), "");
  EXPECT_EQ(PlanetaryWaveFormula(3), "L1+L2+L3");
  EXPECT_EQ(PlanetaryWaveFormula(50), "");
}

TEST(AstroCycles, TheNeuralNetRequest) {
  foundation::T_QV_All_Options style;
  style.AstroTraining = {3, 2500, 4.5, 16};
  strategies::NNRequest r;
  strategies::NNRequestChannel channel;
  strategies::NNRequestMessage m;
  MakeNNRequest(true, false, style, r, channel, m);
  EXPECT_EQ(r.ShowNN, 0);
  EXPECT_EQ(r.ShowLinear, 1);
  EXPECT_EQ(r.AstroBox, 1);
  EXPECT_EQ(r.RequestRegimeKind, 1);
  EXPECT_EQ(r.RequestBars, 1000);
  EXPECT_EQ(r.RequestHidden, 16);
  EXPECT_DOUBLE_EQ(r.RequestSmoothing, 4.5);
  EXPECT_EQ(r.RequestModelName, "Astro Model");
  // What the main window takes back from the message and the channel.
  strategies::NNRequest back;
  strategies::UnpackNNRequest(back, m, channel);
  EXPECT_EQ(back, r);
  MakeNNRequest(false, true, style, r, channel, m);
  EXPECT_EQ(r.ShowNN, 1);
  EXPECT_EQ(r.AstroBox, 0);
  EXPECT_EQ(r.RequestRegimeKind, 3);
  EXPECT_EQ(r.RequestBars, 2500);
}

}  // namespace
