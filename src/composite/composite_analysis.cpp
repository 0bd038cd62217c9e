// The composite of the window: its term, target, accumulation, split test and projection. The
// zones are composite_zones.cpp, the buy/sell test and the correlation composite_trading.cpp.

#include "composite/composite_analysis.h"

#include <algorithm>
#include <cmath>

#include "composite/composite_zones.h"
#include "events/event_periods.h"
#include "foundation/glyphs.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"

namespace composite {

using foundation::IsMissing;
using foundation::MissingValue;

namespace {

const foundation::GlyphSettings& FallbackGlyphs() {
  static const foundation::GlyphSettings glyphs = [] {
    foundation::GlyphSettings g;
    g.InitGlyphTables();
    return g;
  }();
  return glyphs;
}

}  // namespace

const char* CurveIntervalText(int32_t Interval) {
  static const char* const texts[] = {"A", "B", "A+B", "C", "B+C", "S", "$"};
  return Interval >= 0 && Interval <= IntervalDollar ? texts[Interval] : "";
}

CompositeAnalysis::CompositeAnalysis(const CompositeWorld& World) : world_(World) { Resize(); }

void CompositeAnalysis::Resize() {
  const int32_t n = world_.Model ? std::max(1, world_.Model->DynBarCount()) : 1;
  for (auto* series : {&Target, &IndexEma, &IndexSmoothed, &CoordinateSeries, &CompositeCurve}) {
    *series = std::make_unique<astro::TDArray>(1, n);
    (*series)->Fill(MissingValue);
  }
  ZoneMarks.Clear();
  for (int32_t i = 0; i <= n; ++i) ZoneMarks.Add(0);
  marked_bars_.clear();
  for (auto& bars : control_bars_) bars.clear();
  for (auto& marks : ControlMarks) {
    marks.Clear();
    for (int32_t i = 0; i <= n; ++i) marks.Add(0);
  }
  ViewFirstBar = 1;
  ViewLastBar = n;
  TestFirstBar = TrainingEndBar();
  TestLastBar = n;
}

int32_t CompositeAnalysis::TrainingEndBar() const {
  return world_.Profile ? world_.Profile->TrainingEndBar() : 1;
}

double CompositeAnalysis::PeriodDays(const CompositeOptions& Options) const {
  const CompositeSpec& s = Options.Term;
  const double t = events::SynodicPeriod(s.ObjectA, s.ObjectB, s.Code);
  if (IsMissing(t)) return MissingValue;
  const spectrum::TermCoordinate* c = spectrum::CoordinateOfCode(s.Code);
  const double h = c && c->Circular ? HarmonicValue(Options.HarmonicItem) : 1;
  return t / h / foundation::OneDay;
}

void CompositeAnalysis::Calculate(const CompositeOptions& Options) {
  models::TFindDynamic* model = world_.Model;
  if (!model || !world_.Profile) return;
  if (Target->Hi() != std::max(1, model->DynBarCount())) Resize();
  const int32_t n = model->DynBarCount();
  foundation::RandomGenerator& random = world_.Random ? *world_.Random : own_random_;

  // 1. The target series: the index on the grid, or random values for "Random Test".
  CompositeSpec spec = Options.Term;
  if (spec.RandomTarget) {
    for (int32_t i = 1; i <= n; ++i) Target->SetValue(i, random.Unit());
    Target->UpdateMinMax();
  } else {
    SampleIndexOnGrid(*model, spec.Index, *Target);
  }
  // 2. The results of the last computation go.
  PredictableProfile.Clear();
  Predictable = false;
  PredictableZoneText.clear();
  ActiveZoneText.clear();
  ActiveZonePresent = false;
  if (!model->PositionsValid) return;

  // 4. The term.
  spec.Harmonic = HarmonicValue(Options.HarmonicItem);
  spec.Fractional = IsFractionItem(Options.HarmonicItem);
  const TermShape shape = ShapeOf(spec);
  CoordCode = spec.Code;
  Harmonic = spec.Harmonic;
  Period = shape.Period;
  ObjectA = spec.ObjectA;
  ObjectB = spec.ObjectB;
  same_body_ = spec.ObjectA == spec.ObjectB;
  midpoint_ = spec.Midpoint;
  // 5. Availability.
  const foundation::ChartRecord& chart1 = model->Charts()[foundation::ChartNatal];
  CoordinatesAvailable = TermAvailable(spec, *model, chart1);
  if (!CoordinatesAvailable) return;
  // 6.-9. The kind of pair, the range and the term's value at every bar.
  NonCycling = shape.NonCycling;
  Wrap = shape.Wrap;
  std::vector<int64_t> cycles;
  ComputeTermSeries(spec, shape, *model, chart1, *CoordinateSeries, RangeMin, RangeMax,
                    spec.Algorithm == TargetSynodic ? &cycles : nullptr, world_.BodyValues);
  CompositeDistribution.SetRange(RangeMin, RangeMax);
  PlusZoneDistribution.SetRange(RangeMin, RangeMax);
  MinusZoneDistribution.SetRange(RangeMin, RangeMax);
  for (auto& d : SplitDistributions) d.SetRange(RangeMin, RangeMax);
  // 10.-11. The target oscillator.
  MakeTarget(spec, shape, cycles, *model, random, *Target, *IndexEma, *IndexSmoothed,
             AutoAdjustWindowBars);
  // 12. The orb.
  Orb = CompositeOrb(spec, shape);
  // 13. Split and basic interval. A pair without a period has no cycles to split.
  const int32_t L = TrainingEndBar();
  const int32_t K = std::clamp(Options.SplitCount, 2, MaxSplitIntervals);
  cycles_in_learning_ = composite::CyclesInLearning(spec, *model, *world_.Profile);
  SplitAllowed = SplitAllowedFor(cycles_in_learning_, K);
  basic_start_ = LearningStartBar(spec.BasicIntervalMode, spec.MemoryCycles, cycles_in_learning_, L);
  cycles_in_basic_ = MissingValue;
  {
    const double t = events::SynodicPeriod(spec.ObjectA, spec.ObjectB, spec.Code);
    if (!IsMissing(t) && t != 0 && !IsMissing(world_.Profile->TrainingEnd())) {
      cycles_in_basic_ = (world_.Profile->TrainingEnd() - model->BarTime(basic_start_)) / t;
      if (shape.Coordinate && shape.Coordinate->Circular) cycles_in_basic_ *= spec.Harmonic;
    }
  }
  const int64_t first = static_cast<int64_t>(L) - static_cast<int64_t>(L - basic_start_) * (K + 1);
  if (first < 0 && -first > 0.2 * L) {
    SplitFirstBar = 1;
    SplitEndBar = L;
  } else {
    SplitFirstBar = static_cast<int32_t>(std::clamp<int64_t>(first, 1, std::max(1, L)));
    SplitEndBar = basic_start_;
  }
  BasicIntervalMode = spec.BasicIntervalMode;
  // 14. Accumulation and regrouping.
  Accumulate(Options, spec, L, basic_start_);
  // 15. Alignment.
  AlignmentEnabled = CompositeDistribution.ScaleMin() > 0;
  if (Options.AlignZero && AlignmentEnabled) CompositeDistribution.SetScale(0, MissingValue);
  // 16. The split test and the predictable zones.
  const bool split = Options.Split && SplitAllowed;
  if (split) {
    const int32_t c = CompositeDistribution.LastCell();
    Predictable = CheckSplitPairs(K, 0, c) || CheckSplitPairs(K, 0, c / 2) ||
                  CheckSplitPairs(K, c / 2, c);
    if (Options.ZonesCalculate) FindPredictableZones(Options);
  }
  // 17. The projection.
  const bool masked = split && Options.ZonesCalculate && Options.ZonesProjection &&
                      PredictableProfile.Count() > 0;
  CompositeCurve->Fill(MissingValue);
  ProjectComposite(CompositeDistribution, masked ? &PredictableProfile : nullptr,
                   *CoordinateSeries, *CompositeCurve);
  Calculated = true;
  // 18.-20.
  IntervalCorrelation(Options);
  FillPositionLists(Options);
  FindActiveZones(Options);
}

void CompositeAnalysis::Accumulate(const CompositeOptions& Options, const CompositeSpec& Spec,
                                   int32_t L, int32_t S) {
  const SpreadRun run = CollectSpreads(*CoordinateSeries, *Target, 1, L);
  // The composite takes the bars from the basic interval's start.
  const auto from = static_cast<size_t>(
      std::lower_bound(run.Bars.begin(), run.Bars.end(), S) - run.Bars.begin());
  CompositeDistribution.AddSpreads(Wrap, Orb,
                                   std::span(run.Positions).subspan(from),
                                   std::span(run.Values).subspan(from));
  const int32_t K = std::clamp(Options.SplitCount, 2, MaxSplitIntervals);
  if (SplitAllowed) {
    std::array<std::vector<double>, MaxSplitIntervals> positions, values;
    for (size_t j = 0; j < run.Bars.size(); ++j) {
      const int32_t k = SplitIntervalOf(run.Bars[j], BasicIntervalMode, L, K, SplitFirstBar, SplitEndBar);
      if (k < 1) continue;
      positions[static_cast<size_t>(k - 1)].push_back(run.Positions[j]);
      values[static_cast<size_t>(k - 1)].push_back(run.Values[j]);
    }
    for (int32_t k = 0; k < K; ++k)
      SplitDistributions[static_cast<size_t>(k)].AddSpreads(Wrap, Orb, positions[static_cast<size_t>(k)],
                                                            values[static_cast<size_t>(k)]);
  }
  const foundation::RegroupOptions regroup{.Width = BinWidth(Options.AccuracyItem), .Average = true};
  CompositeDistribution.Regroup(regroup);
  for (int32_t k = 0; k < K; ++k) SplitDistributions[static_cast<size_t>(k)].Regroup(regroup);
  if (Spec.Algorithm == TargetSynodic) CompositeDistribution.JoinEnds();
}

bool CompositeAnalysis::CheckSplitPairs(int32_t K, int32_t First, int32_t Last) {
  return SplitPairsCorrelate(std::span(SplitDistributions).first(static_cast<size_t>(K)), First, Last);
}

std::string CompositeAnalysis::TargetText(const CompositeOptions& Options) const {
  std::string name;
  prices::IndexDefinitionName(Options.Term.Index, name);
  std::string s;
  switch (Options.Term.Algorithm) {
    case TargetAutoAdjust:
      s = "Target Function=relative oscillator for " + name + " (Period=" +
          std::to_string(AutoAdjustWindowBars) + ")";
      break;
    case TargetSimpleIndex: s = "Target Function= " + name; break;
    case TargetSynodic:
      s = "Target Function= \"" + name + "\" minus \"" + name +
          (Options.Term.ObjectA != Options.Term.ObjectB ? "\" for conjunction" : "\" for 0\u00b0 Aries");
      break;
    default: break;
  }
  return s + " (Orb=" + foundation::AngleToText(1, Orb) + ")";
}

std::string CompositeAnalysis::AxisValueText(double Value, const CompositeOptions& Options,
                                             bool ShortStyle) const {
  const CompositeSpec& s = Options.Term;
  const foundation::GlyphSettings& glyphs = world_.Glyphs ? *world_.Glyphs : FallbackGlyphs();
  if (s.ObjectA == s.ObjectB) {
    if (events::PairHasFullCycle(s.ObjectA, s.ObjectB, s.Code))
      return foundation::LongitudeToText(ShortStyle ? 5 : 101, Value, glyphs);
    return foundation::LatitudeToText(1, Value);
  }
  return foundation::AngleToText(1, Value);
}

std::string CompositeAnalysis::ZonePointKindName(int32_t Kind, int Sign) {
  if (Kind == ZoneTurningPoints) return Sign > 0 ? "top turning point" : "bottom turning point";
  if (Kind == ZoneStrongMoves) return Sign > 0 ? "upward movement" : "downward movement";
  return {};
}

}  // namespace composite
