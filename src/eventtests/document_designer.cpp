/*
 * Builds the text lines for one chosen item by one of two routes. AppendRuns asks a yes-or-no
 * question at the grid bars in turn and merges neighbouring yes bars into one line; the other
 * route collects occurrences in a list and writes them through OccurrenceLine.
 * BuildDesignerDataSet picks the route by the event's _CM, 0 meaning runs, and for the formula it
 * filters the occurrences by the formula's value at their bar.
 */
#include "eventtests/document_designer.h"

#include "events/event_occurrence.h"
#include "events/occurrence_list.h"

namespace eventtests {

namespace {

constexpr size_t TextLimit = 150;

std::string Cut(std::string S) {
  if (S.size() > TextLimit) S.resize(TextLimit);
  return S;
}

std::string DateText(const DesignerInput& In, double T) {
  return In.Model.TimeToText(T, false, true, true, In.Times);
}

// One line per run of bars on which Holds(bar) is true; a run open at the last bar ends there.
template <class Holds>
void AppendRuns(const DesignerInput& In, Holds&& HoldsAt, std::vector<std::string>& Lines) {
  const int32_t n = In.Model.DynBarCount();
  int32_t runStart = 0;
  // Bars count from 1, which leaves 0 free to mean that no run is open. The heading line the
  // caller has already added takes up one place of Capacity.
  for (int32_t i = 1; i <= n && Lines.size() < events::TSingleEventsList::Capacity; ++i) {
    const bool holds = HoldsAt(i);
    if (holds && runStart == 0) {
      runStart = i;
    } else if (!holds && runStart != 0) {
      // The end is the first bar where the condition fails: holding on bars 3 to 5 gives the
      // moments of bars 3 and 6.
      Lines.push_back(DateText(In, In.Model.BarTime(runStart)) + " - " +
                      DateText(In, In.Model.BarTime(i)));
      runStart = 0;
    }
  }
  if (runStart != 0 && Lines.size() < events::TSingleEventsList::Capacity)
    Lines.push_back(DateText(In, In.Model.BarTime(runStart)) + " - " +
                    DateText(In, In.Model.BarTime(n)) + OpenRunMark);
}

std::string OccurrenceLine(const DesignerInput& In, const events::EventOccurrence& Occ) {
  events::EventRecord event{};
  events::CompactToEvent(Occ, event);
  std::string line = Cut(events::EventText(event, In.Texts, true, events::MaxOrbLabel));
  if (Occ.Moment != foundation::MissingValue) line += "  " + DateText(In, Occ.Moment);
  return line;
}

}  // namespace

std::vector<int> DesignerSlots(const events::TEventsList& Events) {
  std::vector<int> used;
  for (int i = 0; i < Events.End(); ++i)
    if (Events.Used(i)) used.push_back(i);
  return used;
}

DesignerDataSet BuildDesignerDataSet(const DesignerInput& In, int Item) {
  DesignerDataSet d;
  const std::vector<int> used = DesignerSlots(In.Events);
  // With 4 used slots, Items 0 to 3 are events and 4 is the formula; outside that range the set
  // stays empty with Slot -1.
  if (Item < 0 || Item > static_cast<int>(used.size())) return d;
  models::TFindDynamic& model = In.Model;
  events::TSingleEventsList found;
  if (Item < static_cast<int>(used.size())) {
    d.Slot = used[static_cast<size_t>(Item)];
    events::EventRecord event{};
    In.Events.GetEvent(d.Slot, event);
    if (event._CM == 0) {
      d.Lines.push_back(Cut(events::EventText(event, In.Texts, true, events::MaxOrbLabel)));
      AppendRuns(In, [&](int32_t Bar) {
        return model.EventHappensAt(Bar, event, nullptr, In.Scan);
      }, d.Lines);
      return d;
    }
    d.Outcome = model.FindEventOccurrences(event, found, In.PriceEvents, true, true, In.Scan);
    found.SortPasses(5);
    events::EventOccurrence occ;
    for (int32_t p = 0; p < found.Count(); ++p) {
      found.GetItem(p, occ);
      d.Lines.push_back(OccurrenceLine(In, occ));
    }
    return d;
  }
  d.Slot = DesignerFormulaSlot;
  const models::EventSeries& formula = model.Series(models::FormulaSeries);
  if (formula.Event._CM == 0) {
    d.Lines.push_back(Cut(In.Formula));
    AppendRuns(In, [&](int32_t Bar) { return formula.Value(Bar) != 0; }, d.Lines);
    return d;
  }
  for (int slot : used) {
    if (model.Series(slot).Event._CM != 1) continue;
    foundation::Outcome o = model.FindEventOccurrences(model.Series(slot).Event, found, nullptr,
                                                       false, false, In.Scan);
    // A later success does not clear an earlier failure, and of several failures the last is
    // reported.
    if (!o.ok()) d.Outcome = o;
  }
  const bool oneEvent = used.size() == 1;
  events::EventOccurrence occ;
  for (int32_t p = 0; p < found.Count(); ++p) {
    found.GetItem(p, occ);
    if (occ.Moment == foundation::MissingValue) continue;
    const int32_t bar = model.TimeToBar(occ.Moment);
    if (bar == -1) continue;
    // With a single used event the formula's value is not asked, so its occurrences are listed
    // wherever they fall on a grid bar.
    if (!oneEvent && formula.Value(bar) == 0) continue;
    d.Lines.push_back(OccurrenceLine(In, occ));
  }
  return d;
}

std::string DesignerLineCountText(size_t Lines) {
  if (Lines == static_cast<size_t>(events::TSingleEventsList::Capacity)) return "Too many Events";
  return std::to_string(Lines) + " lines";
}

}  // namespace eventtests
