// The model's events over the grid: the event series and the formula, the formula over a bar
// range, occurrences, and the tests of one event or one angle.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "events/event_kinds.h"
#include "events/model_formula.h"
#include "events/occurrence_list.h"
#include "events/price_event_records.h"
#include "events/user_wave.h"
#include "foundation/chart_accessors.h"
#include "foundation/progress.h"
#include "foundation/time_scale.h"
#include "models/bar_walk.h"
#include "models/find_dynamic.h"

namespace models {

using events::ModelEventSlots;

void PreparePriceEvents(prices::TPrice_Ev_Abstract* PriceEvents, ModelEventSlots Events) {
  if (!PriceEvents) return;
  prices::TPrice_Ev_Calculate_Info info;
  for (const events::EventRecord* e : Events)
    if (e) events::AddEvent(info, *e);
  PriceEvents->PrepareSelection(info);
}

void LoadPlanetaryTimes(ModelEventSlots Events, const events::ScanSettings& Settings, double T) {
  if (!Settings.PlanetaryTimes) return;
  for (const events::EventRecord* e : Events)
    if (e && e->_T == events::KindExperimental) {
      const events::ExperimentalParams& p = e->Experimental;
      (void)Settings.PlanetaryTimes->PairTime(p.METR2, p.METR3, p.METR1, T);
    }
}

namespace {

// The model's events by slot: copies of the used slots, null for the empty ones.
struct SlotsOf {
  explicit SlotsOf(const events::TEventsList& List)
      : records(static_cast<size_t>(List.End())), pointers(records.size(), nullptr) {
    for (int i = 0; i < List.End(); ++i)
      if (List.GetEvent(i, records[static_cast<size_t>(i)]))
        pointers[static_cast<size_t>(i)] = &records[static_cast<size_t>(i)];
  }
  std::vector<events::EventRecord> records;
  std::vector<const events::EventRecord*> pointers;
};

// The events prepared for scanning, by slot (empty slots stay empty), or the first refusal.
foundation::Result<std::vector<std::optional<events::EventScan>>> PrepareScans(
    ModelEventSlots Events) {
  std::vector<std::optional<events::EventScan>> scans(Events.size());
  for (size_t i = 0; i < Events.size(); ++i) {
    if (!Events[i]) continue;
    foundation::Result<events::EventScan> scan = events::PrepareEventScan(*Events[i]);
    if (!scan) return foundation::Outcome::Fail(EventsKindRefused, scan.outcome().message());
    scans[i] = std::move(*scan);
  }
  return scans;
}

// The formula with every event at 1: the evaluator's message (lines broken) when it fails.
foundation::Outcome TestFormula(ModelEventSlots Events, std::string_view Formula,
                                foundation::ExprEvaluator& Evaluator) {
  events::SetModelVariables(Evaluator, Events, [](int32_t) { return 1.0; });
  double value = 0;
  bool ok = false;
  Evaluator.EvalExpression(Formula, value, ok);
  if (ok) return {};
  return foundation::Outcome::Fail(
      EventsFormulaFailed,
      foundation::ExprErrorMessage(Evaluator.ExprError, Evaluator.ExprErrorName, true));
}

uint8_t Percent(int64_t Done, int64_t Total) {
  return Total > 0 ? static_cast<uint8_t>(std::clamp<int64_t>(Done * 100 / Total, 0, 100)) : 0;
}

// A scan costs some hundreds of steps per combination; the formula of a large model some hundreds
// of steps a bar.
constexpr int64_t ScanWorkPerBar = 2000;
constexpr int64_t FormulaWorkPerBar = 1000;

}  // namespace

events::ScanMoment TFindDynamic::MomentAt(int32_t J,
                                          const prices::TPrice_Ev_Abstract* PriceEvents) const {
  const foundation::ChartRecord& natal = charts_[foundation::ChartNatal];
  const double t = BarTime(J);
  return events::ScanMoment{
      .Positions = {Bar(J - 1).Position, Bar(J).Position, Bar(J + 1).Position,
                    Bar(J + 2).Position},
      .Charts = {natal, natal, natal, natal},
      .StepDays = StepDays(),
      .ChartStepDays = 1.0,
      .T = t,
      .ChartT = natal.T,
      .ExactMoment = true,
      .MovingNatal = false,
      .Latitude = foundation::DmsToDeg(WorkLatitude),
      .Longitude = foundation::DmsToDeg(WorkLongitude),
      .PriceEvents = PriceEvents,
      .PriceBar = PriceEvents ? price_set_.IndexForGridTime(t, price_set_.Tick) : -1,
  };
}

foundation::Outcome TFindDynamic::CalculateEvents(const events::TEventsList& List,
                                                  bool ComputeFormula,
                                                  prices::TPrice_Ev_Abstract* PriceEvents,
                                                  std::string_view Formula,
                                                  const events::ScanSettings& Settings) {
  const SlotsOf bySlot(List);
  const ModelEventSlots Events = bySlot.pointers;
  const int32_t n = static_cast<int32_t>(Events.size());
  const int32_t bars = dyn_bar_count_;
  for (int32_t i = 0; i < n; ++i) FillSeries(series_[static_cast<size_t>(i)], bars, 0);
  if (n == 0) return {};
  FillSeries(series_[FormulaSeries], bars, 0);

  foundation::ExprEvaluator evaluator;
  if (foundation::Outcome tested = TestFormula(Events, Formula, evaluator); !tested) {
    EventsValid = false;
    return tested;
  }
  EventsValid = false;
  auto scans = PrepareScans(Events);
  if (!scans) return scans.outcome();
  LoadPlanetaryTimes(Events, Settings, StartTime);

  foundation::ShowProgress("", "", true);
  PreparePriceEvents(PriceEvents, Events);
  // Bar by bar, every event at each bar: the events of a bar read the same few position records
  // while they are in the cache, and the threads meet once a round, not once per event.
  std::vector<std::pair<const events::EventScan*, float*>> scanned;
  for (int32_t i = 0; i < n; ++i) {
    const std::optional<events::EventScan>& scan = (*scans)[static_cast<size_t>(i)];
    if (!scan) continue;
    EventSeries& series = series_[static_cast<size_t>(i)];
    series.Event = scan->Event();
    scanned.emplace_back(&*scan, series.Values.data());
  }
  auto body = [&](int64_t first, int64_t end) {
    events::MomentValues decoded;  // the bar's values, decoded once for all its events
    for (int64_t j = first; j < end; ++j) {
      events::ScanMoment moment = MomentAt(static_cast<int32_t>(j), PriceEvents);
      decoded.Clear();
      moment.Values = &decoded;
      for (const auto& [scan, values] : scanned)
        values[j - 1] = static_cast<float>(scan->Scan(moment, Settings).Total);
    }
  };
  const uint64_t generation = generation_;
  auto between = [&](int64_t done) {
    foundation::SetPercent(Percent(done, bars));
    foundation::LetBreakThrough();
    return !foundation::BreakPressed() && generation == generation_;
  };
  const int64_t work = ScanWorkPerBar * std::max<int64_t>(1, static_cast<int64_t>(scanned.size()));
  if (!WalkBars(1, int64_t{bars} + 1, UseWorkerThreads, work, body, between)) {
    foundation::HideProgress();
    return foundation::Outcome::Fail(EventsStopped, "");
  }
  for (int32_t i = 0; i < n; ++i)
    if ((*scans)[static_cast<size_t>(i)]) SeriesUpdateRange(series_[static_cast<size_t>(i)], bars);

  EventSeries& formula = series_[FormulaSeries];
  if (ComputeFormula) {
    // The names are set once and the formula read once; each bar changes only the values.
    evaluator.CompileExpression(Formula);
    auto body = [&](int64_t first, int64_t end) {
      foundation::ExprEvaluator local = evaluator;
      for (int64_t j = first; j < end; ++j) {
        events::SetModelValues(local, Events, [&](int32_t i) {
          return series_[static_cast<size_t>(i)].Values[static_cast<size_t>(j - 1)];
        });
        double value = 0;
        bool ok = false;
        local.EvalCompiled(value, ok);
        formula.Values[static_cast<size_t>(j - 1)] = ok ? static_cast<float>(value) : 0.0f;
      }
    };
    WalkBars(1, int64_t{bars} + 1, UseWorkerThreads, FormulaWorkPerBar, body,
             [](int64_t) { return true; });
  }
  std::string unused;
  formula.Event = events::EventRecord{};
  formula.Event._CM =
      List.CheckFormula(std::string(Formula), unused, evaluator) == events::FormulaExactMoments;
  SeriesUpdateRange(formula, bars);
  EventsValid = true;
  foundation::HideProgress();
  return {};
}

foundation::Outcome TFindDynamic::EvaluateFormulaRange(ModelEventSlots Events,
                                                       std::string_view Formula,
                                                       astro::TDArray& Out, bool ShowProgress,
                                                       int32_t FirstBar, int32_t LastBar,
                                                       const events::ScanSettings& Settings) {
  const int32_t n = events::ModelSlotCount(Events);
  if (n == 0) return {};
  Events = Events.first(static_cast<size_t>(n));
  for (int32_t i = FirstBar; i <= LastBar; ++i) Out.SetValue(i, 0);
  foundation::ExprEvaluator evaluator;
  if (foundation::Outcome tested = TestFormula(Events, Formula, evaluator); !tested)
    return tested;
  auto scans = PrepareScans(Events);
  if (!scans) return scans.outcome();
  LoadPlanetaryTimes(Events, Settings, StartTime);
  const int32_t first = std::max(FirstBar, 1);
  const int32_t last = std::min(LastBar, dyn_bar_count_);
  if (first > last) return {};

  if (ShowProgress) foundation::ShowProgress("", "", true);
  // The formula is read once: the names of its variables stay whatever the values.
  evaluator.CompileExpression(Formula);
  auto body = [&](int64_t from, int64_t end) {
    foundation::ExprEvaluator local = evaluator;
    events::MomentValues decoded;
    for (int64_t j = from; j < end; ++j) {
      events::ScanMoment moment = MomentAt(static_cast<int32_t>(j), nullptr);
      decoded.Clear();
      moment.Values = &decoded;
      events::SetModelValues(local, Events, [&](int32_t q) {
        return (*scans)[static_cast<size_t>(q)]->Scan(moment, Settings).Total;
      });
      double value = 0;
      bool ok = false;
      local.EvalCompiled(value, ok);
      Out.SetValue(static_cast<int32_t>(j), ok ? value : 0);
    }
  };
  const uint64_t generation = generation_;
  auto between = [&](int64_t done) {
    if (!ShowProgress) return generation == generation_;
    foundation::SetPercent(Percent(done, int64_t{last} - first + 1));
    foundation::LetBreakThrough();
    return !foundation::BreakPressed() && generation == generation_;
  };
  const bool complete =
      WalkBars(first, int64_t{last} + 1, UseWorkerThreads, ScanWorkPerBar * n, body, between);
  if (ShowProgress) foundation::HideProgress();
  if (!complete) {
    for (int32_t i = FirstBar; i <= LastBar; ++i) Out.SetValue(i, 0);
    return foundation::Outcome::Fail(EventsStopped, "");
  }
  return {};
}

void TFindDynamic::FindEventsInRange(const events::TEventsList& Model, int32_t FirstBar,
                                     int32_t LastBar, events::TSingleEventsList& List,
                                     const events::ScanSettings& Settings) {
  const SlotsOf bySlot(Model);
  const ModelEventSlots Events = bySlot.pointers;
  std::vector<std::optional<events::EventScan>> scans(Events.size());
  for (size_t i = 0; i < Events.size(); ++i)
    if (Events[i])
      if (auto scan = events::PrepareEventScan(*Events[i])) scans[i] = std::move(*scan);
  for (int32_t j = std::max(FirstBar, 1); j <= std::min(LastBar, dyn_bar_count_); ++j) {
    const events::ScanMoment moment = MomentAt(j, nullptr);
    for (const auto& scan : scans)
      if (scan) scan->Scan(moment, Settings, &List);
  }
}

foundation::Outcome TFindDynamic::ScanIntoList(const events::EventScan& Scan,
                                               events::TSingleEventsList& List,
                                               const prices::TPrice_Ev_Abstract* PriceEvents,
                                               int32_t From, int32_t To, bool ShowProgress,
                                               const events::ScanSettings& Settings) {
  List.BeginSearch();
  if (ShowProgress) foundation::ShowProgress("", "", true);
  const int32_t span = std::max(To - From, 1);
  bool stopped = false;
  for (int32_t j = From; j <= To; ++j) {
    Scan.Scan(MomentAt(j, PriceEvents), Settings, &List);
    if (ShowProgress && (j - From) % 256 == 255) {
      foundation::SetPercent(Percent(j - From, span));
      foundation::LetBreakThrough();
      if (foundation::BreakPressed()) {
        stopped = true;
        break;
      }
    }
  }
  if (ShowProgress) foundation::HideProgress();
  if (foundation::Outcome full = List.TakeFullReport(); !full) return full;
  return stopped ? foundation::Outcome::Fail(EventsStopped, "") : foundation::Outcome{};
}

foundation::Outcome TFindDynamic::FindEventOccurrences(const events::EventRecord& Event,
                                                       events::TSingleEventsList& List,
                                                       prices::TPrice_Ev_Abstract* PriceEvents,
                                                       bool ClearFirst, bool ShowProgress,
                                                       const events::ScanSettings& Settings) {
  if (ClearFirst) List.Clear();
  foundation::Result<events::EventScan> scan = events::PrepareEventScan(Event);
  if (!scan) return foundation::Outcome::Fail(EventsKindRefused, scan.outcome().message());
  const events::EventRecord* one[] = {&Event};
  PreparePriceEvents(PriceEvents, one);
  return ScanIntoList(*scan, List, PriceEvents, 1, dyn_bar_count_, ShowProgress, Settings);
}

foundation::Outcome TFindDynamic::FindEventOccurrencesInRange(
    const events::EventRecord& Event, events::TSingleEventsList& List, bool ClearFirst,
    int32_t FromBar, int32_t ToBar, bool ShowProgress, const events::ScanSettings& Settings) {
  if (ClearFirst) List.Clear();
  if (ToBar < FromBar) std::swap(FromBar, ToBar);
  FromBar = std::max(FromBar, 1);
  ToBar = std::min(ToBar, dyn_bar_count_);
  if (FromBar > ToBar) return {};
  foundation::Result<events::EventScan> scan = events::PrepareEventScan(Event);
  if (!scan) return foundation::Outcome::Fail(EventsKindRefused, scan.outcome().message());
  return ScanIntoList(*scan, List, nullptr, FromBar, ToBar, ShowProgress && FromBar != ToBar,
                      Settings);
}

bool TFindDynamic::EventHappensAt(int32_t Bar, const events::EventRecord& Event,
                                  const prices::TPrice_Ev_Abstract* PriceEvents,
                                  const events::ScanSettings& Settings) const {
  if (Event._T == events::KindStaticCycle && Event.Params[0] == 0) return true;
  if (Bar < 1 || Bar > dyn_bar_count_) return false;
  return events::ScanEvent(Event, MomentAt(Bar, PriceEvents), Settings).Hits > 0;
}

bool TFindDynamic::AngleCrossedInGrid(uint8_t ObjectA, uint8_t ObjectB, uint8_t Coordinate,
                                      double V1, double V2) const {
  if (Coordinate != 0 && Coordinate != 2) return false;
  auto angle = [&](int32_t i) {
    const events::PositionRecord& p = Bar(i).Position;
    const auto& lon = Coordinate == 0 ? p.GeoLon : p.HelioLon;
    const double a = events::R48At(lon, ObjectA);
    if (ObjectA == ObjectB) return a;
    return foundation::RealMod(360, events::R48At(lon, ObjectB) - a);
  };
  // Every pair of neighbouring bars 0..N + 1, the last (N, N + 1) included.
  double previous = angle(0);
  for (int32_t i = 0; i <= dyn_bar_count_; ++i) {
    const double next = angle(i + 1);
    if (foundation::AngleInArc(previous, V1, next) || foundation::AngleInArc(previous, V2, next))
      return true;
    previous = next;
  }
  return false;
}

}  // namespace models

