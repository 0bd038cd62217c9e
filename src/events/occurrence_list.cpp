#include "events/occurrence_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <queue>

#include "astro/date_texts.h"
#include "events/event_text.h"

namespace events {

namespace {

// The sort key of an occurrence: its moment; a moment that is not a number sorts last.
double SortKey(const EventOccurrence& o) {
  return std::isnan(o.Moment) ? std::numeric_limits<double>::infinity() : o.Moment;
}

void AddLine(std::vector<std::string>& lines, std::string line) {
  try {
    lines.push_back(std::move(line));
  } catch (const std::bad_alloc&) {
    // The line is left out; the list goes on.
  }
}

}  // namespace

void TSingleEventsList::GetItem(int32_t I, EventOccurrence& Occ) const {
  if (I >= 0 && I < Count()) Occ = *items_[I];
}

bool TSingleEventsList::Add(const EventOccurrence& Occ) {
  if (Count() >= Capacity) {
    full_refused_ = true;
    return false;
  }
  try {
    auto copy = std::make_unique<EventOccurrence>(Occ);
    const EventOccurrence* stored = copy.get();
    items_.push_back(std::move(copy));
    try {
      index_.emplace(OccurrenceHash(*stored), stored);
    } catch (...) {
      items_.pop_back();
      throw;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool TSingleEventsList::AddUnique(const EventOccurrence& Occ) {
  const auto [first, last] = index_.equal_range(OccurrenceHash(Occ));
  for (auto it = first; it != last; ++it)
    if (SameOccurrence(*it->second, Occ)) return false;
  return Add(Occ);
}

void TSingleEventsList::Clear() {
  index_.clear();
  items_.clear();
  full_refused_ = full_reported_ = false;
}

foundation::Outcome TSingleEventsList::TakeFullReport() {
  if (!full_refused_ || full_reported_) return foundation::Outcome::Ok();
  full_reported_ = true;
  return foundation::Outcome::Fail(ListFullCode, "Too many Events: only the first " +
                                                     std::to_string(Capacity) +
                                                     " occurrences are kept.");
}

void TSingleEventsList::SortByTime() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const auto& a, const auto& b) { return SortKey(*a) < SortKey(*b); });
}

void TSingleEventsList::SortPasses(int32_t Passes) {
  const int32_t n = Count();
  if (n < 2 || Passes <= 0) return;
  if (Passes >= n - 1) {
    SortByTime();
    return;
  }
  // Each pass carries the largest moment met so far to the right; Passes passes carry the
  // Passes largest. Equivalently: walk the list keeping the Passes largest seen so far aside,
  // and whenever one more is set aside let the smallest of them (the earliest of equals) go.
  using Entry = std::pair<double, int32_t>;  // moment, place in the list
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> aside;
  std::vector<std::unique_ptr<EventOccurrence>> sorted;
  sorted.reserve(items_.size());
  for (int32_t i = 0; i < n; ++i) {
    aside.emplace(SortKey(*items_[i]), i);
    if (static_cast<int32_t>(aside.size()) > Passes) {
      sorted.push_back(std::move(items_[aside.top().second]));
      aside.pop();
    }
  }
  while (!aside.empty()) {
    sorted.push_back(std::move(items_[aside.top().second]));
    aside.pop();
  }
  items_ = std::move(sorted);
}

std::string TSingleEventsList::OccurrenceText(const EventOccurrence& Occ,
                                              const EventTextSettings& Text) const {
  EventRecord event;
  CompactToEvent(Occ, event);
  return EventText(event, Text, true, MaxOrbLabel);
}

void TSingleEventsList::ToStrings(std::vector<std::string>& Lines, bool ClearFirst,
                                  const EventTextSettings& Text) const {
  if (ClearFirst) Lines.clear();
  for (const auto& item : items_) AddLine(Lines, OccurrenceText(*item, Text));
}

void TSingleEventsList::ToDatedStrings(std::vector<std::string>& Lines, uint8_t DateStyle,
                                       double HourShift, const EventTextSettings& Text,
                                       const foundation::DateOptions& Dates) const {
  Lines.clear();
  for (const auto& item : items_) {
    std::string line = OccurrenceText(*item, Text);
    if (item->Culmination == 1 && !foundation::IsMissing(item->Moment))
      line += "  " + astro::DateTimeTextAt(DateStyle, HourShift, item->Moment, Dates);
    AddLine(Lines, std::move(line));
  }
}

}  // namespace events
