#pragma once
// The price events as the event engine holds them, event records of kinds 34 (Price
// Regression) and 35 (Price Bar Proportions), handed to the price-event source of the price
// series, which knows an event only by the parameters it reads (prices::PriceEventParams).

#include <cstdint>

#include "events/event_record.h"
#include "prices/price_events.h"

namespace events {

// What the price-event source reads of a record: kind 34 its bars back (PRICE0), lag (PRICE2),
// quantity (PRICE5) and condition (PRICE3); kind 35 its bars back (PRICE1) and the conditions
// on High - Low, Close - Open and Open - Low (PRICE3, PRICE5, PRICE7). Other kinds give a kind
// the source does not serve.
prices::PriceEventParams PriceEventParamsOf(const EventRecord& Event);

// Appends a copy of the event to the events the source prepares its quantile classes for.
void AddEvent(prices::TPrice_Ev_Calculate_Info& Info, const EventRecord& Event);

// Kind 35 only: the three proportion tests of the bar PRICE1 bars before Bar; the missing value
// when a condition in use fails (and for any other kind), else the mean of the three strengths
// (a condition not in use counts 0).
double BarStructureValue(const prices::TPrice_Ev_Abstract& Source, const EventRecord& Event,
                         int32_t Bar);
// The same under the name the event models call it by.
inline double BarProportionValue(const prices::TPrice_Ev_Abstract& Source,
                                 const EventRecord& Event, int32_t Bar) {
  return BarStructureValue(Source, Event, Bar);
}

}  // namespace events
