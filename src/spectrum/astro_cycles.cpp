/*
 * Fits sine and cosine sums of body angles to a price target and keeps those whose curve
 * correlates with it. Control runs from SearchAstroCycles to SearchOnce, which lists the
 * candidates, has FitCandidate fill each one in parallel, then accepts them one after another in
 * list order. The accepted terms go on to the display ranges, the simple spectrum and the
 * functions that turn them into events. The targets must be computed before the search, because
 * the fits only read them. Periods are in centuries inside the fits and in days in the results.
 */
#include "spectrum/astro_cycles.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "events/event_periods.h"
#include "events/user_wave.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/pair_lists.h"
#include "foundation/parallel_pieces.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"
#include "spectrum/astro_coordinates.h"

namespace spectrum {

using foundation::IsMissing;
using foundation::MissingValue;

namespace {

constexpr double Radian = 3.14159265358979323846 / 180;
constexpr int MoonSlot = 1;
constexpr int32_t Yellow = 0x00FFFF, Blue = 0xFF0000, Red = 0x0000FF;

// Centuries to days, as the search states periods.
constexpr double DaysPerCentury = 36525;

// Harmonic 3 at 150° gives 450, reduced to 90. A non-cycling pair keeps the plain product; for
// whole harmonics both forms have the same sine and cosine up to rounding.
double HarmonicAngle(double H, double A, bool NonCycling) {
  const double x = H * A;
  return NonCycling ? x : foundation::RealMod(360, x);
}

std::string Fixed(const char* Format, double X) {
  char s[48];
  std::snprintf(s, sizeof s, Format, X);
  return s;
}

// One candidate of the search: its objects and kind, and what its fits gave.
struct Candidate {
  uint8_t Kind = 0;
  int32_t Object1 = 0, Object2 = 0;
  // Stays missing when the objects have no synodic period. Such a candidate gets no correlations
  // either, and that is what makes the acceptance pass drop it.
  double PeriodDays = MissingValue;
  bool NonCycling = false;
  // r of each interval fitted, up to the first that failed (missing or below the critical
  // correlation); the coefficients of the last interval when every interval was fitted.
  std::vector<double> Correlations;
  // Indexed directly by harmonic number, so element 0 is unused and stays zero.
  std::array<double, MaxTermHarmonics + 1> SinCoef{}, CosCoef{};
};

// The fits of one candidate over the intervals, with its per-bar angles computed once.
void FitCandidate(const AstroCycleInput& Input, int32_t Intervals, Candidate& C) {
  const foundation::CompositeCriteria& k = Input.Criteria;
  const models::TFindDynamic& model = *Input.Model;
  const prices::TTime_Set& series = model.Prices();
  const double t = events::SynodicPeriod(C.Object1, C.Object2, C.Kind);
  if (IsMissing(t)) return;
  C.PeriodDays = t * DaysPerCentury;
  C.NonCycling = events::IsNonCyclingPair(C.Object1, C.Object2, C.Kind);
  // The row is used below without a null test, so each kind listed in CycleKinds must have a row
  // in the coordinate table.
  const TermCoordinate* coordinate = CoordinateOfCycleKind(C.Kind);
  const bool onGrid = Input.CallerTarget != nullptr;
  // A caller's own target wins over the automatic and manual ones. It is indexed by grid bar, the
  // others by price bar, so the bar count, the angles and the window function all switch on the
  // same flag.
  const prices::TTempArray& target = onGrid ? *Input.CallerTarget : Input.Targets->For(C.PeriodDays);
  const int32_t h_count = std::clamp(k.Overtones, 1, MaxTermHarmonics);
  // Per price bar (per grid bar on the grid), computed on the first interval that needs them.
  std::vector<double> angles;
  const int32_t bars = onGrid ? model.DynBarCount() : series.Count();
  const auto angle_at = [&](int32_t i) {
    // One element more than there are bars lets bars be indexed from 1, with element 0 left
    // missing. It also keeps the vector non-empty when there are no bars, so this block runs once
    // per candidate.
    if (angles.empty()) {
      angles.assign(static_cast<size_t>(bars) + 1, MissingValue);
      for (int32_t b = 1; b <= bars; ++b) {
        // Positions are stored by grid bar, so a price bar has to be mapped through its time
        // first.
        const int32_t gridBar = onGrid ? b : model.TimeToBarClamped(series.Bar(b).Time);
        const events::PositionRecord& r = model.Bar(gridBar).Position;
        const double v1 = events::RecordValue(r, coordinate->Array, C.Object1);
        // A single object is measured against 0, which makes the angle its own position; no second
        // lookup is made.
        const double v2 = C.Object1 == C.Object2 ? 0 : events::RecordValue(r, coordinate->Array, C.Object2);
        if (IsMissing(v1) || IsMissing(v2)) continue;
        const double a = v1 - v2;
        angles[static_cast<size_t>(b)] = C.NonCycling ? a : foundation::RealMod(360, a);
      }
    }
    return i >= 0 && i <= bars ? angles[static_cast<size_t>(i)] : MissingValue;
  };
  for (int32_t j = 0; j < Intervals; ++j) {
    int32_t i3 = 0, i2 = 0, i1 = 0;
    const bool window = onGrid ? foundation::FitCycleWindowModel(k, model, *Input.Profile, C.PeriodDays, j, i3, i2, i1)
                               : foundation::FitCycleWindow(k, model, *Input.Profile, C.PeriodDays, j, i3, i2, i1);
    // An interval without a window ends the fit. The list of correlations is then shorter than the
    // number of intervals, which rejects the candidate.
    if (!window) return;
    std::array<double, MaxTermHarmonics + 1> s{}, c{};
    for (int32_t h = 1; h <= h_count; ++h) {
      // Harmonics shorter than MinimalOvertone ticks keep zero coefficients. With a 30-day period,
      // a one-day tick and a minimum of 5, harmonic 6 (5 days) is fitted and harmonic 7 (about 4.3
      // days) is skipped.
      if (k.MinimalOvertone * series.Tick > t / h) continue;
      for (int32_t i = i3; i <= i2; ++i) {
        const double v = target.Get(i), a = angle_at(i);
        if (IsMissing(v) || IsMissing(a)) continue;
        const double x = HarmonicAngle(h, a, C.NonCycling) * Radian;
        // The sums are not divided by the number of bars: a common positive factor leaves the
        // correlation unchanged. The coefficients therefore grow with the length of the window and
        // are not amplitudes in the target's units.
        s[static_cast<size_t>(h)] += v * std::sin(x);
        c[static_cast<size_t>(h)] += v * std::cos(x);
      }
    }
    // A temporary term evaluates the fitted curve, so the verification uses the same formula as
    // the later drawing. Its harmonic count and non-cycling flag must be set before ValueAt is
    // called.
    TTerm fitted;
    fitted.SinCoef = s;
    fitted.CosCoef = c;
    fitted.HarmonicCount = h_count;
    fitted.NonCycling = C.NonCycling;
    foundation::TCorvaDoubleAndDoubleList pairs;
    for (int32_t i = i2; i <= i1; ++i) {
      const double v = target.Get(i), a = angle_at(i);
      if (!IsMissing(v) && !IsMissing(a)) pairs.Add(fitted.ValueAt(a), v);
    }
    const double r = pairs.Correlation(0);
    // The value is stored before it is tested, so a failing one stays in the list. A candidate
    // that fails only on its last interval thus has a full list, and the acceptance pass has to
    // compare the values again.
    C.Correlations.push_back(r);
    if (IsMissing(r) || r < k.CriticalCorrelation) return;
    C.SinCoef = s;
    C.CosCoef = c;
  }
}

// Lists the bodies that are both chosen in the criteria and present in the model, then pairs them
// for each kind. The inner loop starts at the outer index, so each pair comes once, lower slot
// first, and each body also comes alone. Three bodies give 6 geocentric, 6 heliocentric and 3
// phase candidates, 15 in all.
std::vector<Candidate> CandidatesOf(const AstroCycleInput& Input) {
  std::vector<int32_t> bodies;
  const foundation::ObjectSet in_model = Input.Model->ObjectSet();
  for (int32_t s = 0; s < foundation::NumObjectSlots; ++s)
    if (Input.Criteria.InvolvedObjects.Contains(s) && in_model.Contains(s)) bodies.push_back(s);
  std::vector<Candidate> list;
  for (const int kind : CycleKinds)
    for (size_t a = 0; a < bodies.size(); ++a)
      for (size_t b = a; b < bodies.size(); ++b) {
        if (kind == 7 && a != b) continue;  // a phase is of one object
        Candidate c;
        c.Kind = static_cast<uint8_t>(kind);
        c.Object1 = bodies[a];
        c.Object2 = bodies[b];
        list.push_back(c);
      }
  return list;
}

// One search with Intervals intervals; false after Break, the terms then those of the candidates
// fitted before it (the others have no correlations).
bool SearchOnce(const AstroCycleInput& Input, int32_t Intervals, std::vector<TTerm>& Terms) {
  std::vector<Candidate> candidates = CandidatesOf(Input);
  const auto n = static_cast<int64_t>(candidates.size());
  const auto body = [&](int64_t First, int64_t Last) {
    // Each piece writes only to its own elements of the vector, whose size no longer changes, so
    // no lock is needed.
    for (int64_t i = First; i < Last; ++i) FitCandidate(Input, Intervals, candidates[static_cast<size_t>(i)]);
  };
  const int64_t bars = Input.CallerTarget ? Input.Model->DynBarCount() : Input.Model->Prices().Count();
  // The second argument grows with candidates, bars, harmonics and intervals, an estimate of the
  // total work. Without a progress callback the search cannot be stopped.
  const bool done = foundation::ForPieces(n, n * bars * std::max(1, Input.Criteria.Overtones) * Intervals,
                                          body, [&](int64_t Done) {
                                            return !Input.Progress || Input.Progress(Done, n);
                                          });
  // Acceptance in the serial order.
  Terms.clear();
  const double critical = Input.Criteria.CriticalCorrelation;
  for (const Candidate& c : candidates) {
    // Drops candidates that had no period, ran out of windows, failed before the last interval or
    // were not reached before a Break.
    if (static_cast<int32_t>(c.Correlations.size()) < Intervals) continue;
    if (c.PeriodDays < Input.MinPeriodDays) continue;
    bool accepted = true;
    double r = MissingValue;
    for (int32_t j = 0; j < Intervals && accepted; ++j) {
      r = c.Correlations[static_cast<size_t>(j)];
      // A correlation exactly equal to that of a term already accepted is turned into a missing
      // one, which rejects the candidate. The result depends on the order of the candidates, so
      // this loop must stay serial.
      for (const TTerm& t : Terms)
        if (t.Correlation == r) r = MissingValue;
      accepted = !IsMissing(r) && r >= critical;
    }
    if (!accepted) continue;
    TTerm t;
    t.Object1 = c.Object1;
    t.Object2 = c.Object2;
    t.CoordKind = c.Kind;
    // After the loop r holds the value of the last interval, the oldest one, not a mean over the
    // intervals.
    t.Correlation = r;
    t.PeriodDays = c.PeriodDays;
    t.SinCoef = c.SinCoef;
    t.CosCoef = c.CosCoef;
    t.HarmonicCount = std::clamp(Input.Criteria.Overtones, 1, MaxTermHarmonics);
    t.NonCycling = c.NonCycling;
    // Samples the curve, so the coefficients, the harmonic count and the non-cycling flag must
    // already be filled in.
    t.UpdateRange();
    bool duplicate = false;
    // Two terms count as one when their periods differ by less than 2% of their mean and their
    // correlations by less than 0.02. Periods of 100 and 101 days (limit 2.01) with r 0.51 and
    // 0.52 are one; the earlier candidate stays, even if the later one correlates better.
    for (const TTerm& o : Terms)
      duplicate = duplicate || (std::fabs(o.PeriodDays - t.PeriodDays) < 0.02 * (t.PeriodDays + o.PeriodDays) / 2 &&
                                std::fabs(o.Correlation - t.Correlation) < 0.02);
    if (!duplicate) Terms.push_back(t);
  }
  // By correlation, highest first; a later term passes an earlier one only when strictly higher.
  std::stable_sort(Terms.begin(), Terms.end(),
                   [](const TTerm& A, const TTerm& B) { return A.Correlation > B.Correlation; });
  return done;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TTerm

double TTerm::ValueAt(double X) const {
  double s = 0;
  // The second bound keeps the index inside the arrays if the count is ever set above their size.
  // A count of 0 gives 0 at every angle.
  for (int32_t h = 1; h <= HarmonicCount && h <= MaxTermHarmonics; ++h) {
    const double x = HarmonicAngle(h, X, NonCycling) * Radian;
    s += SinCoef[static_cast<size_t>(h)] * std::sin(x) + CosCoef[static_cast<size_t>(h)] * std::cos(x);
  }
  return s;
}

void TTerm::UpdateRange() {
  // The starting values lie far outside the expected curve, so the first sample replaces both.
  // Samples are 0.72° apart and include both 0° and 360°.
  MinValue = 1e15;
  MaxValue = -1e15;
  for (int i = 0; i <= 500; ++i) {
    const double v = ValueAt(i * 360.0 / 500);
    MinValue = std::min(MinValue, v);
    MaxValue = std::max(MaxValue, v);
  }
}

std::string TTerm::Text(const foundation::GlyphSettings& Glyphs) const {
  const TermCoordinate* c = CoordinateOfCycleKind(CoordKind);
  // A kind without a row in the coordinate table leaves the word empty rather than failing.
  const std::string word = c ? std::string(c->CycleWord) : std::string();
  const auto name = [&](int32_t Slot) { return Glyphs.ObjectSlotNames[static_cast<size_t>(Slot)]; };
  std::string s = Object1 == Object2 ? name(Object1) + word + " position"
                                     : name(Object1) + " - " + name(Object2) + word + " angle";
  return s + "  r=" + Fixed("%5.4f", Correlation) + "  T=" + foundation::PeriodToText(0, PeriodDays);
}

std::string TTerm::ShortText(const foundation::GlyphSettings& Glyphs) const {
  const TermCoordinate* c = CoordinateOfCycleKind(CoordKind);
  const std::string word = c ? std::string(c->CycleShortWord) : std::string();
  const auto glyph = [&](int32_t Slot) { return foundation::GlyphText(Glyphs.ObjectGlyph[static_cast<size_t>(Slot)]); };
  return Object1 == Object2 ? glyph(Object1) + word : glyph(Object1) + " - " + glyph(Object2) + word;
}

void TTerm::DrawComposite(QPainter& Canvas, const foundation::ScreenRect& Rect) const {
  // At least 1, since the width divides the angle below. Both edges are sampled, so a width of 100
  // gives 101 values, 3.6° apart.
  const int32_t width = std::max(1, Rect.Right - Rect.Left);
  foundation::TCorvaDoubleList values;
  for (int32_t x = 0; x <= width; ++x) values.Add(ValueAt(x * 360.0 / width));
  values.DrawColorBars(Canvas, Rect, 0, values.Count() - 1, Red, Blue, Yellow);
}

// ---------------------------------------------------------------------------------------------
// Targets

prices::IndexDefinition AstroCycleTargets::AutoDefinition(int32_t Width) {
  prices::IndexDefinition d;
  d.Kind = prices::IndexKindRelativeOscillator;
  d.RpoWindow1 = 1;
  d.RpoWindow2 = Width;
  d.RpoWindow3 = Width;
  d.RpoMethod = 1;
  d.RpoField = 3;
  return d;
}

void AstroCycleTargets::ComputeAuto(prices::TTime_Set& Series) {
  for (size_t k = 0; k < Widths.size(); ++k) {
    // Bars are numbered from 1, hence the extra element. Everything starts as missing, so bars the
    // index leaves unset are skipped by the fits, and an empty series gives a column with no
    // values.
    Auto[k] = prices::TTempArray(Series.Count() + 1);
    Auto[k].Fill(MissingValue);
    if (Series.Count() > 0) Series.CalcIndex(AutoDefinition(Widths[k]), &Auto[k]);
  }
}

void AstroCycleTargets::ComputeManual(prices::TTime_Set& Series, const prices::IndexDefinition& Definition) {
  Manual = prices::TTempArray(Series.Count() + 1);
  Manual.Fill(MissingValue);
  if (Series.Count() > 0) Series.CalcIndex(Definition, &Manual);
}

// The limits are exclusive: 69.9 days takes width 10, exactly 70 takes width 30, and 365 takes
// width 100. The reference points into this object, so the object must outlive its use.
const prices::TTempArray& AstroCycleTargets::For(double PeriodDays) const {
  if (UseManual) return Manual;
  if (PeriodDays < 70) return Auto[0];
  if (PeriodDays < 210) return Auto[1];
  if (PeriodDays < 350) return Auto[2];
  if (PeriodDays < 700) return Auto[3];
  return Auto[4];
}

// ---------------------------------------------------------------------------------------------
// The search

AstroCycleResult SearchAstroCycles(const AstroCycleInput& Input) {
  AstroCycleResult result;
  // Without a model, a profile or some target the result is empty, with Stopped false and
  // IntervalsUsed 0.
  if (!Input.Model || !Input.Profile || (!Input.Targets && !Input.CallerTarget)) return result;
  int32_t intervals = std::max(1, Input.Criteria.VerificationIntervals);
  for (;;) {
    if (!SearchOnce(Input, intervals, result.Terms)) {
      result.Stopped = true;
      break;
    }
    // Each retry fits all candidates afresh. Starting from 3 intervals, a search that finds one
    // term runs again with 2, then with 1, and then keeps whatever it has.
    if (result.Terms.size() > 1 || intervals < 2 || Input.CallerTarget) break;
    --intervals;
  }
  result.IntervalsUsed = intervals;
  // The ranges.
  std::vector<TTerm>& terms = result.Terms;
  if (!terms.empty()) {
    double lo = terms[0].PeriodDays, hi = lo, rlo = terms[0].Correlation, rhi = rlo;
    for (const TTerm& t : terms) {
      lo = std::min(lo, t.PeriodDays);
      hi = std::max(hi, t.PeriodDays);
      rlo = std::min(rlo, t.Correlation);
      rhi = std::max(rhi, t.Correlation);
    }
    // Periods of 30 and 80 days widen by 2 to the range 28 to 82. With 10 and 400 the lower end
    // would be -5.6, so it becomes one tick of the series in days. A single term leaves a range of
    // zero width.
    const double widen = (hi - lo) / 25;
    lo -= widen;
    hi += widen;
    if (lo < 0) lo = Input.Model->Prices().Tick * DaysPerCentury;
    result.ShortestPeriod = lo;
    result.LongestPeriod = hi;
    // Accepted terms are at or above the critical correlation, so the lower limit comes out as the
    // critical value itself.
    result.LowestCorrelation = std::min(Input.Criteria.CriticalCorrelation, rlo);
    result.HighestCorrelation = std::max(0.0, rhi);
  }
  // Columns are numbered in slot order, not in order of correlation, and without gaps.
  int32_t column = 0;
  for (const TTerm& t : terms) {
    result.TermObjects.Include(t.Object1);
    result.TermObjects.Include(t.Object2);
  }
  for (int32_t s = 0; s < foundation::NumObjectSlots; ++s)
    result.ObjectColumn[static_cast<size_t>(s)] = result.TermObjects.Contains(s) ? ++column : 0;
  // The simple spectrum of the width-10 target over the learning bars (none without the automatic
  // targets).
  if (!terms.empty() && Input.Targets) {
    const prices::TTime_Set& series = Input.Model->Prices();
    const int32_t last = std::min(Input.Profile->TrainingEndIndex(), series.Count());
    // At least 2, because the spacing of the periods divides by one less than this.
    const int32_t periods = std::max(2, Input.SpectrumPeriods);
    std::vector<double> amplitudes(static_cast<size_t>(periods), 0);
    foundation::ForPieces(periods, int64_t{periods} * std::max(1, last), [&](int64_t First, int64_t Last) {
      for (int64_t k = First; k < Last; ++k) {
        // The periods are evenly spaced, the first the shortest and the last the longest, then
        // turned into centuries to match the bar times. Over 28 to 82 days with 151 periods,
        // number 75 is 55 days.
        const double p = (result.ShortestPeriod +
                          (result.LongestPeriod - result.ShortestPeriod) * static_cast<double>(k) / (periods - 1)) /
                         DaysPerCentury;
        double sc = 0, ss = 0;
        for (int32_t i = 1; i <= last; ++i) {
          // Reads the first automatic column even when the manual target is in use, so ComputeAuto
          // is needed whenever Targets is given.
          const double v = Input.Targets->Auto[0].Get(i);
          if (IsMissing(v)) continue;
          const double a = foundation::RealMod(360, 360 * series.Bar(i).Time / p) * Radian;
          sc += v * std::cos(a);
          ss += v * std::sin(a);
        }
        // The length of the sine and cosine pair does not depend on the phase of the cycle. Each
        // piece fills its own elements, and the list is built afterwards in order.
        amplitudes[static_cast<size_t>(k)] = std::hypot(sc, ss);
      }
    });
    for (double a : amplitudes) result.SimpleSpectrum.Add(a);
    result.SimpleSpectrum.Smooth(5, 3);
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// Handing over

namespace {

double TermOrb(const TTerm& T, const foundation::CompositeCriteria& Criteria) {
  // The Moon is tested first, so its orb also applies when the pair is non-cycling.
  if (T.Object1 == MoonSlot || T.Object2 == MoonSlot) return Criteria.OrbMoon;
  return T.NonCycling ? Criteria.OrbSunMercuryVenus : Criteria.Orb;
}

template <class Each>
void ForEachCentre(const TTerm& T, const foundation::CompositeCriteria& Criteria, Each&& F) {
  const double orb = TermOrb(T, Criteria);
  // A zero orb would keep the centre at 0 and the loop below would never end; such a term makes no
  // events. An orb of 10 gives centres 0, 5, ... 355, that is 72 of them.
  if (!(orb > 0)) return;
  for (int k = 0; k * orb / 2 < 360; ++k) F(k * orb / 2, orb);
}

}  // namespace

int32_t AstroCycleEventCount(const std::vector<TTerm>& Terms,
                             const foundation::CompositeCriteria& Criteria, int32_t MinTerms) {
  if (static_cast<int32_t>(Terms.size()) < MinTerms) return 0;
  int32_t n = 0;
  // Uses the same generator as AstroCycleEvents, so the two cannot drift apart. The static-cycle
  // event is not counted.
  for (const TTerm& t : Terms) ForEachCentre(t, Criteria, [&](double, double) { ++n; });
  return n;
}

void AstroCycleEvents(const std::vector<TTerm>& Terms, const foundation::CompositeCriteria& Criteria,
                      int32_t MinTerms, const foundation::GlyphSettings& Glyphs,
                      models::TEvList& Model, models::TEvList* Extra) {
  // Comes before the test on the number of terms, so Model gets this event even when there are too
  // few terms. Extra does not get it.
  Model.EnsureStaticCycleEvent(Glyphs);
  if (static_cast<int32_t>(Terms.size()) < MinTerms) return;
  const models::EventItemValues values{1.0, MissingValue, MissingValue, models::DefaultKernelWidth};
  for (const TTerm& t : Terms)
    ForEachCentre(t, Criteria, [&](double Centre, double Orb) {
      events::EventRecord e;
      e._T = events::KindAngleDifference;
      e._CM = 0;
      e._C = 0;
      e._COF = 100;
      events::AngleDifferenceParams& p = e.AngleDifference;
      p.AN1 = 1;
      p.AN2 = foundation::ObjectSet{t.Object1};
      p.AN3 = 1;
      // For a single object both sets hold the same body; the event keeps the term's own
      // convention.
      p.AN4 = foundation::ObjectSet{t.Object2};
      p.AN5 = Centre;
      p.AN6 = Orb;
      p.AN61 = 0;
      p.AN7 = t.CoordKind;
      p.AN8 = 0;
      Model.AddEvent(e, std::nullopt, values);
      if (Extra) Extra->AddEvent(e, std::nullopt, values);
    });
}

void AstroCycleTermEvents(const std::vector<TTerm>& Terms, const foundation::CompositeCriteria& Criteria,
                          const foundation::GlyphSettings& Glyphs, models::TEvList& Events) {
  // This list takes the static-cycle event and is then thrown away; the caller's list goes in as
  // Extra and receives only the angle events. MinTerms 0 means that even one term is enough.
  models::TEvList withStatic;
  AstroCycleEvents(Terms, Criteria, 0, Glyphs, withStatic, &Events);
}

bool SameConfiguration(const TTerm& A, const TTerm& B) {
  // The order of the objects matters here. The search lists the lower slot first, so its terms
  // compare correctly without trying the swapped pair.
  return A.Object1 == B.Object1 && A.Object2 == B.Object2 && A.CoordKind == B.CoordKind;
}

void MergeAstroCycles(const std::vector<TTerm>& FoundTerms, const models::TEvList& Found,
                      std::vector<TTerm>* Terms, models::TEvList* Events) {
  if (Events)
    for (const models::ModelEventItem& item : Found.Items())
      if (!Events->Contains(item.Event))
        Events->AddEvent(item.Event, std::nullopt, {1.0, 1e10, 1e10, models::DefaultKernelWidth});
  if (!Terms) return;
  for (const TTerm& t : FoundTerms) {
    // The target list grows as the loop runs, so a configuration repeated within FoundTerms is
    // also added only once.
    const bool known =
        std::any_of(Terms->begin(), Terms->end(), [&](const TTerm& o) { return SameConfiguration(o, t); });
    if (known) continue;
    // The harmonic count stays 0 with the coefficients, so ValueAt of such a copy gives 0
    // everywhere. It serves as a record of the configuration and its fit, not for drawing or for
    // making a wave.
    TTerm copy;
    copy.Object1 = t.Object1;
    copy.Object2 = t.Object2;
    copy.CoordKind = t.CoordKind;
    copy.PeriodDays = t.PeriodDays;
    copy.Correlation = t.Correlation;
    copy.NonCycling = t.NonCycling;
    Terms->push_back(copy);
  }
}

events::EventRecord PlanetaryWaveEvent(const TTerm& Term, const events::EventRecord& Template) {
  events::EventRecord e = Template;
  e._T = events::KindWave;
  e.VVal1 = 1;
  events::UserWave& w = e.Wave.UWAVE;
  const TermCoordinate* c = CoordinateOfCycleKind(Term.CoordKind);
  w.WaveType = 0;  // a wave on the objects' angle
  w.Coordinate = static_cast<uint8_t>(c ? c->WaveCoordinate : 0);
  w.Coef1 = 1;
  // The weights 1 and -1 rebuild the difference of the first object minus the second, the angle
  // the coefficients were fitted on. A single object gets weight 0 for the second.
  w.Coef2 = Term.Object1 == Term.Object2 ? 0 : -1;
  w.Coef3 = w.Coef4 = 0;
  w.Obj1 = static_cast<uint8_t>(Term.Object1);
  w.Obj2 = static_cast<uint8_t>(Term.Object1 == Term.Object2 ? 0 : Term.Object2);
  for (int h = 1; h <= events::WaveHarmonicCount; ++h) {
    // The wave's harmonics are numbered from 0 and the term's from 1, hence the shift. A harmonic
    // that was not fitted is written with zero coefficients, replacing the template's.
    events::WaveHarmonic& k = w.Harmonics[h - 1];
    k.A = static_cast<float>(Term.SinCoef[static_cast<size_t>(h)]);
    k.B = static_cast<float>(Term.CosCoef[static_cast<size_t>(h)]);
    k.N = static_cast<float>(h);
  }
  return e;
}

std::string PlanetaryWaveFormula(int32_t N) {
  if (N <= 2 || N >= 50) return {};
  std::string s = "L1";
  // Starts from the first name so that no plus sign leads: 4 gives L1+L2+L3+L4.
  for (int32_t k = 2; k <= N; ++k) s += "+L" + std::to_string(k);
  return s;
}

void MakeNNRequest(bool LinearOnly, bool UseSolutionOptions, const foundation::T_QV_All_Options& Style,
                   strategies::NNRequest& Request, strategies::NNRequestChannel& Channel,
                   strategies::NNRequestMessage& Message) {
  const foundation::TrainingRegimeRecord& t = Style.AstroTraining;
  // UseSolutionOptions governs only the regime and the number of bars; the memory and the hidden
  // units come from the style either way.
  strategies::PackNNRequest(Request, LinearOnly ? 0 : 1, LinearOnly ? 1 : 0, UseSolutionOptions ? t.Kind : 1,
                            UseSolutionOptions ? t.Bars : 1000, LinearOnly ? 1 : 0, t.StockMarketMemory,
                            t.HiddenUnits, "Astro Model", Channel, Message);
}

}  // namespace spectrum