namespace models {

int32_t TFindDynamic::SampleIndicator(const prices::IndexDefinition& Definition,
                                      prices::TTempArray& Out) {
  const int32_t n = dyn_bar_count_;
  // CalcIndex fills one value per price bar: the column holds them all even when the grid has
  // fewer points.
  prices::TTempArray work(std::max(n, price_set_.Count()));
  const int32_t code = price_set_.CalcIndex(Definition, &work);
  Out.SetCount(n);
  Out.Fill(foundation::MissingValue);
  if (code == -1) return code;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t k = price_set_.NearestIndex(0, BarTime(i));
    if (k >= 1 && k <= work.Count()) Out[i] = work[k];
  }
  return code;
}

void TFindDynamic::FitHarmonics(const prices::TTempArray& Values, int32_t FirstBar,
                                int32_t LastBar, int32_t Count, double MinPeriod, double Period,
                                events::UserWave& Wave) const {
  Wave.WaveType = 1;
  Wave.Period = Period;
  events::ClearWave(Wave);
  constexpr double Radians = 3.14159265358979323846 / 180;
  const int32_t harmonics = std::min<int32_t>(Count, events::WaveHarmonicCount);
  for (int32_t k = 1; k <= harmonics; ++k) {
    double sinSum = 0, cosSum = 0;
    bool any = false;
    const bool kept = Period / k > MinPeriod;
    for (int32_t i = std::max(FirstBar, 1); i <= std::min(LastBar, Values.Count()); ++i) {
      const double v = Values[i];
      if (v == foundation::MissingValue) continue;
      any = true;
      if (!kept) continue;
      const double days = BarTime(i) / events::DayInCenturies;
      const double phase = foundation::RealMod(360, k * 360.0 * days / Period) * Radians;
      sinSum += v * std::sin(phase);
      cosSum += v * std::cos(phase);
    }
    events::WaveHarmonic& h = Wave.Harmonics[k - 1];
    h.A = static_cast<float>(sinSum);
    h.B = static_cast<float>(cosSum);
    if (any) h.N = static_cast<float>(k);
  }
}

