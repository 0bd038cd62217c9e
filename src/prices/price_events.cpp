#include "prices/price_events.h"

#include <cmath>

#include "prices/index_definition.h"
#include "prices/price_bar.h"
#include "prices/price_series.h"
#include "prices/work_column.h"

namespace prices {
namespace {

using foundation::IsMissing;
using foundation::MissingValue;
using foundation::TCorvaDoubleDistributedListCentral;

bool Present(double x) { return !IsMissing(x); }

// A positive threshold asks for at least that much, zero or negative for at most that much.
bool Meets(double V, double Threshold) { return Threshold > 0 ? V >= Threshold : V <= Threshold; }

// Some member is a class count that the distributions build (2..20).
bool HasClassCounts(const foundation::ObjectSet& Counts) {
  for (int k = TCorvaDoubleDistributedListCentral::MinLevel;
       k <= TCorvaDoubleDistributedListCentral::MaxLevel; ++k)
    if (Counts.Contains(k)) return true;
  return false;
}

void Build(TCorvaDoubleDistributedListCentral& Distribution, const foundation::ObjectSet& Counts) {
  if (HasClassCounts(Counts)) Distribution.BuildQuantiles(Counts);
}

// A graded test: V lies in class GradeIndex of GradeCount classes; Strength its membership.
bool InGrade(const TCorvaDoubleDistributedListCentral& Distribution, const PriceChangeSpec& Spec,
             double V, double& Strength) {
  int32_t cls = 0;
  double membership = 0;
  Distribution.Classify(Spec.GradeCount, cls, V, membership, GradeMembership, 0, 1);
  if (cls != Spec.GradeIndex) return false;
  Strength = membership;
  return true;
}

// The change of a quantity from a bar to a later one, as the distributions take it; missing
// when it is not taken.
double TakenChange(double From, double To, bool Oscillator) {
  if (!Present(From) || !Present(To) || From == To) return MissingValue;
  if (Oscillator) return To - From;
  if (From == 0 || To == 0) return MissingValue;
  return (To - From) / To;
}

void AddPresentNonzero(TCorvaDoubleDistributedListCentral& Distribution, double V) {
  if (Present(V) && V != 0) Distribution.Add(V);
}

MainWindowLock* g_mainWindowLock = nullptr;

// The animation runs and the main window is disabled for the life of the guard.
class BusyGuard {
 public:
  explicit BusyGuard(PriceEventsBusy* Animation) : animation_(Animation) {
    if (animation_) animation_->Start();
    if (g_mainWindowLock) g_mainWindowLock->Disable();
  }
  ~BusyGuard() {
    if (animation_) animation_->Stop();
    if (g_mainWindowLock) g_mainWindowLock->Enable();
  }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  PriceEventsBusy* animation_;
};

}  // namespace

MainWindowLock* SetMainWindowLock(MainWindowLock* Lock) {
  MainWindowLock* previous = g_mainWindowLock;
  g_mainWindowLock = Lock;
  return previous;
}

double GradeMembership(double Lower, double Upper, double X, double Shift, double Sharpness) {
  const double mid = (Lower + Upper) / 2, half = (Upper - Lower) / 2;
  if (half == 0) return 1;
  const double g = ((X - mid) + Shift * half) * Sharpness / half;
  const double m = std::exp(-g * g);
  return std::isfinite(m) ? m : 1;
}

TPrice_Ev_TTime_Set::TPrice_Ev_TTime_Set(const TTime_Set& Series_) : Series(Series_) {
  CurrentBar = 0;
  for (auto& lag : Distributions)
    for (auto& d : lag) d = std::make_unique<TCorvaDoubleDistributedListCentral>();
  HighLowDistribution = std::make_unique<TCorvaDoubleDistributedListCentral>();
  CloseOpenDistribution = std::make_unique<TCorvaDoubleDistributedListCentral>();
  OpenLowDistribution = std::make_unique<TCorvaDoubleDistributedListCentral>();
}

int32_t TPrice_Ev_TTime_Set::FirstIndex() const { return 1; }

int32_t TPrice_Ev_TTime_Set::LastIndex() const { return Series.Count(); }

void TPrice_Ev_TTime_Set::Prepare(PriceEventsBusy* Animation) {
  const BusyGuard busy(Animation);
  for (auto& lag : Distributions)
    for (auto& d : lag) d->Clear();
  const int32_t n = Series.Count();
  TTempArray values(n);
  for (int q = 0; q < NumBarQuantities; ++q) {
    if (!Series.Settings().PriceEventQuantitySet.Contains(q)) continue;
    LoadBarQuantity(values, Series, q);
    const bool oscillator = OscillatorQuantitySet.Contains(q);
    for (int lag = 0; lag < NumLags; ++lag) {
      TCorvaDoubleDistributedListCentral& d =
          *Distributions[static_cast<size_t>(lag)][static_cast<size_t>(q)];
      d.Reserve(n);
      if (lag == 0) {
        for (int32_t i = 1; i <= n; ++i) AddPresentNonzero(d, values[i]);
        continue;
      }
      for (int32_t b = 1; b + lag <= n; ++b) {
        const double v = TakenChange(values[b], values[b + lag], oscillator);
        if (Present(v)) d.Add(v);
      }
    }
  }
  HighLowDistribution->Clear();
  CloseOpenDistribution->Clear();
  OpenLowDistribution->Clear();
  for (int32_t i = 1; i <= n; ++i) {
    const TSingle_Time_Set& bar = Series.Bar(i);
    AddPresentNonzero(*HighLowDistribution, RangeToClose(bar));
    AddPresentNonzero(*CloseOpenDistribution,
                      BodyRatio(bar, Series.Environment().Options->BodyRatioMode));
    AddPresentNonzero(*OpenLowDistribution, OpenPosition(bar));
  }
}

void TPrice_Ev_TTime_Set::PrepareSelection(TPrice_Ev_Calculate_Info& Info) {
  for (const PriceEventParams& e : Info.Events) {
    if (e.Kind == PriceRegressionKind) {
      if (e.Quantity >= 0 && e.Quantity < NumBarQuantities)
        Info.QuantityClasses[static_cast<size_t>(e.Quantity)].Include(e.Specs[0].GradeCount);
    } else if (e.Kind == PriceBarProportionsKind) {
      Info.HighLowClasses.Include(e.Specs[0].GradeCount);
      Info.CloseOpenClasses.Include(e.Specs[1].GradeCount);
      Info.OpenLowClasses.Include(e.Specs[2].GradeCount);
    }
  }
  for (auto& lag : Distributions)
    for (size_t q = 0; q < lag.size(); ++q) Build(*lag[q], Info.QuantityClasses[q]);
  Build(*HighLowDistribution, Info.HighLowClasses);
  Build(*CloseOpenDistribution, Info.CloseOpenClasses);
  Build(*OpenLowDistribution, Info.OpenLowClasses);
}

bool TPrice_Ev_TTime_Set::TestQuantityChange(int32_t Bar, int32_t Lag, int32_t Quantity,
                                             const PriceChangeSpec& Spec, double& Strength) const {
  Strength = 0;
  const int32_t j = Bar - Lag;
  if (Bar < FirstIndex() || Bar > LastIndex() || j < FirstIndex() || j > LastIndex()) return false;
  if (Quantity < 0 || Quantity >= NumBarQuantities) return false;
  const bool oscillator = OscillatorQuantitySet.Contains(Quantity);
  const double now = BarQuantity(Series, Bar, Quantity), before = BarQuantity(Series, j, Quantity);
  if (!Present(now) || !Present(before) || (!oscillator && now == 0)) return false;
  double v = now;
  if (Lag != 0)
    v = Spec.Type == PriceChangePoints || oscillator ? now - before : (now - before) / now;
  switch (Spec.Type) {
    case PriceChangePoints:
    case PriceChangePercent: {
      const double g = Spec.Type == PriceChangePoints ? Spec.Value : 0.01 * Spec.Value;
      if (!Meets(v, g)) return false;
      Strength = 1;
      return true;
    }
    case PriceChangeGrade:
      // Distributions exist for lags 0, 1 and 2 only.
      if (Lag < 0 || Lag >= NumLags) return false;
      return InGrade(*Distributions[static_cast<size_t>(Lag)][static_cast<size_t>(Quantity)], Spec,
                     v, Strength);
    default: return false;
  }
}

bool TPrice_Ev_TTime_Set::SignChanged(int32_t Bar, int32_t Quantity) const {
  if (Bar - 1 < FirstIndex() || Bar > LastIndex()) return false;
  const double now = BarQuantity(Series, Bar, Quantity),
               before = BarQuantity(Series, Bar - 1, Quantity);
  return Present(now) && Present(before) && now * before < 0;
}

namespace {

// B - A, missing when either is.
double Spread(double A, double B) { return Present(A) && Present(B) ? B - A : MissingValue; }

}  // namespace

bool TPrice_Ev_TTime_Set::TestProportion(int32_t Bar, int Which, const PriceChangeSpec& Spec,
                                         double& Strength) const {
  Strength = 0;
  if (Bar < FirstIndex() || Bar > LastIndex()) return false;
  const TSingle_Time_Set& bar = Series.Bar(Bar);
  if (!Present(bar.High()) || !Present(bar.Low())) return false;
  // The value of a points condition, and that of percent and grade conditions with
  // the distribution it is graded in.
  double points = 0, ratio = 0;
  const TCorvaDoubleDistributedListCentral* distribution = nullptr;
  switch (Which) {
    case 0:
      points = bar.High() - bar.Low(), ratio = RangeToClose(bar);
      distribution = HighLowDistribution.get();
      break;
    case 1:
      points = Spread(bar.Open(), bar.Close());
      ratio = BodyRatio(bar, Series.Environment().Options->BodyRatioMode);
      distribution = CloseOpenDistribution.get();
      break;
    default:
      points = Spread(bar.Low(), bar.Open()), ratio = OpenPosition(bar);
      distribution = OpenLowDistribution.get();
      break;
  }
  switch (Spec.Type) {
    case PriceChangePoints:
    case PriceChangePercent: {
      const double v = Spec.Type == PriceChangePoints ? points : ratio;
      const double g = Spec.Type == PriceChangePoints ? Spec.Value : 0.01 * Spec.Value;
      if (!Present(v) || !Meets(v, g)) return false;
      Strength = 1;
      return true;
    }
    case PriceChangeGrade: return Present(ratio) && InGrade(*distribution, Spec, ratio, Strength);
    default: return false;
  }
}

bool TPrice_Ev_TTime_Set::TestHighLow(int32_t Bar, const PriceChangeSpec& Spec,
                                      double& Strength) const {
  return TestProportion(Bar, 0, Spec, Strength);
}

bool TPrice_Ev_TTime_Set::TestCloseOpen(int32_t Bar, const PriceChangeSpec& Spec,
                                        double& Strength) const {
  return TestProportion(Bar, 1, Spec, Strength);
}

bool TPrice_Ev_TTime_Set::TestOpenLow(int32_t Bar, const PriceChangeSpec& Spec,
                                      double& Strength) const {
  return TestProportion(Bar, 2, Spec, Strength);
}

double TPrice_Ev_TTime_Set::BarStructureValue(const PriceEventParams& Event, int32_t Bar) const {
  if (Event.Kind != PriceBarProportionsKind) return MissingValue;
  const int32_t b = Bar - Event.BarsBack;
  double sum = 0;
  for (int k = 0; k < 3; ++k) {
    const PriceChangeSpec& spec = Event.Specs[static_cast<size_t>(k)];
    if (spec.Type == PriceChangeNotUsed) continue;
    double strength = 0;
    if (!TestProportion(b, k, spec, strength)) return MissingValue;
    sum += strength;
  }
  return sum / 3;
}

int32_t TPrice_Ev_TTime_Set::BarIndexInSegment(int32_t Bar) const {
  return Series.BarIndexInSegment(Bar);
}

}  // namespace prices
