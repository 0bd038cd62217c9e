/*
 * Teaches the events of a Bradley model their weights by nudging the barometer toward a price
 * target at one grid point at a time. TargetSeries lays the target out per grid point, StepPoint
 * turns a random number into a point, and OptimizeStepAt moves the weights behind the hits there.
 * The steps share the model: each one also refreshes Combined at its own point alone, and
 * CorrelationPercent reads Combined as it stands, so points not visited lately still show the
 * barometer of older weights.
 */
#include "bradley/bradley_optimisation.h"

#include <algorithm>
#include <cmath>

#include "events/event_kinds.h"
#include "foundation/pair_lists.h"
#include "models/find_dynamic.h"
#include "prices/index_definition.h"
#include "prices/work_column.h"

namespace bradley {

using foundation::MissingValue;

foundation::TCorvaDoubleList TargetSeries(models::TFindDynamic& Grid, OptimisationTarget Target) {
  const int32_t n = Grid.DynBarCount();
  foundation::TCorvaDoubleList t;
  t.Reserve(n + 1);
  for (int32_t i = 0; i <= n; ++i) t.Add(MissingValue);
  prices::TTime_Set& p = Grid.Prices();
  if (Target == TargetClose) {
    for (int32_t i = 1; i <= n; ++i) t.Put(i, p.ValueAt(prices::ColClose, Grid.BarTime(i)));
    return t;
  }
  prices::IndexDefinition d{};
  d.Kind = prices::IndexKindRelativeOscillator;
  d.RpoWindow1 = 1;
  d.RpoWindow2 = 150;
  d.RpoWindow3 = 150;
  d.RpoMethod = 1;
  d.RpoField = 3;
  prices::TTempArray index(std::max(p.Count(), 1));
  if (p.Count() == 0 || p.CalcIndex(d, &index) == -1) return t;
  // The oscillator has one value per price bar, not per grid point. When several bars fall on the
  // same grid point each Put replaces the one before, so the latest bar counts.
  for (int32_t k = 1; k <= p.Count() && k <= index.Count(); ++k)
    t.Put(Grid.TimeToBarClamped(p.Bar(k).Time), index[k]);
  return t;
}

// With TrainingEnd 101, R = 0.5 gives 1 + 50 = 51 and R = 0.996 gives 1 + 100 = 101. Rounding lets
// both ends be reached, each about half as often as an inner point.
int32_t StepPoint(int32_t TrainingEnd, double R) {
  return 1 + static_cast<int32_t>(std::nearbyint((TrainingEnd - 1) * R));
}

double LearningRate(const events::EventRecord& Event) {
  return Event._T == events::KindStaticCycle || Event._T == events::KindStaticCycle + 1 ? 0.000001
                                                                                        : 0.001;
}

bool OptimizeStepAt(TBradleyTEvList& Model, int32_t I, const foundation::TCorvaDoubleList& Target,
                    const chartdata::OrbFigureRecord& OrbFigure, bool Inverse) {
  const double t = Target.Get(I);
  if (t == MissingValue || Model.Combined.Get(I) == MissingValue) return false;
  const double b = Model.ValueAtBar(I, OrbFigure);
  if (b == MissingValue) return false;
  // The barometer as it is shown: turned over with Inverse, and learned so.
  const double sign = Inverse ? -1 : 1;
  // Stored before the weights move, so Combined holds the barometer that produced this error.
  Model.Combined.Put(I, sign * b);
  const double err = t - sign * b;
  for (const BradleyHit hit : Model.BarHits(I)) {
    const int32_t g = Model.GroupOfEvent(hit.EventIndex);
    if (g < 0) continue;
    models::ModelEventItem& item = Model.Events.ItemRef(hit.EventIndex);
    if (item.Event.ViewMark == 0) continue;
    const double s = models::HitStrength(item, hit.Deviation, hit.Value, OrbFigure);
    // The error is fixed before the loop, so the order of the hits does not change what it is.
    // With an error of 2, a strength of 0.5, both group factors 1 and a rate of 0.001, the weight
    // moves by 0.001.
    const double d = std::clamp(sign * Model.UseWeights.Get(g) * err * s *
                                    LearningRate(item.Event) * Model.Weights.Get(g),
                                -1e10, 1e10);
    item.Weight = std::clamp(item.Weight + d, -1e10, 1e10);
  }
  return true;
}

double CorrelationPercent(const TBradleyTEvList& Model, const foundation::TCorvaDoubleList& Target,
                          int32_t From, int32_t To) {
  foundation::TCorvaDoubleAndDoubleList pairs;
  for (int32_t i = std::max(From, 0); i <= To; ++i) {
    const double c = Model.Combined.Get(i), t = Target.Get(i);
    if (c != MissingValue && t != MissingValue) pairs.Add(c, t);
  }
  if (pairs.Count() <= 24) return MissingValue;
  const double r = pairs.Correlation(0);
  return r == MissingValue ? MissingValue : 100 * r;
}

void ZeroEventWeights(TBradleyTEvList& Model) {
  for (int32_t e = 0; e < Model.Events.Count(); ++e) Model.Events.ItemRef(e).Weight = 0;
}

int32_t OptimisationStepLimit(int32_t StopRule, int32_t Steps) {
  if (StopRule == 0) return Steps;
  if (StopRule == 1) return MaxOptimisationSteps;
  return 10000;
}

int32_t OptimisationRefreshInterval(int32_t PriceBars) { return PriceBars <= 3000 ? 500 : 1000; }

}  // namespace bradley