int32_t InvolvedPriceBar(const prices::TTime_Set& Prices, double Moment, int32_t Alignment) {
  switch (Alignment) {
    case -1: return Prices.IndexAtOrBefore(1, Moment);
    case 0: return Prices.IndexAtOrBefore(0, Moment);
    default: return Prices.IndexAtOrBefore(1, Moment) + 1;
  }
}

bool InvolvedPricesAtBars(const prices::TTime_Set& Prices, int32_t& BeginBar, int32_t EndBar,
                          int32_t BeginColumn, int32_t EndColumn, double& BeginValue,
                          double& EndValue) {
  auto valueOf = [&](int32_t bar, int32_t column) {
    if (column < 0 || column >= prices::NumValueColumns || !Prices.HasBar(bar))
      return foundation::MissingValue;
    return Prices.Bar(bar).Values[static_cast<size_t>(column)];
  };
  if (EndBar > Prices.Count() || BeginBar > Prices.Count() || BeginBar <= 1) return false;
  EndValue = valueOf(EndBar, EndColumn);
  BeginValue = valueOf(BeginBar, BeginColumn);
  while ((BeginValue == EndValue || BeginValue == foundation::MissingValue) && BeginBar != 1) {
    --BeginBar;
    BeginValue = valueOf(BeginBar, BeginColumn);
  }
  return BeginBar > 1 && BeginBar != EndBar && BeginValue != foundation::MissingValue &&
         EndValue != foundation::MissingValue;
}

bool TFindDynamic::GetInvolvedPrices(double BeginMoment, double EndMoment, int32_t Column,
                                     const TraderSettings& Settings, int32_t& BeginBar,
                                     int32_t& EndBar, double& BeginValue,
                                     double& EndValue) const {
  const prices::TTime_Set& p = price_set_;
  if (p.Count() == 0) return false;
  EndBar = InvolvedPriceBar(p, EndMoment, Settings.GetInvolvedPrices_TEnd);
  if (EndBar > p.Count()) return false;
  BeginBar = InvolvedPriceBar(p, BeginMoment, Settings.GetInvolvedPrices_TBeg);
  return InvolvedPricesAtBars(p, BeginBar, EndBar,
                              Column == -1 ? Settings.GetInvolvedPrices_TBeg_Index : Column,
                              Column == -1 ? Settings.GetInvolvedPrices_TEnd_Index : Column,
                              BeginValue, EndValue);
}

}  // namespace models
