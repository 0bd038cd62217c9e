#pragma once
// TBradleyTEvList, the Bradley model: an events model whose events are sorted into numbered
// groups (the terms of the windows). Every event is evaluated at every point of the model grid;
// each group sums the weighted hits of its events per point, and the groups combine with their
// own weights into the barometer and its change from point to point ("Speed"):
//
//   group sum S(g, i) = sum over the events e of g that hit i of WEIGHT(e) x strength of the hit
//   barometer B(i)    = sum over g of UseWeights(g) x Weights(g) x S(g, i)
//   speed D(i)        = sum over g of UseWeights(g) x Weights(g) x (S(g, i + 1) - S(g, i))
//
// The hits of every point are kept, so that new event weights (Resum, ValueAtBar) and new group
// weights (Combine) rebuild the curve without evaluating an event again. A term whose sum is
// missing at a point adds nothing there.
//
// Per-point lists have N + 1 entries, index 0 to N (N the grid's points); index 0 stays missing.
// An event whose group index lies outside 0..CountGroups - 1 counts in no group.
//
// Models are stored as events files (*.brd, also read as *.legend) whose OPTIONS section carries
// the group keys "Brad_CountGroups", "Brad_Headers", "Brad_Weights", "Brad_UseWeights",
// "Brad_WeightsMin" and "Brad_WeightsMax" ("Brad_Active" is read, never written). Each term's
// name is followed by "@" and read back by its place, so an empty name keeps its term.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "events/event_scan.h"
#include "events/logical_model.h"
#include "foundation/double_list.h"
#include "foundation/outcome.h"
#include "foundation/typed_lists.h"
#include "models/events_model_list.h"
#include "models/events_model_values.h"

namespace models {
class TFindDynamic;
}
namespace prices {
class TPrice_Ev_Abstract;
}
namespace chartdata {
struct OrbFigureRecord;
}

namespace bradley {

// A file carries at most this many groups (its group arrays hold 256 values).
inline constexpr int32_t MaxBradleyGroups = 255;
// The values a group array of a file is read with at most.
inline constexpr int32_t MaxGroupArrayValues = 5000;
// The style a model takes when its header gives none.
inline constexpr uint8_t DefaultBradleyStyle = 2;
// The range a new group's weight slider spans.
inline constexpr double DefaultWeightMin = -10;
inline constexpr double DefaultWeightMax = 10;

// Failure codes of the model routines.
enum BradleyFailure : int {
  BradleyTooManyGroups = 1,  // "Add Term" beyond MaxBradleyGroups
  BradleyOutOfMemory = 2,    // the per-point lists do not fit
  BradleyStopped = 3,        // Break during Calculate (no message)
  BradleyHeaderWithSeparator = 4,  // "Add Term" with a name holding "@"
};
inline constexpr const char* TooManyGroupsMessage = "A model holds at most 255 terms.";
// The model file ends every term name with "@": a name may not hold one.
inline constexpr const char* HeaderWithSeparatorMessage = "A term name cannot hold \"@\".";

// The style digit of a model header: the second "@"-separated word when it has at least two
// characters and begins with "1".."8", else DefaultBradleyStyle.
uint8_t HeaderStyle(const std::string& Header);
// The model's name: the second word without its leading style digit (digits 1..8, when the word
// has more than one character).
std::string HeaderModelName(const std::string& Header);

// What LoadModel found amiss and repaired: events whose group lies outside the model's groups
// (counted in no group), a group count outside 0..MaxBradleyGroups (held within it).
struct BradleyLoadNotes {
  int32_t EventsOutsideGroups = 0;
  int32_t GroupCountRead = 0;
  bool GroupCountHeld = false;
  bool Any() const { return EventsOutsideGroups > 0 || GroupCountHeld; }
  // The message the window shows; empty when nothing was amiss.
  std::string Message() const;
};

// What GetGroup returns beside the items.
struct BradleyGroup {
  double Weight = 0;
  double Min = 0;
  double Max = 0;
  bool UseWeight = true;
  std::string Header;
  bool Active = true;
};

// What Calculate reads besides the model: the event scan's records and the threads.
struct BradleyCalculation {
  events::ScanSettings Scan;
  // Tests and benchmarks set this to false to compare with the serial computation.
  bool UseWorkerThreads = true;
};

// A hit kept for a point: the event's index, its value and deviation as the events model found
// them (TEvInfoElementAbout).
struct BradleyHit {
  int32_t EventIndex = 0;
  double Value = 0;
  double Deviation = foundation::MissingValue;
};

// The hits kept for one point, held as columns (the re-summing reads only what it needs).
class BradleyHits {
 public:
  BradleyHits() = default;
  BradleyHits(const int32_t* Events, const double* Values, const double* Deviations, size_t Count)
      : events_(Events), values_(Values), deviations_(Deviations), count_(Count) {}
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  BradleyHit operator[](size_t K) const { return {events_[K], values_[K], deviations_[K]}; }
  std::span<const int32_t> Events() const { return {events_, count_}; }
  const double* Values() const { return values_; }
  const double* Deviations() const { return deviations_; }

