// The harmonic fit of the cycle box and the extracted harmonics: the fitted events continue the
// target's cycles beyond the last bar, phases count from T = 0 wherever the history starts, and
// the group texts the projection window reads.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/glyphs.h"
#include "models/events_model_list.h"
#include "spectrum/cycle_box.h"
#include "spectrum/harmonic_fit.h"
#include "spectrum/periodogram.h"

namespace {

using namespace spectrum;
constexpr double kPi = std::numbers::pi;

struct Component {
  double period;  // days
  double amplitude;
  double phase;  // degrees at T = 0
};

double Signal(const std::vector<Component>& Parts, double T) {
  double v = 0;
  for (const Component& c : Parts) v += c.amplitude * PhasedSine(c.period, c.phase, T);
  return v;
}

// The cycle box of the periods: one group each, its sine and cosine event.
CycleBoxGroups BoxOf(const std::vector<Component>& Parts) {
  const foundation::GlyphSettings glyphs;
  CycleBoxGroups g;
  for (size_t i = 0; i < Parts.size(); ++i) {
    for (double phase : {0.0, 90.0})
      g.CycleBoxEvents.AddEvent(
          GroupedTimeWaveEvent(Parts[i].period, phase, static_cast<int32_t>(i),
                               glyphs),
          std::nullopt, {1, foundation::MissingValue, foundation::MissingValue, CycleKernelWidth});
    g.CycleBoxPeriods.Add(Parts[i].period);
  }
  return g;
}

// The fitted model's value at T, as the event engine sums the weighted time waves.
double Projection(const CycleBoxGroups& G, double T) {
  double v = 0;
  for (const models::ModelEventItem& item : G.CycleBoxEvents.Items())
    v += item.Weight * PhasedSine(item.Event.StaticCycle.NEV3, item.Event.StaticCycle.NEV4, T);
  return v;
}

struct FitCase {
  const char* name;
  std::vector<Component> parts;
  double startDays;  // moment of the first sample, days from T = 0
  double tolerance;
};

TEST(SpectrumHarmonicFit, TheFittedCyclesContinueBeyondTheLastBar) {
  const int n = 1000;
  const std::vector<FitCase> cases = {
      {"one sine", {{50, 1, 0}}, 0, 0.01},
      {"one sine with a phase, history far from T = 0", {{50, 2, 77}}, 9131.5, 0.02},
      {"two sines", {{20, 1, 0}, {50, 0.5, 30}}, 0, 0.01},
      {"two sines, history far from T = 0", {{20, 1, 200}, {50, 0.5, 30}}, -3652.25, 0.02},
      {"two sines, not whole cycles", {{37, 1, 10}, {91, 0.7, 250}}, 1234.5, 0.15},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double t0 = c.startDays * DayInCenturies;
    foundation::TCorvaSpectrum target;
    for (int j = 0; j < n; ++j) target.Add(Signal(c.parts, t0 + j * DayInCenturies));
    CycleBoxGroups box = BoxOf(c.parts);
    HarmonicFitInput in;
    in.Target = &target;
    in.FirstMoment = t0;
    in.FirstX = t0;
    in.LastX = t0 + (n - 1) * DayInCenturies;
    in.Tick = DayInCenturies;
    HarmonicFit(box, in);
    // The sums are n/2 times the coefficients; the model, rescaled, is the signal, also in the
    // 300 days after the last sample.
    double worst = 0;
    for (int j = n; j < n + 300; ++j) {
      const double t = t0 + j * DayInCenturies;
      worst = std::max(worst, std::fabs(Projection(box, t) * 2 / n - Signal(c.parts, t)));
    }
    EXPECT_LT(worst, c.tolerance);
  }
}

TEST(SpectrumHarmonicFit, GroupTextsNameEachBaseCycle) {
  CycleBoxGroups box = BoxOf({{50, 1, 0}, {20, 1, 0}});
  box.CycleBoxPeriods.Put(1, -12.5);  // a cycle of 12.5 bars
  foundation::TCorvaSpectrum target;
  for (int j = 0; j < 100; ++j) target.Add(std::sin(j / 7.0));
  HarmonicFitInput in;
  in.Target = &target;
  in.Tick = DayInCenturies;
  in.LastX = 99 * DayInCenturies;
  HarmonicFit(box, in);
  const models::TEvList& m = box.CycleBoxEvents;
  EXPECT_EQ(m.Brad_CountGroups, 2);
  EXPECT_EQ(m.Brad_Headers, GroupHeader(50) + " 12.500 bars@");
  EXPECT_EQ(m.Brad_Weights, "1;1;");
  EXPECT_EQ(m.Brad_UseWeights, "1;1;");
  EXPECT_EQ(m.Brad_WeightsMin, "-10;-10;");
  EXPECT_EQ(m.Brad_WeightsMax, "+10;+10;");
  EXPECT_EQ(GroupHeader(50).back(), '@');
  EXPECT_NE(GroupHeader(50).find("50"), std::string::npos);
}

TEST(SpectrumHarmonicFit, TheLastCyclesOfEachPeriodAreFittedDependingOnPeriod) {
  // The 40-day cycle changes its phase half way; fitted over its last 5 cycles it follows the
  // late phase, over all the samples it does not.
  const int n = 2000;
  const auto late = [](double T) { return PhasedSine(40, 120, T); };
  foundation::TCorvaSpectrum target;
  for (int j = 0; j < n; ++j) {
    const double t = j * DayInCenturies;
    target.Add(j < n / 2 ? PhasedSine(40, 0, t) : late(t));
  }
  const auto fit = [&](bool byPeriod) {
    CycleBoxGroups box = BoxOf({{40, 1, 0}});
    HarmonicFitInput in;
    in.Target = &target;
    in.LastX = (n - 1) * DayInCenturies;
    in.Tick = DayInCenturies;
    in.ByPeriod = byPeriod;
    in.Cycles = 5;
    HarmonicFit(box, in);
    // The correlation of the projection with the late phase over the next 200 days.
    double sxy = 0, sxx = 0, syy = 0;
    for (int j = n; j < n + 200; ++j) {
      const double t = j * DayInCenturies, x = Projection(box, t), y = late(t);
      sxy += x * y, sxx += x * x, syy += y * y;
    }
    return sxy / std::sqrt(sxx * syy);
  };
  EXPECT_GT(fit(true), 0.99);
  EXPECT_LT(fit(false), 0.9);
}

TEST(SpectrumExtractedHarmonics, PhasesAndWeightsReproduceTheTarget) {
  const int n = 1200;
  const double t0 = 5000.25 * DayInCenturies;
  const std::vector<Component> parts = {{30, 3, 45}, {60, 1, 300}};
  foundation::TCorvaSpectrum target;
  for (int j = 0; j < n; ++j) target.Add(Signal(parts, t0 + j * DayInCenturies));
  const auto h = ExtractedHarmonics(target, {30, 60}, t0, DayInCenturies, false);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_NEAR(h[0].Phase, 45, 0.5);
  EXPECT_NEAR(h[1].Phase, 300, 0.5);
  EXPECT_NEAR(h[0].Weight, 75, 0.5);
  EXPECT_NEAR(h[1].Weight, 25, 0.5);
  const double t = t0 + (n + 17) * DayInCenturies;
  EXPECT_NEAR(HarmonicsSum(h, t), 25 * Signal(parts, t), 0.5);

  // A flat target: every amplitude 0, every weight 0 (no division by zero).
  foundation::TCorvaSpectrum zeros;
  for (int j = 0; j < 100; ++j) zeros.Add(0);
  for (const PhasedHarmonic& z : ExtractedHarmonics(zeros, {10, 20}, 0, DayInCenturies, false))
    EXPECT_EQ(z.Weight, 0);
}

}  // namespace
