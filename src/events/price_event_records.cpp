#include "events/price_event_records.h"

namespace events {

prices::PriceEventParams PriceEventParamsOf(const EventRecord& Event) {
  // The parameter block is packed: each field is copied out by value.
  prices::PriceEventParams p;
  p.Kind = Event._T;
  if (Event._T == KindPriceRegression) {
    const PriceRegressionParams& r = Event.PriceRegression;
    p.BarsBack = r.PRICE0;
    p.Lag = r.PRICE2;
    p.Quantity = r.PRICE5;
    p.Specs[0] = r.PRICE3;
  } else if (Event._T == KindBarProportions) {
    const BarProportionsParams& b = Event.BarProportions;
    p.BarsBack = b.PRICE1;
    p.Specs = {b.PRICE3, b.PRICE5, b.PRICE7};
  }
  return p;
}

void AddEvent(prices::TPrice_Ev_Calculate_Info& Info, const EventRecord& Event) {
  Info.AddEvent(PriceEventParamsOf(Event));
}

double BarStructureValue(const prices::TPrice_Ev_Abstract& Source, const EventRecord& Event,
                         int32_t Bar) {
  return Source.BarStructureValue(PriceEventParamsOf(Event), Bar);
}

}  // namespace events