  class iterator {
   public:
    iterator(const BradleyHits& Hits, size_t K) : hits_(&Hits), k_(K) {}
    BradleyHit operator*() const { return (*hits_)[k_]; }
    iterator& operator++() {
      ++k_;
      return *this;
    }
    bool operator==(const iterator& Other) const { return k_ == Other.k_; }

   private:
    const BradleyHits* hits_;
    size_t k_;
  };
  iterator begin() const { return {*this, 0}; }
  iterator end() const { return {*this, count_}; }

 private:
  const int32_t* events_ = nullptr;
  const double* values_ = nullptr;
  const double* deviations_ = nullptr;
  size_t count_ = 0;
};

// The events of a logical model (the main window's events model) as a Bradley model of one
// term, "All Events", each event with the weight 1; the header names it Name (style 2).
models::TEvList BradleyModelOfEvents(const events::TEventsList& Events, const std::string& Name);

class TBradleyTEvList {
 public:
  explicit TBradleyTEvList(models::TFindDynamic& Dynamic);
  TBradleyTEvList(const TBradleyTEvList&) = delete;
  TBradleyTEvList& operator=(const TBradleyTEvList&) = delete;

  uint8_t Style = DefaultBradleyStyle;
  models::TEvList Events;
  int32_t CountGroups = 0;
  // The time grid, its positions and the price series; not owned.
  models::TFindDynamic* Dynamic;
  std::vector<foundation::TCorvaDoubleList> GroupSums;
  std::vector<foundation::TCorvaDoubleList> GroupDiffs;
  foundation::TCorvaDoubleList Weights, WeightsMin, WeightsMax;
  foundation::TCorvaIntegerList UseWeights, Active;
  std::vector<std::string> Headers;
  foundation::TCorvaDoubleList Combined, CombinedDiff, QuietMarks;
  bool Calculated = false;
  foundation::TCorvaDoubleList ZeroCross;

  // The grid's points the lists were sized for.
  int32_t PointCount() const { return points_; }
  // The hits found at point I (0..N) at the last calculation.
  BradleyHits BarHits(int32_t I) const;
  // The group of event E, or -1 when it lies outside the model's groups.
  int32_t GroupOfEvent(int32_t E) const;

