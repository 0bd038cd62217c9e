#include "models/best_bar_grades.h"

#include "events/price_event_records.h"
#include "foundation/missing_value.h"

namespace models {

using events::EventRecord;

namespace {

int GradeCountOf(const prices::PriceChangeSpec& Spec) { return std::max<int32_t>(Spec.GradeCount, 1); }

void Grade(prices::PriceChangeSpec& Spec, int32_t Index) {
  Spec.Type = prices::PriceChangeGrade;
  Spec.GradeIndex = Index;
  Spec.GradeCount = GradeCountOf(Spec);
}

}  // namespace

EventRecord WithBarGrades(const EventRecord& Event, const BarGradeCombination& C) {
  EventRecord e = Event;
  auto& bar = e.BarProportions;
  Grade(bar.PRICE3, C.HighLow);
  Grade(bar.PRICE5, C.Direction == 0 ? -C.CloseOpen : C.CloseOpen);
  Grade(bar.PRICE7, C.OpenLow);
  return e;
}

BarGradeSearchResult FindBestBarGrades(prices::TPrice_Ev_Abstract& Source, const EventRecord& Event,
                                       const std::function<bool(int32_t, int32_t)>& Stop) {
  BarGradeSearchResult r;
  const EventRecord graded = WithBarGrades(Event, {});
  const auto& bar = graded.BarProportions;
  const int g1 = GradeCountOf(bar.PRICE3), g2 = GradeCountOf(bar.PRICE5),
            g3 = GradeCountOf(bar.PRICE7);
  r.Total = (g1 + 1) * 2 * (g2 + 1) * (g3 + 1);
  const int32_t last = Source.LastIndex();
  if (last < Source.FirstIndex()) return r;
  // Quantile classes for the grade counts the loops use, not for the event as it stood.
  prices::TPrice_Ev_Calculate_Info info;
  events::AddEvent(info, graded);
  Source.PrepareForEvents(info);
  for (int p = 0; p <= g1; ++p)
    for (int q = 0; q < 2; ++q)
      for (int c = 0; c <= g2; ++c)
        for (int n = 0; n <= g3; ++n) {
          r.Last = {p, q, c, n};
          ++r.Tried;
          const double x = events::BarProportionValue(Source, WithBarGrades(graded, r.Last), last);
          if (x != foundation::MissingValue && (!r.Best || x > r.Value)) {
            r.Best = r.Last;
            r.Value = x;
          }
          if (Stop && r.Tried < r.Total && Stop(r.Tried, r.Total)) {
            r.Broken = true;
            return r;
          }
        }
  return r;
}

}  // namespace models
