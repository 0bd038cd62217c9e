#pragma once
// The pages of "Choices of Criteria" as the page kit describes them: each page's caption, its tag
// (the event kind it generates; -1 reserved, 1000 the options), its lines bound to the window's
// choices, and its generator. The window builds the pages from these rows in order.

#include <functional>
#include <vector>

#include "events/event_record.h"
#include "foundation/windows/page_kit.h"
#include "models/criteria_choices.h"

namespace models {

class CoordinateCrossing;
struct CriteriaContext;

// What a planet-set button offers, as its line's Tag says: the objects of its natal/transit
// selector (the line's Aux; none: transit), always the transit objects, those that can be
// retrograde (on its selector's side), or the planets 1..9.
enum CriteriaOffer : int { OfferByChart = 0, OfferTransit, OfferRetrograde, OfferPhases };
// The set kind of the harmonics button (its caption "H : 1,2", the harmonics pick list).
inline constexpr int SetOfHarmonics = 100;

using CriteriaLine = foundation::PageLine<CriteriaChoices>;
// Appends the page's events to Made from the choices as its lines read them.
using CriteriaGenerator = void (*)(const CriteriaChoices& Choices, const CriteriaContext& Context,
                                   const CoordinateCrossing* Model,
                                   std::vector<events::EventRecord>& Made);

struct CriteriaPage {
  const char* Caption;
  int Tag;
  std::vector<CriteriaLine> Lines;
  CriteriaGenerator Generate = nullptr;  // none: the page generates nothing
};

// The pages in order.
const std::vector<CriteriaPage>& CriteriaPages();

}  // namespace models
