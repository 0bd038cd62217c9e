/*
 * Does the arithmetic behind a composite: it turns a term into a value for each bar, samples a
 * price index on the same bars, and reshapes that index into the target to be learned. ShapeOf
 * fixes the period and the kind of term first; ComputeTermSeries uses it to fill the series and
 * the cycle numbers, and MakeTarget reads those cycle numbers to find where one cycle ends.
 * CollectSpreads then pairs term values with target values, and ProjectComposite reads a finished
 * distribution back at each bar's term value. Bars are numbered from 1, and MissingValue marks a
 * bar without a value throughout.
 */
#include "composite/composite_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astro/search.h"
#include "composite/harmonics.h"
#include "events/event_periods.h"
#include "foundation/double_list.h"
#include "foundation/parallel_pieces.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "prices/work_column.h"

namespace composite {

using foundation::IsMissing;
using foundation::MissingValue;

namespace {

constexpr int MoonSlot = 1;
constexpr double OnBarTolerance = 1e-6 * foundation::OneDay;
// The cycle number of a bar without a term value.
constexpr int64_t NoCycle = std::numeric_limits<int64_t>::min();

bool IsLatitudeLike(uint8_t Code) { return Code == 4 || Code == 5; }

double BarValue(const models::TFindDynamic& Model, events::PositionArray Array, int32_t Bar,
                int Slot) {
  return events::RecordValue(Model.Bar(Bar).Position, Array, Slot);
}

// The two bodies' values at a bar (A from chart 1 in pair mode 0), from the converted values
// when a table holds them (VA, VB), else from the bar records.
struct PairValues {
  double A, B;
};
PairValues ValuesAt(const CompositeSpec& Spec, events::PositionArray Array,
                    const models::TFindDynamic& Model, const foundation::ChartRecord& Chart1,
                    int32_t Bar, const std::vector<double>* VA = nullptr,
                    const std::vector<double>* VB = nullptr) {
  const double b = VB ? (*VB)[static_cast<size_t>(Bar)] : BarValue(Model, Array, Bar, Spec.ObjectB);
  // Pair mode 0 is tested first, so a body paired with itself still takes A from the chart and B
  // from the bar. Only in the other mode does A simply repeat B.
  const double a = Spec.PairMode == 0 ? events::ChartValue(Chart1, Array, Spec.ObjectA)
                   : Spec.ObjectA == Spec.ObjectB ? b
                   : VA ? (*VA)[static_cast<size_t>(Bar)]
                        : BarValue(Model, Array, Bar, Spec.ObjectA);
  return {a, b};
}

bool SameBody(const CompositeSpec& Spec) { return Spec.ObjectA == Spec.ObjectB && Spec.PairMode == 1; }

}  // namespace

TermShape ShapeOf(const CompositeSpec& Spec) {
  TermShape s;
  s.Coordinate = spectrum::CoordinateOfCode(Spec.Code);
  // A harmonic of 0 counts as 1, which avoids a division by zero; harmonic 4 gives a period of 90.
  s.Period = 360 / (Spec.Harmonic == 0 ? 1 : Spec.Harmonic);
  s.NonCycling = !Spec.Midpoint && Spec.PairMode == 1 && Spec.ObjectA != Spec.ObjectB &&
                 events::IsNonCyclingPair(Spec.ObjectA, Spec.ObjectB, Spec.Code);
  s.Wrap = events::PairHasFullCycle(Spec.ObjectA, Spec.ObjectB, Spec.Code);
  // For these terms the cycle numbers are signs, so MakeTarget takes a change of sign as the cycle
  // boundary instead of a change of number.
  s.SignedBoundaries = s.NonCycling || IsLatitudeLike(Spec.Code);
  return s;
}

bool TermAvailable(const CompositeSpec& Spec, const models::TFindDynamic& Model,
                   const foundation::ChartRecord& Chart1) {
  const spectrum::TermCoordinate* c = spectrum::CoordinateOfCode(Spec.Code);
  if (!c || !spectrum::BodiesAllowed(*c, Spec.ObjectA, Spec.ObjectB)) return false;
  if (Model.DynBarCount() < 1) return false;
  // Only bar 1 is probed, so a term that passes can still have missing values at later bars.
  const PairValues v = ValuesAt(Spec, c->Array, Model, Chart1, 1);
  return !IsMissing(v.A) && !IsMissing(v.B);
}

// A null result means "read the bar records instead": it is given for another position array, a
// slot outside the table and a body that was not filled.
const std::vector<double>* BodyValueTable::Of(events::PositionArray A, int Slot) const {
  if (A != Array || Slot < 0 || Slot >= foundation::NumObjectSlots) return nullptr;
  const std::vector<double>& v = Values[static_cast<size_t>(Slot)];
  return v.empty() ? nullptr : &v;
}

void FillBodyValues(const models::TFindDynamic& Model, events::PositionArray Array,
                    const foundation::ObjectSet& Bodies, BodyValueTable& Table) {
  Table.Array = Array;
  const int32_t n = Model.DynBarCount();
  for (int slot = 0; slot < foundation::NumObjectSlots; ++slot) {
    std::vector<double>& v = Table.Values[static_cast<size_t>(slot)];
    // Each slot is cleared even when its body is not wanted, so values from an earlier fill cannot
    // be mistaken for current ones.
    v.clear();
    if (!Bodies.Contains(slot) || n < 1) continue;
    // One entry more than there are bars lets a bar number serve directly as the index.
    v.resize(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i <= n; ++i) v[static_cast<size_t>(i)] = BarValue(Model, Array, i, slot);
  }
}

void ComputeTermSeries(const CompositeSpec& Spec, const TermShape& Shape,
                       const models::TFindDynamic& Model, const foundation::ChartRecord& Chart1,
                       astro::TDArray& Series, double& RangeMin, double& RangeMax,
                       std::vector<int64_t>* Cycles, const BodyValueTable* Table) {
  const int32_t n = Model.DynBarCount();
  const events::PositionArray array =
      Shape.Coordinate ? Shape.Coordinate->Array : events::ArrayNone;
  // A table filled for a different number of bars is ignored and the bar records are read, since
  // its indexes would not match this model.
  const auto converted = [&](int Slot) -> const std::vector<double>* {
    const std::vector<double>* v = Table ? Table->Of(array, Slot) : nullptr;
    return v && v->size() == static_cast<size_t>(n) + 1 ? v : nullptr;
  };
  const std::vector<double>* va = converted(Spec.ObjectA);
  const std::vector<double>* vb = converted(Spec.ObjectB);
  const double p = Shape.Period;
  const bool same = SameBody(Spec);
  // These terms have no fixed circle to fold onto, so their range is found by scanning the values.
  const bool scanned = Shape.NonCycling || IsLatitudeLike(Spec.Code);
  // Circular terms are first computed as raw angles on the circle, unwound and folded below;
  // a whole harmonic without the cycle numbers folds them at once.
  const bool circular = !scanned && Shape.Coordinate && Shape.Coordinate->Circular;
  const bool fold_here = circular && !Spec.Fractional && !Cycles;

  // The raw value of every bar: an angle in [0, 360) of a circular term, else the term value.
  std::vector<double> raw(static_cast<size_t>(n) + 1, MissingValue);
  // Pieces count from 0 and bars from 1, hence k + 1. Each piece writes just its own bars, so the
  // result does not depend on how the bars are divided. Unwinding needs the previous bar and is
  // therefore left to a plain loop.
  foundation::ForPieces(n, static_cast<int64_t>(n) * 4, [&](int64_t First, int64_t Last) {
    for (int64_t k = First; k < Last; ++k) {
      const auto i = static_cast<int32_t>(k + 1);
      const PairValues v = ValuesAt(Spec, array, Model, Chart1, i, va, vb);
      if (IsMissing(v.A) || IsMissing(v.B)) continue;
      double x;
      if (IsLatitudeLike(Spec.Code))
        x = same ? v.A : Spec.Midpoint ? (v.A + v.B) / 2 : v.B - v.A;
      else if (Shape.NonCycling)
        x = foundation::AngleDiff(v.A, v.B);
      else if (same)
        x = foundation::RealMod(360, v.A);
      else if (!Spec.Midpoint)
        x = foundation::RealMod(360, v.B - v.A);
      else {
        const double m = astro::ShortArcMidpoint(v.B, v.A);
        // Doubling makes the two opposite midpoints of a pair the same value: 10 and 190 become 20
        // and 380, and both end at 20.
        x = Spec.MidpointTwice ? foundation::RealMod(360, 2 * m) : m;
      }
      raw[static_cast<size_t>(i)] = x;
      if (fold_here) Series.SetValue(i, FoldToPeriod(x, p));
    }
  });

  // Scanned terms start from sign 0; for the others NoCycle marks bars that must not take part in
  // a boundary.
  if (Cycles) Cycles->assign(static_cast<size_t>(n) + 1, scanned ? 0 : NoCycle);
  if (scanned) {
    // The sentinels double as "nothing found yet", which relies on MissingValue being larger than
    // any real term value.
    double lo = MissingValue, hi = -MissingValue;
    for (int32_t i = 1; i <= n; ++i) {
      const double x = raw[static_cast<size_t>(i)];
      Series.SetValue(i, x);
      if (IsMissing(x)) continue;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
      if (Cycles) (*Cycles)[static_cast<size_t>(i)] = x > 0 ? 1 : x < 0 ? -1 : 0;
    }
    // Rounding and then moving out by 1 leaves a margin: values from -4.3 to 5.6 give the range -5
    // to 7. With no present value the range comes out inverted, 99999 to -99999.
    RangeMin = (lo == MissingValue ? 100000 : std::nearbyint(lo)) - 1;
    RangeMax = (hi == -MissingValue ? -100000 : std::nearbyint(hi)) + 1;
    return;
  }
  RangeMin = 0;
  RangeMax = p;
  // The pieces skip bars with a missing body, so the series still holds its old value there and
  // must be marked now.
  if (fold_here) {
    for (int32_t i = 1; i <= n; ++i)
      if (IsMissing(raw[static_cast<size_t>(i)])) Series.SetValue(i, MissingValue);
    return;
  }
  // The unwound angle u: each step the shorter way round. A fractional harmonic folds u, a whole
  // one the raw angle (the same value, without the rounding of a long unwound sum).
  double u = MissingValue, previous = MissingValue;
  for (int32_t i = 1; i <= n; ++i) {
    const double x = raw[static_cast<size_t>(i)];
    if (IsMissing(x)) {
      Series.SetValue(i, MissingValue);
      continue;
    }
    // A missing bar leaves previous alone, so the step after a gap starts from the last present
    // bar. The angles 350, missing, 5 give u = 350 and then 365, and with period 360 the cycle
    // number goes from 0 to 1.
    u = IsMissing(previous) ? x : u + foundation::AngleDiff(previous, x);
    previous = x;
    if (!circular) {
      Series.SetValue(i, x);
      continue;
    }
    // With harmonic 1.5 the period is 240, which does not divide 360: u = 370 folds to 130,
    // whereas the raw angle 10 would give 10 and make the series jump at each full turn.
    Series.SetValue(i, FoldToPeriod(Spec.Fractional ? u : x, p));
    // Rounding down, not toward zero, keeps backward motion consistent: u = -5 belongs to cycle
    // -1, not 0.
    if (Cycles) (*Cycles)[static_cast<size_t>(i)] = static_cast<int64_t>(std::floor(u / p));
  }
}

void SampleIndexOnGrid(models::TFindDynamic& Model, const prices::IndexDefinition& Index,
                       astro::TDArray& Target) {
  const int32_t n = Model.DynBarCount();
  prices::TTime_Set& prices = Model.Prices();
  prices::TTempArray column(prices.Count() + 1);
  column.Fill(MissingValue);
  if (prices.Count() > 0) prices.CalcIndex(Index, &column);
  // Bars that find no price close enough keep this missing value.
  Target.Fill(MissingValue);
  const double near = 3 * prices.Tick;
  const int32_t m = prices.Count();
  if (m > 0)
    foundation::ForPieces(n, static_cast<int64_t>(n) * 8, [&](int64_t First, int64_t Last) {
      // The bars and the grid both in time order: the bar of each grid moment found once by
      // its moment, then walked forward. A grid moment within a millionth of a day of a bar's
      // moment is on that bar (the grid's moments are computed, the bars' read, and they differ
      // in the last digits).
      int32_t j = prices.IndexAtOrBefore(1, Model.BarTime(static_cast<int32_t>(First + 1)) + OnBarTolerance);
      for (int64_t k = First; k < Last; ++k) {
        const auto i = static_cast<int32_t>(k + 1);
        const double t = Model.BarTime(i);
        while (j < m && prices.Bar(j + 1).Time <= t + OnBarTolerance) ++j;
        // The nearest bar found must be less than three ticks away, so a hole in the prices stays
        // a hole and is not filled with an old value.
        if (std::fabs(prices.Bar(j).Time - t) < near - OnBarTolerance) Target.SetValue(i, column.Get(j));
      }
    });
  // MakeTarget's auto-adjust branch tests Min and Max, so they must match the values just written.
  Target.UpdateMinMax();
}

int32_t AutoAdjustWindow(const CompositeSpec& Spec, const models::TFindDynamic& Model) {
  const int32_t n = Model.DynBarCount();
  // In pair mode 0 body A stands still in the chart, so only body B's own period counts.
  const double t = Spec.PairMode == 0 ? events::SynodicPeriod(Spec.ObjectB, Spec.ObjectB, Spec.Code)
                                      : events::SynodicPeriod(Spec.ObjectA, Spec.ObjectB, Spec.Code);
  double w = 0;
  const double step = (Model.EndTime - Model.StartTime) / n;
  // With a factor of 0.5, a period of 100 days and 2 days per bar this is 25 bars; harmonic 4
  // makes it 6.25, rounded to 6. The 2e9 limits keep the result within int32_t.
  const double bars = Spec.TargetPeriodFactor * t / step;
  if (!IsMissing(t) && std::isfinite(bars) && std::fabs(bars) < 2e9) {
    w = std::trunc(bars);
    const double h = Spec.Harmonic == 0 ? 1 : Spec.Harmonic;
    w = std::isfinite(w / h) && std::fabs(w / h) < 2e9 ? std::nearbyint(w / h) : 0;
  }
  // The window is at least 5 bars but not more than the model has. A missing or unusable period
  // leaves w at 0 and so also gives 5.
  return static_cast<int32_t>(std::min<double>(n, std::max(5.0, w)));
}

void MakeTarget(const CompositeSpec& Spec, const TermShape& Shape,
                const std::vector<int64_t>& Cycles, const models::TFindDynamic& Model,
                foundation::RandomGenerator& Random, astro::TDArray& Target,
                astro::TDArray& Ema, astro::TDArray& Smoothed, int32_t& SmoothWindow) {
  const int32_t n = Model.DynBarCount();
  // Both start as copies of the raw index, and an algorithm that does not smooth them leaves them
  // so.
  for (int32_t i = 1; i <= n; ++i) {
    Ema.SetValue(i, Target.GetValue(i));
    Smoothed.SetValue(i, Target.GetValue(i));
  }
  switch (Spec.Algorithm) {
    case TargetSynodic: {
      // The first present target at bar I or later (bar N's value when none is).
      const auto first_present = [&](int32_t I) {
        for (int32_t j = I; j <= n; ++j)
          if (!IsMissing(Target.GetValue(j))) return Target.GetValue(j);
        return I > n ? 0.0 : Target.GetValue(n);
      };
      const auto cycle = [&](int32_t I) { return Cycles[static_cast<size_t>(I)]; };
      double ref = first_present(1);
      int32_t last = 1;
      // Each pass changes bar i only after reading it, and the bars after i still hold the raw
      // index. first_present(i) depends on that: run after the bar was converted, it would return
      // a ratio instead of a price.
      for (int32_t i = 1; i <= n - 1; ++i) {
        const double a = Target.GetValue(i);
        bool boundary = false;
        if (!Cycles.empty()) {
          if (Shape.SignedBoundaries)
            boundary = cycle(i) * cycle(i + 1) < 0;
          else if (Shape.Coordinate && Shape.Coordinate->Circular)
            boundary = cycle(i) != NoCycle && cycle(i + 1) != NoCycle && cycle(i) != cycle(i + 1);
        }
        int32_t start = 0, end = 0;
        if (boundary) {
          // Bar i opens the new cycle and supplies its reference, so the finished cycle runs from
          // the previous opening bar to i - 1.
          start = last;
          end = i - 1;
          ref = first_present(i);
          last = i;
        }
        if (!IsMissing(a) && !IsMissing(ref)) {
          // The target becomes the relative change since the cycle's first present value: 110
          // against 100 gives 0.1. A division by zero yields no finite number and is stored as
          // missing.
          const double r = a / ref - 1;
          Target.SetValue(i, std::isfinite(r) ? r : MissingValue);
        }
        if (boundary && start != end) {
          const double ts = Target.GetValue(start), te = Target.GetValue(end);
          if (!IsMissing(ts) && !IsMissing(te) && ts != te) {
            // Levels the finished cycle so that it ends where it began. With 0 at the start and
            // 0.1 at the end d is -0.1, so the end gets the full -0.1, the middle -0.05 and the
            // start nothing. Bars after the last boundary are not levelled, as their cycle has no
            // end yet.
            const double d = ts - te;
            for (int32_t j = start; j <= end; ++j) {
              const double v = Target.GetValue(j);
              if (!IsMissing(v))
                Target.SetValue(j, v + static_cast<double>(foundation::LinearInterp(0, d, start, end, j)));
            }
          }
        }
      }
      // The loop stops one bar early because it compares with bar i + 1, so the last bar would
      // otherwise keep a raw price among ratios.
      Target.SetValue(n, MissingValue);
      break;
    }
    case TargetAutoAdjust: {
      if (Target.Min * Target.Max < 0) break;  // an index about 0 is its own oscillator
      // SmoothWindow is set only on this path; in the other cases the caller's value stays.
      SmoothWindow = AutoAdjustWindow(Spec, Model);
      AutoAdjustOscillator(Target, Ema, Smoothed, SmoothWindow, Spec.SmoothTarget);
      break;
    }
    case TargetRandom:
      // Two numbers are drawn per bar, target first. Changing that order would change the targets
      // a given generator state produces.
      for (int32_t i = 1; i <= n; ++i) {
        Target.SetValue(i, Random.Unit());
        Ema.SetValue(i, Random.Unit());
      }
      break;
    default:  // "Simple Index": the index itself
      break;
  }
}

void AutoAdjustOscillator(astro::TDArray& Target, astro::TDArray& Ema, astro::TDArray& Smoothed,
                          int32_t Window, bool Smooth) {
  Ema.Smooth(Window, 1);
  // The halving is in whole bars, so a window of 5 smooths the index over 2.
  if (Smooth) Smoothed.Smooth(Window / 2, 2);
  for (int32_t i = Target.Lo(); i <= Target.Hi(); ++i) {
    if (IsMissing(Target.GetValue(i))) continue;
    const double v = Smooth ? Smoothed.GetValue(i) : Target.GetValue(i);
    const double e = Ema.GetValue(i);
    double r = MissingValue;
    // A zero counts as no value, for the index as well as for the average, and gives a missing
    // result.
    if (v != 0 && !IsMissing(v) && e != 0 && !IsMissing(e)) {
      // Dividing by the absolute average keeps the sign meaning "above" or "below" even for
      // negative data: 102 against 100 and -98 against -100 both give 0.02.
      r = (v - e) / std::fabs(e);
      if (!std::isfinite(r)) r = MissingValue;
    }
    Target.SetValue(i, r);
  }
}

double CompositeOrb(const CompositeSpec& Spec, const TermShape& Shape) {
  const double h = Spec.Harmonic == 0 ? 1 : Spec.Harmonic;
  double orb;
  if (Spec.Code == 4)
    orb = foundation::DmsToDeg(Spec.OrbLat);
  else if (Spec.Code == 5)
    orb = foundation::DmsToDeg(Spec.OrbDecl);
  else {
    // The orb shrinks with the harmonic as the period does: 8 degrees at harmonic 4 become 2.
    orb = foundation::DmsToDeg(Spec.OrbMain) / h;
    // Body A counts as the Moon only in pair mode 1.
    const bool moon = Spec.ObjectB == MoonSlot || (Spec.PairMode == 1 && Spec.ObjectA == MoonSlot);
    if ((Spec.Code == 0 || Spec.Code == 1 || Spec.Code == 7 || Spec.Code == 8) && moon)
      orb = foundation::DmsToDeg(Spec.OrbMoon) / h;
  }
  // These last steps override the choice above, so their order matters. A non-cycling pair takes
  // the declination orb undivided, a zero orb becomes 1, and code 8 finally takes its own orb
  // whatever came before.
  if (Shape.NonCycling) orb = foundation::DmsToDeg(Spec.OrbDecl);
  if (orb == 0) orb = 1;
  if (Spec.Code == 8) orb = Spec.OrbMundo;
  return orb;
}

double CyclesInLearning(const CompositeSpec& Spec, const models::TFindDynamic& Model,
                        const foundation::TPredictorProfile& Profile) {
  const double t = events::SynodicPeriod(Spec.ObjectA, Spec.ObjectB, Spec.Code);
  const double end = Profile.TrainingEnd();
  if (IsMissing(t) || t == 0 || IsMissing(end)) return MissingValue;
  // A learning span of 730 days and a period of 365 give 2 cycles; for a circular term harmonic 4
  // makes that 8, since its period is a quarter as long.
  double c = (end - Model.StartTime) / t;
  const spectrum::TermCoordinate* k = spectrum::CoordinateOfCode(Spec.Code);
  if (k && k->Circular) c *= Spec.Harmonic;
  return c;
}

int32_t LearningStartBar(int32_t Mode, double MemoryCycles, double Cycles, int32_t L) {
  if (Mode == UseAllPoints || IsMissing(Cycles) || Cycles == 0) return 1;
  // Converts cycles to bars in proportion: with L = 1001, 10 cycles in all and 3 to remember, k is
  // 300 and learning starts at bar 701. Asking for more cycles than there are is clamped to bar 1.
  const double k = std::nearbyint((L - 1) * MemoryCycles / Cycles);
  if (!std::isfinite(k)) return 1;
  return foundation::ClampInt(1, L, static_cast<int32_t>(std::clamp<double>(L - k, -2e9, 2e9)));
}

bool EnoughCycles(double Cycles, double Minimum) { return !IsMissing(Cycles) && Cycles > Minimum; }

bool SplitAllowedFor(double CyclesInLearning, int32_t K) {
  // Each of the K parts must hold more than 1.2 cycles: 6 cycles allow 4 parts of 1.5 but not 5 of
  // 1.2. The undivided count is tested for missing as well, because MissingValue divided by K may
  // no longer be recognised.
  return K > 0 && EnoughCycles(CyclesInLearning / K, 1.2) && !IsMissing(CyclesInLearning);
}

SpreadRun CollectSpreads(const astro::TDArray& Series, const astro::TDArray& Target,
                         int32_t First, int32_t Last) {
  // The three lists grow together, so one index gives a point's term value, target value and bar,
  // in bar order.
  SpreadRun run;
  // The range is clipped to the series' bounds only; Target must cover those bars too.
  for (int32_t i = std::max(First, Series.Lo()); i <= Last && i <= Series.Hi(); ++i) {
    const double v = Target.GetValue(i), x = Series.GetValue(i);
    if (IsMissing(v) || IsMissing(x)) continue;
    run.Positions.push_back(x);
    run.Values.push_back(v);
    run.Bars.push_back(i);
  }
  return run;
}

void ProjectComposite(const foundation::TDistribution& Composite,
                      const foundation::TCorvaDoubleList* Mask, const astro::TDArray& Series,
                      astro::TDArray& Curve) {
  const int32_t lo = Series.Lo(), hi = Series.Hi();
  foundation::ForPieces(hi - lo + 1, static_cast<int64_t>(hi - lo + 1) * 4,
                        [&](int64_t First, int64_t Last) {
                          for (int64_t k = First; k < Last; ++k) {
                            const auto i = static_cast<int32_t>(lo + k);
                            const double x = Series.GetValue(i);
                            // A bar without a term value has no place on the composite's axis and
                            // stays missing. Curve must cover the same bars as Series.
                            Curve.SetValue(i, IsMissing(x) ? MissingValue : Composite.GetValue(Mask, x));
                          }
                        });
}

}  // namespace composite
