#pragma once
// The hypothesis list: candidate events, each scored by a test that asks whether it falls on the
// model's marked bars more often, or less often, than chance would have it; read and written as
// a hypothesis file (*.HYP, hypothesis_file.h).
//
// A record entering the list (added, inserted, generated or read) starts without statistics
// (Count, Hits and Expected 0, Ratio 1, Band 0, no flag, not in the prediction), so a record
// never shows the results of a test it did not take. Every change of the list's content but a
// deletion makes the list untested (Tested and ShowStatistics false) until the next whole test.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "foundation/outcome.h"

namespace events {
class TSingleEventsList;
struct ScanSettings;
}  // namespace events
namespace models {
class TFindDynamic;
}

namespace eventtests {

inline constexpr int32_t HypothesisCapacity = 12000;
// Multiplies sqrt(Expected) in the chance band.
inline constexpr double HypothesisBandFactor = 1.5;
// The hits a flag needs: more than these.
inline constexpr int32_t BeyondBandHitsFloor = 120;
inline constexpr int32_t MostlyMarkedHitsFloor = 3;
// The hit rate hfMostlyMarked needs at least (or the marked share, when larger).
inline constexpr double MostlyMarkedRateFloor = 0.75;

// Members of HypothesisRecord::Flags.
inline constexpr uint32_t hfBeyondBand = 1u << 0;    // the ratio lies outside the chance band
inline constexpr uint32_t hfMostlyMarked = 1u << 1;  // most occurrences fall on marked bars

struct HypothesisRecord {
  events::EventRecord Event;
  int32_t Count = 0;     // occurrences counted by the last test
  int32_t Hits = 0;      // of those, on marked bars
  double Ratio = 1.0;    // (Hits / Count) / (marked share); 1 is as often as chance
  double Band = 0;       // half-width of the chance band around 1
  uint32_t Flags = 0;    // hfBeyondBand, hfMostlyMarked
  int32_t Expected = 0;  // hits expected by chance
  bool UseInPrediction = false;
  bool Selected = false;

  // Count, Hits, Expected 0, Ratio 1, Band 0, no flag, not in the prediction.
  void ResetStatistics();
};

// +1 when Ratio is 0 or at least 1, -1 otherwise (the weight a hypothesis file stores).
int32_t WeightSign(const HypothesisRecord& Rec);

// The deviation of a ratio from 1 in percent, always positive, as "%6.2f%%": 1.25 and 0.8 both
// give " 25.00%". A ratio of 0 or below (no deviation can be formed) gives the text of 0.
std::string RatioPercentText(double X);

// Statistics of a record from its Count and Hits, with MarkedBars of TotalBars bars marked:
// Ratio, Expected, Band and Flags (TotalBars > 0).
void ScoreHypothesis(HypothesisRecord& Rec, int32_t MarkedBars, int32_t TotalBars);
// The flags of a record from its Ratio, Band, Hits and Count at the marked share Share.
uint32_t HypothesisFlags(const HypothesisRecord& Rec, double Share);

// What a test reads: the model with its grid and marked intervals, the event evaluation's
// settings, and the grid bar nearest to the last price moment (-1 when that moment lies outside
// the grid), which is both the bar count the marked share is taken over and the last bar
// examined.
struct HypothesisTestScope {
  models::TFindDynamic& Model;  // its occurrence search is not const
  const events::ScanSettings& Scan;
  int32_t LastPriceBar = -1;
};

// The grid bar nearest to the last moment of the model's price series (-1 when the series is
// empty or the moment lies outside the grid).
int32_t LastPriceGridBar(const models::TFindDynamic& Model);
// The marked bars of the whole grid.
int32_t MarkedBarCount(const models::TFindDynamic& Model);

// The message of a test refused because the last price moment lies outside the grid.
inline constexpr int HypothesisOutsideGrid = 1;
inline constexpr const char* HypothesisOutsideGridMessage =
    "The last price bar lies outside the model's time grid: the hypotheses cannot be tested.";

// How the chosen records' ratios make the prediction curve (the sort window's algorithm box, in
// its order): multiplied into a curve of base 1, or summed as logarithms into a curve of base 0.
enum class PredictionMode : int { Multiply = 0, Summ = 1 };

class THypothesisList {
 public:
  // Room for HypothesisCapacity records is taken once here.
  THypothesisList();

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool Full() const { return Count() >= HypothesisCapacity; }
  HypothesisRecord& Item(int32_t I) { return items_[static_cast<size_t>(I)]; }
  const HypothesisRecord& Item(int32_t I) const { return items_[static_cast<size_t>(I)]; }

  // The list was tested whole and not changed since; its lines show the results.
  bool Tested() const { return tested_; }
  bool ShowStatistics() const { return show_statistics_; }

  // A new record for Event at the end, without statistics, not selected; false when full.
  bool Add(const events::EventRecord& Event);
  // The same at Index (0..Count; the records from there move down one place).
  bool Insert(int32_t Index, const events::EventRecord& Event);
  // Generated events appended in order until the list is full; the number added.
  int32_t AddGenerated(const std::vector<events::EventRecord>& Events);
  // The records after Index move up one place (0 <= Index < Count). Tested stays as it was.
  void Delete(int32_t Index);
  // Deletes every record not Selected.
  void DeleteUnselected();
  void Clear();

  // Tests record I against the marked bars (a state's bars on several cores, with the counts of
  // one). MarkedBars is the number of marked bars of the
  // whole grid; Occurrences is scratch space for events found at moments. Does not change
  // Tested.
  void Test(int32_t I, int32_t MarkedBars, const HypothesisTestScope& Scope,
            events::TSingleEventsList& Occurrences);
  // Tests every record: the states together over the bars on several cores (the same counts as
  // on one), then the others one by one. Continue (may be empty) is asked now and then with the
  // percentage done and stops the run when it returns false: the records finished keep their
  // new statistics, a state pass stopped midway changes none of its records, and the list stays
  // untested. A completed run makes the list Tested and ShowStatistics. Refused, with nothing
  // changed, when Scope's last price bar lies outside the grid.
  foundation::Outcome TestAll(const HypothesisTestScope& Scope, events::TSingleEventsList& Occurrences,
                              const std::function<bool(int32_t)>& Continue = {});

  // The model's DynamicValue of every bar from the records marked UseInPrediction, in list
  // order, with the progress picture; bar 0 then holds 1 (a computed dynamic).
  void BuildDynamic(PredictionMode Mode, const HypothesisTestScope& Scope,
                    events::TSingleEventsList& Occurrences) const;
  // The contribution of record I over the whole grid, the bars beyond the history included:
  // at every bar where a state holds, or at the nearest bar of every moment of an event found
  // at moments, the ratio multiplied in (Multiply) or its logarithm added (Summ; nothing for
  // a ratio of 0).
  void ApplyToDynamic(int32_t I, const HypothesisTestScope& Scope,
                      events::TSingleEventsList& Occurrences, PredictionMode Mode) const;

 private:
  void TestWith(int32_t I, int32_t MarkedBars, const std::vector<uint8_t>& Mask,
                const HypothesisTestScope& Scope, events::TSingleEventsList& Occurrences);
  void Untested() { tested_ = show_statistics_ = false; }

  std::vector<HypothesisRecord> items_;
  bool tested_ = false;
  bool show_statistics_ = false;
};

}  // namespace eventtests
