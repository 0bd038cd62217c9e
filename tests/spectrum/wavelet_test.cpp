// The wavelet map against a straightforward Morlet transform written out here, its ridges on
// known signals, the period frame, the size check, the stop, the view and the export.

#include "spectrum/wavelet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/missing_value.h"
#include "spectrum/periodogram.h"

namespace {

using spectrum::WaveletFrame;
using spectrum::WaveletMap;

constexpr double Day = spectrum::DayInCenturies;
constexpr double Pi = std::numbers::pi;

// The transform of one bar written out: the Gaussian window of half width Round(20 / omega)
// bars, the amplitude omega |sum| and the phase omega sin(direction of (sin sum, cos sum)).
struct Direct {
  double Amplitude, Phase;
};
Direct DirectMorlet(const std::vector<double>& V, int I, double PeriodBars) {
  const double omega = 2 * Pi / PeriodBars;
  const long h = std::lround(std::nearbyint(20 / omega));
  double s = 0, c = 0;
  for (long j = std::max<long>(0, I - h); j <= std::min<long>(static_cast<long>(V.size()) - 1, I + h); ++j) {
    if (V[j] == foundation::MissingValue) continue;
    const double t = omega * static_cast<double>(j - I);
    const double g = std::exp(-t * t / 50);
    s += V[j] * g * std::sin(t);
    c += V[j] * g * std::cos(t);
  }
  double angle = std::atan2(c, s);
  if (s == 0 && c == 0) angle = Pi / 2;
  return {omega * std::hypot(c, s), omega * std::sin(angle)};
}

// A frame of Layers periods from MinBars to MaxBars bars of one day.
WaveletFrame FrameOfBars(double MinBars, double MaxBars, int Layers) {
  return {MinBars * Day, MaxBars * Day, Layers};
}

WaveletMap Calculate(const std::vector<double>& V, const WaveletFrame& Frame) {
  spectrum::WaveletRequest r;
  r.Series = V;
  r.Tick = Day;
  r.Frame = Frame;
  r.SeriesStart = 0;
  r.SeriesEnd = (static_cast<double>(V.size()) - 1) * Day;
  WaveletMap map;
  EXPECT_EQ(spectrum::CalculateWavelet(r, map).Run, spectrum::WaveletRun::Done);
  return map;
}

double LayerBars(const WaveletMap& Map, double Layer) { return spectrum::LayerPeriod(Map.Frame, Layer) / Day; }

TEST(WaveletMap, CellsAreTheMorletTransformOfEachBar) {
  // A price-like series with a trend, two cycles, missing bars and a short window at the ends.
  std::vector<double> v(700);
  for (size_t i = 0; i < v.size(); ++i)
    v[i] = 1000 + 0.3 * i + 20 * std::sin(2 * Pi * i / 37.0) + 7 * std::cos(2 * Pi * i / 11.0 + 1);
  v[100] = v[101] = v[555] = foundation::MissingValue;
  const WaveletMap map = Calculate(v, FrameOfBars(6, 400, 7));
  ASSERT_EQ(map.Count, 700);
  double worst = 0;
  for (int k = 0; k < map.Layers; ++k)
    for (int j : {0, 1, 50, 100, 350, 556, 698, 699}) {
      const Direct d = DirectMorlet(v, j, LayerBars(map, k));
      const double scale = std::max(d.Amplitude, 1e-3);
      worst = std::max(worst, std::fabs(map.AmplitudeAt(j, k) - d.Amplitude) / scale);
      EXPECT_NEAR(map.PhaseAt(j, k), d.Phase, 1e-5 * (1 + std::fabs(d.Phase))) << "bar " << j << " layer " << k;
    }
  EXPECT_LT(worst, 1e-5);
  EXPECT_LE(map.AmplitudeMin, map.AmplitudeMax);
  EXPECT_DOUBLE_EQ(map.AmplitudeThreshold, (map.AmplitudeMin + map.AmplitudeMax) / 2);
  EXPECT_DOUBLE_EQ(map.PhaseThreshold, (map.PhaseMin + map.PhaseMax) / 2);
}

// The ridge nearest to a period at a bar, in bars; missing when the bar has none.
double NearestRidge(const WaveletMap& Map, int Bar, double PeriodBars) {
  const double t = Map.TimeOfBar(Bar);
  double best = foundation::MissingValue;
  for (const spectrum::WaveletPoint& p : Map.AmplitudeRidges)
    if (std::fabs(p.Time - t) < 1e-9 && std::fabs(p.Period / Day - PeriodBars) < std::fabs(best - PeriodBars))
      best = p.Period / Day;
  return best;
}

// The period (bars) of the largest direct amplitude over a fine scan at a bar.
double DirectPeak(const std::vector<double>& V, int Bar, double MinBars, double MaxBars) {
  double bestPeriod = MinBars, best = -1;
  for (double p = MinBars; p <= MaxBars; p += 0.05) {
    const double a = DirectMorlet(V, Bar, p).Amplitude;
    if (a > best) best = a, bestPeriod = p;
  }
  return bestPeriod;
}

TEST(WaveletMap, TheRidgeFollowsThePeriodWhereTheCycleIsActive) {
  const int n = 2400;
  struct Case {
    const char* name;
    std::function<double(int)> signal;
    std::function<double(int)> period;  // the active period at a bar; 0 where the cycle is gone
  };
  // A chirp whose frequency runs linearly from 1/20 to 1/60 per bar, and a 40-bar sine that
  // stops half way.
  const double f0 = 1 / 20.0, f1 = 1 / 60.0;
  const std::vector<Case> cases = {
      {"chirp", [&](int i) { return 100 + std::sin(2 * Pi * (f0 * i + (f1 - f0) * i * i / (2.0 * n))); },
       [&](int i) { return 1 / (f0 + (f1 - f0) * i / n); }},
      {"sine stopping", [&](int i) { return i < n / 2 ? 50 + 3 * std::sin(2 * Pi * i / 40.0) : 50.0; },
       [&](int i) { return i < n / 2 ? 40.0 : 0.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i) v[i] = c.signal(i);
    const WaveletMap map = Calculate(v, FrameOfBars(10, 100, 181));
    double activeAmplitude = 0;
    for (int bar : {300, 600, 900, 1500, 1800, 2100}) {
      const double expected = c.period(bar);
      const int layer40 = 60;  // the 40-bar layer
      ASSERT_NEAR(LayerBars(map, layer40), 40, 1e-9);
      if (expected == 0) {
        // Gone: what is left at the former period is a trace of the active half.
        EXPECT_LT(map.AmplitudeAt(bar, layer40), 0.02 * activeAmplitude) << "bar " << bar;
        continue;
      }
      activeAmplitude = std::max<double>(activeAmplitude, map.AmplitudeAt(bar, layer40));
      const double direct = DirectPeak(v, bar, 12, 95);
      const double ridge = NearestRidge(map, bar, expected);
      EXPECT_NEAR(ridge, direct, 0.03 * direct) << "bar " << bar;
      EXPECT_NEAR(ridge, expected, 0.06 * expected) << "bar " << bar;
    }
  }
}

TEST(WaveletMap, PhasePeaksAreCountedPerBar) {
  // A 25-bar sine: the phase of each layer peaks once a cycle of the signal.
  std::vector<double> v(500);
  for (size_t i = 0; i < v.size(); ++i) v[i] = std::sin(2 * Pi * i / 25.0);
  const WaveletMap map = Calculate(v, FrameOfBars(20, 30, 50));
  ASSERT_EQ(map.PeakCounts.size(), 500u);
  double total = 0;
  for (double c : map.PeakCounts) total += c;
  EXPECT_EQ(total, static_cast<double>(map.PhasePeaks.size()));
  // Some 20 peaks per layer over 500 bars.
  EXPECT_GT(map.PhasePeaks.size(), 50u * 15);
  EXPECT_LT(map.PhasePeaks.size(), 50u * 25);
  EXPECT_EQ(map.PeakCounts.front(), 0);
  EXPECT_EQ(map.PeakCounts.back(), 0);

  const std::vector<std::string> lines = spectrum::PeakCountLines(map, [](double T) {
    return std::to_string(static_cast<int>(std::lround(T / Day)));
  });
  ASSERT_EQ(lines.size(), 498u);
  EXPECT_EQ(lines.front().substr(0, 5), "1    ");
  EXPECT_EQ(lines.back().substr(0, 7), "498    ");
  EXPECT_EQ(lines.front().size(), 5u + 5u);
}

TEST(WaveletFrame, FromTheControls) {
  const double tick = Day;
  struct Case {
    spectrum::WaveletFrameSettings settings;
    double minDays, maxDays;
  };
  const Case cases[] = {
      {{100, 10, 2, true}, 10, 730},     // "Max=" 2 "y": 365-day years
      {{100, 10, 2, false}, 10, 2},      // below "Min=": no calculation
      {{50, 1, 1000000, false}, 1, 1e6},
  };
  for (const Case& c : cases) {
    const WaveletFrame f = spectrum::WaveletFrameOf(c.settings, tick);
    EXPECT_NEAR(f.PeriodMin / Day, c.minDays, 1e-6);
    EXPECT_NEAR(f.PeriodMax / Day, c.maxDays, 1e-6);
    EXPECT_EQ(f.Valid(), c.maxDays > c.minDays);
  }
  // The axis turns to years above one and a half tropical years, not 365-day ones.
  const double edge = 1.5 * spectrum::TropicalYearDays * Day;
  EXPECT_FALSE(spectrum::WaveletAxisInYears(edge * (1 - 1e-9)));
  EXPECT_TRUE(spectrum::WaveletAxisInYears(edge * (1 + 1e-9)));
  EXPECT_TRUE(spectrum::WaveletAxisInYears(spectrum::WaveletFrameOf({100, 10, 2, true}, tick).PeriodMax));
  EXPECT_FALSE(spectrum::WaveletAxisInYears(547 * Day));
}

TEST(WaveletMap, GridsOverTheLimitAreRefusedBeforeAnything) {
  // 700,000 bars of 100 layers would take 534 MB.
  std::vector<double> v(700000, 1.0);
  spectrum::WaveletRequest r;
  r.Series = v;
  r.Tick = Day;
  r.Frame = FrameOfBars(10, 100, 100);
  WaveletMap map;
  map.Count = 3;
  map.AmplitudeThreshold = 42;
  const spectrum::WaveletResult result = spectrum::CalculateWavelet(r, map);
  EXPECT_EQ(result.Run, spectrum::WaveletRun::Refused);
  EXPECT_NE(result.Message.find("512 MB"), std::string::npos) << result.Message;
  EXPECT_EQ(map.Count, 3);
  EXPECT_EQ(map.AmplitudeThreshold, 42);
  EXPECT_TRUE(map.Amplitude.empty());
  EXPECT_GT(spectrum::WaveletGridBytes(700000, 100), spectrum::WaveletGridLimitBytes);
  EXPECT_LE(spectrum::WaveletGridBytes(670000, 100), spectrum::WaveletGridLimitBytes);
}

TEST(WaveletMap, AStoppedCalculationLeavesMissingLayersAndTheFormerRidges) {
  std::vector<double> v(3000);
  for (size_t i = 0; i < v.size(); ++i) v[i] = std::sin(2 * Pi * i / 30.0);
  WaveletMap map = Calculate(v, FrameOfBars(10, 60, 200));
  const size_t ridges = map.AmplitudeRidges.size();
  const double threshold = map.AmplitudeThreshold;
  spectrum::WaveletRequest r;
  r.Series = v;
  r.Tick = Day;
  r.Frame = FrameOfBars(10, 60, 200);
  r.Between = [](int) { return false; };
  EXPECT_EQ(spectrum::CalculateWavelet(r, map).Run, spectrum::WaveletRun::Stopped);
  EXPECT_TRUE(map.Calculated);
  EXPECT_EQ(map.AmplitudeRidges.size(), ridges);
  EXPECT_EQ(map.AmplitudeThreshold, threshold);
  int missing = 0;
  for (int k = 0; k < map.Layers; ++k) missing += map.AmplitudeAt(0, k) == spectrum::WaveletMissing;
  EXPECT_GT(missing, 0);
  EXPECT_LT(missing, map.Layers);
}

TEST(WaveletView, ZoomsAndDrags) {
  WaveletMap map;
  map.Count = 100;
  map.Layers = 50;
  struct Case {
    spectrum::WaveletView from;
    spectrum::WaveletZoom zoom;
    bool changes;
    int first, last;
  };
  using Z = spectrum::WaveletZoom;
  const Case cases[] = {
      {{0, 99, 0, 49}, Z::Narrower, true, 6, 93},
      {{0, 99, 0, 49}, Z::Wider, true, 0, 99},
      {{10, 50, 0, 49}, Z::Later, true, 13, 53},
      {{1, 50, 0, 49}, Z::Earlier, true, 0, 47},
      {{40, 46, 0, 49}, Z::Narrower, false, 40, 46},  // one step each side leaves 4 bars
      {{40, 47, 0, 49}, Z::Narrower, true, 41, 46},   // 5 bars remain
  };
  for (const Case& c : cases) {
    spectrum::WaveletView v = c.from;
    EXPECT_EQ(spectrum::ZoomWaveletView(v, c.zoom, map.Count), c.changes);
    EXPECT_EQ(v.FirstBar, c.first);
    EXPECT_EQ(v.LastBar, c.last);
  }
  struct Drag {
    int b0, b1, l0, l1;
    bool zooms;
  };
  const Drag drags[] = {{10, 14, 0, 40, false}, {14, 10, 0, 40, false}, {10, 15, 0, 4, false},
                        {15, 10, 9, 3, true}, {10, 60, 40, 45, true}};
  for (const Drag& d : drags) {
    spectrum::WaveletView v = spectrum::FullWaveletView(map);
    EXPECT_EQ(spectrum::DragWaveletView(v, d.b0, d.b1, d.l0, d.l1), d.zooms);
    if (d.zooms) {
      EXPECT_EQ(v.FirstBar, std::min(d.b0, d.b1));
      EXPECT_EQ(v.LastLayer, std::max(d.l0, d.l1));
    } else {
      EXPECT_EQ(v.LastBar, 99);
    }
  }
}

}  // namespace