  // Every per-group and per-point list emptied, the hits freed; CountGroups stays.
  void Clear();
  // Clear, then the lists for the grid's N points (missing values) and CountGroups groups
  // (weight 0, used, range -10..10, header "None", active).
  foundation::Outcome ResetGroups();
  // One more group: weight 1, range -10..10, used, active. Refused beyond MaxBradleyGroups and
  // for a header holding "@".
  foundation::Outcome AddGroup(const std::string& Header);
  // The group leaves its lists and its events leave the model; the events of later groups move
  // down one group. Nothing for an index outside the groups. The hits are not touched: callers
  // clear Calculated.
  void DeleteGroup(int32_t Index);
  // Items := the items of the group's events in model order (ActiveOnly: only those with the
  // in-view mark); the group's settings, the header cut to MaxLen characters.
  BradleyGroup GetGroup(int32_t Group, bool ActiveOnly, std::vector<models::ModelEventItem*>& Items,
                        int32_t MaxLen = 255);

  // The model file. LoadModel replaces events and groups and clears Calculated; the notes say
  // what was repaired.
  foundation::Result<BradleyLoadNotes> LoadModel(const std::string& FileName);
  foundation::Outcome SaveModel(const std::string& FileName);

  // Every event at every grid point: the hits kept, the group sums and their differences. The
  // progress window ("Calculate ...") with Break; the points on several cores (the same result
  // as on one). Calculated only when it ran to its end; after a Break the points not reached
  // keep their sums and have no hits.
  foundation::Outcome Calculate(prices::TPrice_Ev_Abstract* PriceEvents,
                                const BradleyCalculation& Run);
  // New group sums from the kept hits with the events' present weights, and their differences;
  // Progress (when given) gets the percent done. Calculated stays as it was.
  void Resum(const chartdata::OrbFigureRecord& OrbFigure, const std::function<void(int)>& Progress = {});
  // New group sums at point I from its hits, and the barometer there (Combined(I)); the
  // differences and the speed are not updated.
  double ValueAtBar(int32_t I, const chartdata::OrbFigureRecord& OrbFigure);
  // The barometer, the speed and the quiet marks from the group sums over the last UseLast
  // points (-1: all), sign-changed with Inverse, then the zero crossings. Nothing unless
  // Calculated.
  void Combine(int32_t SmoothPasses, bool Inverse, int32_t UseLast);
  // ZeroCross := the fractional points where the speed changes sign; then the speed is smoothed
  // SmoothPasses times (three-point means).
  void ZeroCrossings(int32_t SmoothPasses);
  // The in-view mark of every event: set when it has a hit at a point of First..Last.
  void MarkEventsInView(int32_t First, int32_t Last);

  // The barometer at point I from the present group sums (a missing sum adds nothing).
  double BarometerAt(int32_t I) const;

 private:
  // The hits of a run of consecutive points, as one thread found them.
  struct HitRun {
    int64_t First = 0;
    std::vector<uint32_t> Counts;
    std::vector<models::TEvInfoElementAbout> Hits;
  };
  // The hits of Runs (in point order, counted in hit_start_ up to Count in all) after those
  // already in the store; the runs are emptied. False when the store does not fit.
  bool StoreHits(std::vector<HitRun>& Runs, size_t Count);
  // Room in the store for Count hits in all; the hits in it stay.
  bool ReserveHits(size_t Count);
  void FreeHitStore();
  void ComputeDifferences();
  // Sums of hits at point I into Work (CountGroups + 1 entries, the last for events outside
  // every group).
  void SumHits(int32_t I, std::span<double> Work, const chartdata::OrbFigureRecord& OrbFigure) const;

  int32_t points_ = 0;
  // The hits of point i are entries hit_start_[i] .. hit_start_[i + 1] of the columns. Raw
  // storage, grown in place (realloc) as the rounds of a calculation bring their hits, so that
  // only the hits kept take memory: the threads copy them in (and touch its pages first), none
  // clears it before.
  struct FreeHits {
    void operator()(void* Column) const { std::free(Column); }
  };
  std::vector<uint32_t> hit_start_;
  std::unique_ptr<int32_t[], FreeHits> hit_events_;
  std::unique_ptr<double[], FreeHits> hit_values_, hit_deviations_;
  size_t hit_count_ = 0, hit_capacity_ = 0;
};

}  // namespace bradley
