#include "eventtests/hypothesis_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "events/event_occurrence.h"
#include "events/event_scan.h"
#include "events/occurrence_list.h"
#include "foundation/missing_value.h"
#include "foundation/progress.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"

namespace eventtests {

void HypothesisRecord::ResetStatistics() {
  Count = Hits = Expected = 0;
  Ratio = 1.0;
  Band = 0;
  Flags = 0;
  UseInPrediction = false;
}

int32_t WeightSign(const HypothesisRecord& Rec) {
  return Rec.Ratio == 0 || Rec.Ratio >= 1 ? 1 : -1;
}

std::string RatioPercentText(double X) {
  double percent = 0;
  if (X >= 1)
    percent = (X - 1) * 100;
  else if (X > 0)
    percent = (1 / X - 1) * 100;
  char text[64];
  std::snprintf(text, sizeof text, "%6.2f%%", percent);
  return text;
}

uint32_t HypothesisFlags(const HypothesisRecord& Rec, double Share) {
  uint32_t flags = 0;
  if ((Rec.Ratio > 1 + Rec.Band || Rec.Ratio < 1 - Rec.Band) && Rec.Hits > BeyondBandHitsFloor)
    flags |= hfBeyondBand;
  if (Rec.Count > 0 && Rec.Hits > MostlyMarkedHitsFloor &&
      static_cast<double>(Rec.Hits) / Rec.Count >= std::max(Share, MostlyMarkedRateFloor))
    flags |= hfMostlyMarked;
  return flags;
}

void ScoreHypothesis(HypothesisRecord& Rec, int32_t MarkedBars, int32_t TotalBars) {
  const double share = TotalBars > 0 ? static_cast<double>(MarkedBars) / TotalBars : 0;
  Rec.Ratio = MarkedBars == 0 || Rec.Count == 0
                  ? 1.0
                  : (static_cast<double>(Rec.Hits) / Rec.Count) / share;
  Rec.Expected = static_cast<int32_t>(std::nearbyint(share * Rec.Count));
  // No hit at all counts as neutral.
  if (Rec.Ratio == 0) Rec.Ratio = 1.0;
  Rec.Band = Rec.Count == 0 || MarkedBars == 0
                 ? 0
                 : std::sqrt(static_cast<double>(Rec.Expected)) * HypothesisBandFactor /
                       Rec.Count / share;
  Rec.Flags = HypothesisFlags(Rec, share);
}

int32_t LastPriceGridBar(const models::TFindDynamic& Model) {
  const prices::TTime_Set& prices = Model.Prices();
  if (prices.Count() < 1) return -1;
  return Model.TimeToNearestBar(prices.Bar(prices.Count()).Time);
}

int32_t MarkedBarCount(const models::TFindDynamic& Model) {
  const std::vector<uint8_t> mask = Model.MarkedMask();
  const auto n = static_cast<size_t>(std::max(0, Model.DynBarCount()));
  return static_cast<int32_t>(std::count(mask.begin(), mask.begin() + static_cast<long>(std::min(n, mask.size())), 1));
}

THypothesisList::THypothesisList() { items_.reserve(HypothesisCapacity); }

bool THypothesisList::Add(const events::EventRecord& Event) {
  return Insert(Count(), Event);
}

bool THypothesisList::Insert(int32_t Index, const events::EventRecord& Event) {
  if (Full() || Index < 0 || Index > Count()) return false;
  HypothesisRecord rec;
  rec.Event = Event;
  items_.insert(items_.begin() + Index, rec);
  Untested();
  return true;
}

int32_t THypothesisList::AddGenerated(const std::vector<events::EventRecord>& Events) {
  int32_t added = 0;
  for (const events::EventRecord& e : Events) {
    if (!Add(e)) break;
    ++added;
  }
  return added;
}

void THypothesisList::Delete(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  items_.erase(items_.begin() + Index);
}

void THypothesisList::DeleteUnselected() {
  std::erase_if(items_, [](const HypothesisRecord& r) { return !r.Selected; });
}

void THypothesisList::Clear() {
  items_.clear();
  Untested();
}

void THypothesisList::Test(int32_t I, int32_t MarkedBars, const HypothesisTestScope& Scope,
                           events::TSingleEventsList& Occurrences) {
  HypothesisRecord& rec = Item(I);
  models::TFindDynamic& model = Scope.Model;
  const int32_t lastBar = std::min(Scope.LastPriceBar, model.DynBarCount());
  rec.Flags = 0;
  rec.Count = rec.Hits = 0;
  if (rec.Event._CM == 0) {
    for (int32_t bar = 1; bar <= lastBar; ++bar) {
      if (!model.EventHappensAt(bar, rec.Event, nullptr, Scope.Scan)) continue;
      ++rec.Count;
      if (model.IsBarMarked(bar)) ++rec.Hits;
    }
  } else if (rec.Event._CM == 1 && lastBar >= 1) {
    // The occurrence list keeps what it found; a full list is what the test counts.
    (void)model.FindEventOccurrences(
        rec.Event, Occurrences, nullptr, true, false, Scope.Scan);
    const double lastMoment = model.BarTime(lastBar);
    events::EventOccurrence occ;
    for (int32_t k = 0; k < Occurrences.Count(); ++k) {
      Occurrences.GetItem(k, occ);
      if (occ.Moment == foundation::MissingValue || occ.Moment > lastMoment) continue;
      ++rec.Count;
      if (model.IsTimeMarked(occ.Moment)) ++rec.Hits;
    }
  }
  ScoreHypothesis(rec, MarkedBars, Scope.LastPriceBar);
}

foundation::Outcome THypothesisList::TestAll(const HypothesisTestScope& Scope,
                                             events::TSingleEventsList& Occurrences,
                                             const std::function<bool(int32_t)>& Continue) {
  if (Scope.LastPriceBar < 1)
    return foundation::Outcome::Fail(HypothesisOutsideGrid, HypothesisOutsideGridMessage);
  tested_ = false;
  const int32_t marked = MarkedBarCount(Scope.Model);
  for (int32_t i = 0; i < Count(); ++i) {
    if (Continue && !Continue(i)) return foundation::Outcome::Ok();
    Test(i, marked, Scope, Occurrences);
  }
  tested_ = show_statistics_ = true;
  return foundation::Outcome::Ok();
}

void THypothesisList::ApplyToDynamic(int32_t I, const HypothesisTestScope& Scope,
                                     events::TSingleEventsList& Occurrences,
                                     PredictionMode Mode) const {
  const HypothesisRecord& rec = Item(I);
  models::TFindDynamic& model = Scope.Model;
  auto apply = [&](int32_t bar) {
    double& v = model.Bar(bar).DynamicValue;
    if (Mode == PredictionMode::Multiply)
      v *= rec.Ratio;
    else if (rec.Ratio > 0)
      v += std::log(rec.Ratio);
  };
  if (rec.Event._CM == 0) {
    for (int32_t bar = 1; bar <= model.DynBarCount(); ++bar)
      if (model.EventHappensAt(bar, rec.Event, nullptr, Scope.Scan)) apply(bar);
  } else if (rec.Event._CM == 1) {
    (void)model.FindEventOccurrences(rec.Event, Occurrences, nullptr, true, false, Scope.Scan);
    events::EventOccurrence occ;
    for (int32_t k = 0; k < Occurrences.Count(); ++k) {
      Occurrences.GetItem(k, occ);
      if (occ.Moment == foundation::MissingValue) continue;
      if (const int32_t bar = model.TimeToNearestBar(occ.Moment); bar != -1) apply(bar);
    }
  }
}

void THypothesisList::BuildDynamic(PredictionMode Mode, const HypothesisTestScope& Scope,
                                   events::TSingleEventsList& Occurrences) const {
  models::TFindDynamic& model = Scope.Model;
  model.SetDynamicValues(Mode == PredictionMode::Multiply ? 1.0 : 0.0);
  foundation::ProgressPictureDisplay& progress = foundation::ProgressPicture();
  for (int32_t i = 0; i < Count(); ++i) {
    progress.SetProgress(static_cast<uint8_t>(std::nearbyint((i + 1) * 100.0 / Count())));
    if (Item(i).UseInPrediction) ApplyToDynamic(i, Scope, Occurrences, Mode);
  }
  progress.CloseProgress();
  model.Bar(0).DynamicValue = 1.0;
}

}  // namespace eventtests
