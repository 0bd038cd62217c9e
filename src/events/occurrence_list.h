#pragma once
// TSingleEventsList: the occurrences an event search found, one 186-byte EventOccurrence per hit
// of one combination of objects at one moment, at most 180,000. The list owns heap copies of
// its occurrences; it sorts them by their moment of exactness and turns them into text lines.
//
// When the list is full further occurrences are dropped; the search that meets the first refusal
// takes the list's report (TakeFullReport) and shows it, once per search (a search begins with
// Clear or BeginSearch).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "events/event_occurrence.h"
#include "events/event_text.h"
#include "foundation/date_options.h"
#include "foundation/outcome.h"

namespace events {

class TSingleEventsList {
 public:
  static constexpr int32_t Capacity = 180000;

  TSingleEventsList() = default;
  TSingleEventsList(const TSingleEventsList&) = delete;
  TSingleEventsList& operator=(const TSingleEventsList&) = delete;

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Occ := item I when it exists; otherwise Occ is left as it was.
  void GetItem(int32_t I, EventOccurrence& Occ) const;

  // Appends a copy; false when the list is full or memory runs out.
  bool Add(const EventOccurrence& Occ);
  // Add, unless an occurrence equal by SameOccurrence is stored already (then false).
  bool AddUnique(const EventOccurrence& Occ);
  // Empties the list; a new search begins.
  void Clear();
  // A new search begins: the next refusal of a full list is reported again.
  void BeginSearch() { full_refused_ = full_reported_ = false; }
  // ListFullCode with "Too many Events: only the first 180000 occurrences are kept." the first
  // time it is asked after the full list refused an occurrence in this search; success
  // otherwise. A search asks when Add fails and shows what it gets.
  static constexpr int ListFullCode = 1;
  foundation::Outcome TakeFullReport();

  // Ascending by moment (occurrences without one, MissingValue, at the end); equal moments keep
  // their order.
  void SortByTime();
  // The result of Passes passes of the neighbour-exchange sort by moment: the Passes largest
  // moments stand sorted at the end, each other occurrence at most Passes places further left.
  void SortPasses(int32_t Passes);

  // One line per occurrence, in list order: its event's text with the orb (Lines cleared
  // first when ClearFirst).
  void ToStrings(std::vector<std::string>& Lines, bool ClearFirst,
                 const EventTextSettings& Text) const;
  // Lines := one line per occurrence: the text, and for a culmination with a moment two blanks
  // and its date and time in DateStyle, shifted by HourShift hours.
  void ToDatedStrings(std::vector<std::string>& Lines, uint8_t DateStyle, double HourShift,
                      const EventTextSettings& Text, const foundation::DateOptions& Dates) const;

 private:
  std::string OccurrenceText(const EventOccurrence& Occ, const EventTextSettings& Text) const;

  std::vector<std::unique_ptr<EventOccurrence>> items_;
  // Every stored occurrence by OccurrenceHash, so AddUnique looks at its likely equals only.
  std::unordered_multimap<size_t, const EventOccurrence*> index_;
  bool full_refused_ = false;   // the full list refused an occurrence in this search
  bool full_reported_ = false;  // and that was reported
};

}  // namespace events
