#pragma once
// The search of the Price Bar Proportions page for the grades that describe the last price bar
// best: every grade of the High-Low condition, both directions and every grade of the
// Close-Open condition and every grade of the Open-Low condition, each combination valued at
// the last bar by the event's bar-proportion value.

#include <cstdint>
#include <functional>
#include <optional>

#include "events/event_record.h"
#include "prices/price_events.h"

namespace models {

// One combination: the High-Low grade, the direction of the close-open body (0 fall, 1 rise),
// its grade, and the Open-Low grade.
struct BarGradeCombination {
  int HighLow = 0, Direction = 0, CloseOpen = 0, OpenLow = 0;
  friend bool operator==(const BarGradeCombination&, const BarGradeCombination&) = default;
};

struct BarGradeSearchResult {
  std::optional<BarGradeCombination> Best;  // none when no combination holds at the bar
  double Value = 0;                         // the value of Best
  BarGradeCombination Last;                 // the last combination tried
  int32_t Tried = 0;
  int32_t Total = 0;
  bool Broken = false;  // Stop asked to end before every combination was tried
};

// Event: a kind-35 record whose three conditions are graded; their grade counts span the search,
// (count + 1) grades each and two directions of the close-open body. The source is prepared for
// exactly those grade counts first, then each combination is valued at the source's last bar.
// Among equal values the combination tried first wins. Stop(Tried, Total), asked after every
// combination, ends the search early when it answers true.
BarGradeSearchResult FindBestBarGrades(prices::TPrice_Ev_Abstract& Source,
                                       const events::EventRecord& Event,
                                       const std::function<bool(int32_t, int32_t)>& Stop = {});

// Event with the combination's grades in its three conditions (each condition graded with the
// grade count it has).
events::EventRecord WithBarGrades(const events::EventRecord& Event, const BarGradeCombination& C);

}  // namespace models
