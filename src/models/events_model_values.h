#pragma once
// An events model as a weighted sum: its value at one moment, split into the sums of its
// Bradley groups, the hits it can report, and the regrouping of its events into Bradley groups
// of events that share one pair of objects.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "events/event_scan.h"
#include "events/position_record.h"
#include "foundation/chart_record.h"
#include "models/events_model_list.h"

namespace prices {
class TPrice_Ev_Abstract;
}

namespace models {

// One hit of an event at a moment.
struct TEvInfoElementAbout {
  int32_t EventIndex = 0;  // the item's index
  double Value = 0;        // the number of hits (mode 0) or the event's Total (mode 1)
  double Deviation = foundation::MissingValue;  // the hits' deviation sum; MissingValue when
                                                // the event is not a single-pair event
  float Extra1 = 0;
  float Extra2 = 0;
  int32_t Tag = 0;
};

// The moment a model is valued at: the transit positions around it, the natal chart at its own
// moment and one chart step later, the observer's place, and the price events.
struct ModelMoment {
  const events::PositionRecord& PosPrev;
  const events::PositionRecord& PosCur;
  const events::PositionRecord& PosNext;
  const events::PositionRecord& PosNext2;
  const foundation::ChartRecord& ChartNatal;
  const foundation::ChartRecord& ChartNext;  // the natal chart one chart step later
  double T = 0;
  double StepDays = 1;
  double Longitude = 0;
  double Latitude = 0;
  bool MovingNatal = false;
  const prices::TPrice_Ev_Abstract* PriceEvents = nullptr;
  int32_t PriceBar = -1;
};

// How the events count: mode 0 the number of hits times the weight; mode 1 the weighted orb
// strength of the hits' deviation when the event has its own orb, else the weighted Total.
enum ModelValueMode : uint8_t { CountHits = 0, OrbStrengths = 1 };

// The natal chart Steps chart steps away (-1, 2), its positions carried on linearly from
// ChartNatal and ChartNext (angles the shorter way round; a missing position stays missing).
foundation::ChartRecord ExtrapolateChart(const foundation::ChartRecord& ChartNatal,
                                         const foundation::ChartRecord& ChartNext, double Steps);

// The model's value at the moment. GroupSums (groups 0..size - 1) is set to the sums of the
// groups; an event whose group lies outside them counts in the model's group "OTHER" (in no
// group when the model has none). Hits, when given, is emptied and receives one record per
// event that holds.
double ModelValueAt(const TEvList& Model, const ModelMoment& Moment,
                    std::span<double> GroupSums, std::vector<TEvInfoElementAbout>* Hits,
                    uint8_t Mode, const events::ScanSettings& Settings);

// The events of a model made ready for scanning once, by item; an event of a kind that is not
// evaluated has none and holds nowhere.
using ModelScans = std::vector<std::optional<events::EventScan>>;
ModelScans PrepareModelScans(const TEvList& Model);

// The natal chart one chart step before the moment's and two after (ExtrapolateChart).
struct ModelMomentCharts {
  foundation::ChartRecord Before;
  foundation::ChartRecord After;
};
ModelMomentCharts MomentCharts(const ModelMoment& Moment);
// The scan's moment of Moment, as ModelValueAt builds it, with the charts of MomentCharts
// (which must outlive the result; they depend on the natal charts only, so one pair serves
// every moment of a grid).
events::ScanMoment ModelScanMoment(const ModelMoment& Moment, const ModelMomentCharts& Charts);

// ModelValueAt with the events prepared once (Scans, of this model) and the moment built once
// (ModelScanMoment), for callers that value the same model at many moments; the same results.
double ModelValueAtMoment(const TEvList& Model, const ModelScans& Scans,
                          const events::ScanMoment& Moment, std::span<double> GroupSums,
                          std::vector<TEvInfoElementAbout>* Hits, uint8_t Mode,
                          const events::ScanSettings& Settings);

// The strength of a hit of Item: the orb strength of Deviation under the item's own orb when it
// has one (its orb and its orb shift set), else Plain, the hit's own value.
double HitStrength(const ModelEventItem& Item, double Deviation, double Plain,
                   const chartdata::OrbFigureRecord& OrbFigure);

// GroupSums from hit records alone (weights and orbs of the model's items).
void SumGroupWeights(const TEvList& Model, std::span<const TEvInfoElementAbout> Hits,
                     std::span<double> GroupSums, const chartdata::OrbFigureRecord& OrbFigure);
// The same for hits held as columns: event Events[k] with Values[k] and Deviations[k].
void SumGroupWeights(const TEvList& Model, std::span<const int32_t> Events, const double* Values,
                     const double* Deviations, std::span<double> GroupSums,
                     const chartdata::OrbFigureRecord& OrbFigure);

// SumGroupWeights made ready once for many lists of hits: each item's weight, own orb and the
// sum it counts in (its group within the Sums sums, else the group "OTHER", else none), taken
// from the model when made. The model and OrbFigure must outlive it and keep their items.
class GroupWeightSums {
 public:
  GroupWeightSums(const TEvList& Model, size_t Sums, const chartdata::OrbFigureRecord& OrbFigure);
  // Sums (Sums entries) := the sums of Hits, as SumGroupWeights gives them.
  void Sum(std::span<const TEvInfoElementAbout> Hits, std::span<double> Sums) const;
  // The same for hits held as columns: event Events[k] with Values[k] and Deviations[k].
  void Sum(std::span<const int32_t> Events, const double* Values, const double* Deviations,
           std::span<double> Sums) const;

 private:
  void Add(int32_t Event, double Value, double Deviation, std::span<double> Sums) const {
    if (Event < 0 || static_cast<size_t>(Event) >= items_.size()) return;
    const Item& e = items_[static_cast<size_t>(Event)];
    if (e.Sum < 0) return;
    const double v = e.Weight * (e.OwnOrb ? HitStrength(*e.Event, Deviation, Value, orb_figure_) : Value);
    double& s = Sums[static_cast<size_t>(e.Sum)];
    if (v != foundation::MissingValue) s = s == foundation::MissingValue ? v : s + v;
  }
  struct Item {
    const ModelEventItem* Event = nullptr;
    double Weight = 0;
    int32_t Sum = -1;
    bool OwnOrb = false;
  };
  std::vector<Item> items_;
  const chartdata::OrbFigureRecord& orb_figure_;
};

// Regroups the events: one group per pair of objects the events concern (an event of one object
// its object with itself, of three or more its two smallest), in order of first use, and a last
// group "OTHER" for events without objects. Group names are "<First> - <Second>" by
// ObjectNames (object slots 0..39).
void BuildBradleyGroups(TEvList& Model, std::span<const std::string> ObjectNames);

}  // namespace models
