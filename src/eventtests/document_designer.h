#pragma once
// The data set of the document designer: for one event of the logical model, or for its
// formula, when it holds (one line per run of bars: its first moment " - " the moment after it)
// or when it happens (one line per occurrence: its text and its moment) over the whole grid.
// A run still holding at the last grid bar is listed too, ending at the last bar's moment and
// marked open: the grid reaches into the future, and what still holds there is what the trader
// looks for.

#include <string>
#include <vector>

#include "events/event_scan.h"
#include "events/event_text.h"
#include "events/logical_model.h"
#include "foundation/outcome.h"
#include "models/find_dynamic.h"

namespace prices {
class TPrice_Ev_Abstract;
}

namespace eventtests {

// The slot that stands for the formula.
inline constexpr int DesignerFormulaSlot = 51;
// At this many lines the pictures leave out the series and the axis.
inline constexpr int DesignerPictureLineLimit = 50000;
// What an open run's line ends with.
inline constexpr const char* OpenRunMark = " (open)";

struct DesignerInput {
  models::TFindDynamic& Model;
  const events::TEventsList& Events;
  std::string Formula;
  prices::TPrice_Ev_Abstract* PriceEvents = nullptr;
  const events::ScanSettings& Scan;
  events::EventTextSettings Texts;
  models::ModelTextSettings Times;
};

struct DesignerDataSet {
  std::vector<std::string> Lines;
  int Slot = -1;  // the series the item is drawn from: the event's slot, or DesignerFormulaSlot
  foundation::Outcome Outcome;  // a Break or a full occurrence list
};

// The items of the chosen model: one per used slot, then the formula; Item indexes them.
std::vector<int> DesignerSlots(const events::TEventsList& Events);
// The data set of item Item (0 .. count of used slots; the last is the formula).
DesignerDataSet BuildDesignerDataSet(const DesignerInput& Input, int Item);
// "Too many Events" at the occurrence list's capacity, else the count and " lines".
std::string DesignerLineCountText(size_t Lines);

}  // namespace eventtests
