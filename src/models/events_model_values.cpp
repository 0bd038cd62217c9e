/*
 * Values an events model by scanning its events at one moment, weighting what each scan finds and
 * adding it both to a total and to the sum of the event's Bradley group. A moment first gets two
 * extrapolated natal charts and then becomes the scan moment that the scans read; callers with
 * many moments prepare scans and charts once and reuse them. Recorded hits can be summed into
 * groups again without scanning, directly or through a table built once per model. The last
 * function rewrites the groups themselves, so sums and tables made before it refer to the old
 * groups.
 */
#include "models/events_model_values.h"

#include <algorithm>
#include <tuple>

#include "events/event_kinds.h"
#include "events/orb_strength.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"

namespace models {

using foundation::MissingValue;

// Works on a copy of ChartNatal, so fields not moved below, and positions missing in either chart,
// keep ChartNatal's value.
foundation::ChartRecord ExtrapolateChart(const foundation::ChartRecord& ChartNatal,
                                         const foundation::ChartRecord& ChartNext, double Steps) {
  foundation::ChartRecord c = ChartNatal;
  c.T = ChartNatal.T + Steps * (ChartNext.T - ChartNatal.T);
  auto angle = [&](double a, double b) {
    if (a == MissingValue || b == MissingValue) return a;
    // The signed shorter arc carries the step across 0 degrees: from 350 to 10 it is 20, so Steps
    // 2 gives 390, wrapped to 30, and Steps -1 gives 330. The plain difference of -340 would go
    // the wrong way round.
    return foundation::RealMod(360, a + Steps * foundation::AngleDiff(a, b));
  };
  for (int s = 0; s < foundation::NumObjectSlots; ++s)
    c.GeoLon[s] = angle(ChartNatal.GeoLon[s], ChartNext.GeoLon[s]);
  for (int s = 0; s < foundation::NumBodySlots; ++s) {
    const double a = ChartNatal.GeoLat[s], b = ChartNext.GeoLat[s];
    // Latitudes do not wrap, so a plain difference serves.
    if (a != MissingValue && b != MissingValue) c.GeoLat[s] = a + Steps * (b - a);
    c.RightAscension[s] = angle(ChartNatal.RightAscension[s], ChartNext.RightAscension[s]);
    c.HelioLon[s] = angle(ChartNatal.HelioLon[s], ChartNext.HelioLon[s]);
  }
  return c;
}

double HitStrength(const ModelEventItem& Item, double Deviation, double Plain,
                   const chartdata::OrbFigureRecord& OrbFigure) {
  if (!Item.HasOwnOrb()) return Plain;
  return events::OrbStrength(OrbFigure.OrbFigureKind, Item.OrbProp, Item.OrbShift,
                             Item.KernelWidth, Deviation, OrbFigure.OrbFigureExpEqZero);
}

namespace {

// The group sums an event counts in: its own group when it lies within the sums, else the
// model's group "OTHER" (looked up once, when an event first needs it), else none.
class GroupsOf {
 public:
  GroupsOf(const TEvList& Model, std::span<double> Sums) : model_(Model), sums_(Sums) {}
  void Add(const events::EventRecord& Event, double V) {
    int32_t g = Event.GrInd;
    if (g < 0 || static_cast<size_t>(g) >= sums_.size()) {
      if (other_ == -2) other_ = model_.OtherGroup();
      g = other_;
    }
    // Tested again because the index may be -1 or, when the caller passes fewer sums than the
    // model has groups, still lie past the end; the value then enters no sum.
    if (g >= 0 && static_cast<size_t>(g) < sums_.size())
      foundation::AddValue(sums_[static_cast<size_t>(g)], V);
  }

 private:
  const TEvList& model_;
  std::span<double> sums_;
  // -2 means not yet looked up, -1 that the model has no such group; keeping them apart avoids a
  // new search for every stray event.
  int32_t other_ = -2;
};

// Also serves items without an own orb, whose value is simply the weight times Plain.
double OwnOrbValue(const ModelEventItem& Item, double Deviation, double Plain,
                   const chartdata::OrbFigureRecord& OrbFigure) {
  return Item.Weight * HitStrength(Item, Deviation, Plain, OrbFigure);
}

}  // namespace

ModelMomentCharts MomentCharts(const ModelMoment& M) {
  // With the two given charts at steps 0 and 1, these complete an evenly spaced row at -1, 0, 1
  // and 2.
  return {ExtrapolateChart(M.ChartNatal, M.ChartNext, -1),
          ExtrapolateChart(M.ChartNatal, M.ChartNext, 2)};
}

events::ScanMoment ModelScanMoment(const ModelMoment& M, const ModelMomentCharts& Charts) {
  // Chart times are in centuries, hence the division: charts DayInCenturies apart give a chart
  // step of 1 day.
  return events::ScanMoment{
      .Positions = {M.PosPrev, M.PosCur, M.PosNext, M.PosNext2},
      .Charts = {Charts.Before, M.ChartNatal, M.ChartNext, Charts.After},
      .StepDays = M.StepDays,
      .ChartStepDays = (M.ChartNext.T - M.ChartNatal.T) / events::DayInCenturies,
      .T = M.T,
      .ChartT = M.ChartNatal.T,
      .ExactMoment = false,
      .MovingNatal = M.MovingNatal,
      .Latitude = M.Latitude,
      .Longitude = M.Longitude,
      .PriceEvents = M.PriceEvents,
      .PriceBar = M.PriceBar};
}

ModelScans PrepareModelScans(const TEvList& Model) {
  ModelScans scans;
  scans.reserve(Model.Items().size());
  for (const ModelEventItem& item : Model.Items()) {
    foundation::Result<events::EventScan> scan = events::PrepareEventScan(item.Event);
    // An event that cannot be prepared still takes a slot, which keeps scans[k] matched to item k.
    // Adding or deleting items therefore calls for a new preparation.
    scans.push_back(scan ? std::optional<events::EventScan>(std::move(*scan)) : std::nullopt);
  }
  return scans;
}

namespace {

// The model's value with every item's scan taken from ScanOf(item index).
template <class ScanOf>
double ValueOfScans(const TEvList& Model, ScanOf&& Scan, std::span<double> GroupSums,
                    std::vector<TEvInfoElementAbout>* Hits, uint8_t Mode,
                    const events::ScanSettings& Settings) {
  // Groups without hits read 0. The total does not depend on GroupSums: an event that falls in no
  // group still counts in the result, so the sums need not add up to it.
  std::fill(GroupSums.begin(), GroupSums.end(), 0.0);
  if (Hits) Hits->clear();
  GroupsOf groups(Model, GroupSums);
  double result = 0;
  const auto& items = Model.Items();
  for (size_t k = 0; k < items.size(); ++k) {
    const ModelEventItem& item = items[k];
    // A zero weight cannot change the total, so the scan is saved; when Hits is given the item is
    // still scanned, because hits are reported whatever their weight.
    if (!Hits && item.Weight == 0) continue;
    const events::ScanResult scan = Scan(k);
    // With weight 2, mode 0 and 3 hits add 6; mode 1 with a Total of 0.4 and no own orb adds 0.8.
    // Another mode adds nothing, though hits are still recorded.
    if (Mode == CountHits) {
      const double v = item.Weight * scan.Hits;
      result += v;
      groups.Add(item.Event, v);
    } else if (Mode == OrbStrengths && scan.Hits > 0) {
      const double v = OwnOrbValue(item, scan.DeviationSum, scan.Total, Settings.OrbFigure);
      groups.Add(item.Event, v);
      result += v;
    }
    if (Hits && scan.Hits > 0) {
      TEvInfoElementAbout hit;
      hit.EventIndex = static_cast<int32_t>(k);
      // Kept unweighted, because SumGroupWeights and GroupWeightSums apply the weight themselves.
      hit.Value = Mode == CountHits ? scan.Hits : scan.Total;
      hit.Deviation = events::IsSinglePairEvent(item.Event, Settings.Options) ? scan.DeviationSum
                                                                              : MissingValue;
      Hits->push_back(hit);
    }
  }
  return result;
}

}  // namespace

double ModelValueAt(const TEvList& Model, const ModelMoment& M, std::span<double> GroupSums,
                    std::vector<TEvInfoElementAbout>* Hits, uint8_t Mode,
                    const events::ScanSettings& Settings) {
  const ModelMomentCharts charts = MomentCharts(M);
  const events::ScanMoment moment = ModelScanMoment(M, charts);
  const auto& items = Model.Items();
  return ValueOfScans(
      Model, [&](size_t k) { return events::ScanEvent(items[k].Event, moment, Settings); },
      GroupSums, Hits, Mode, Settings);
}

double ModelValueAtMoment(const TEvList& Model, const ModelScans& Scans,
                          const events::ScanMoment& Moment, std::span<double> GroupSums,
                          std::vector<TEvInfoElementAbout>* Hits, uint8_t Mode,
                          const events::ScanSettings& Settings) {
  return ValueOfScans(
      Model,
      [&](size_t k) {
        // Not bounds-checked: Scans needs an entry for each item of Model, in the same order.
        const std::optional<events::EventScan>& scan = Scans[k];
        return scan ? scan->Scan(Moment, Settings) : events::ScanResult{};
      },
      GroupSums, Hits, Mode, Settings);
}

namespace {

// The sums of Count hits, hit k given by Hit(k) as (event, value, deviation).
template <class HitAt>
void SumHitsOnce(const TEvList& Model, size_t Count, const HitAt& Hit, std::span<double> GroupSums,
                 const chartdata::OrbFigureRecord& OrbFigure) {
  std::fill(GroupSums.begin(), GroupSums.end(), 0.0);
  GroupsOf groups(Model, GroupSums);
  for (size_t k = 0; k < Count; ++k) {
    const auto [event, value, deviation] = Hit(k);
    // An index outside the model is skipped; an event listed twice is added twice.
    if (event < 0 || event >= Model.Count()) continue;
    const ModelEventItem& item = Model.ItemRef(event);
    groups.Add(item.Event, OwnOrbValue(item, deviation, value, OrbFigure));
  }
}

}  // namespace

void SumGroupWeights(const TEvList& Model, std::span<const TEvInfoElementAbout> Hits,
                     std::span<double> GroupSums, const chartdata::OrbFigureRecord& OrbFigure) {
  SumHitsOnce(
      Model, Hits.size(),
      [&](size_t k) { return std::tuple{Hits[k].EventIndex, Hits[k].Value, Hits[k].Deviation}; },
      GroupSums, OrbFigure);
}

// Values and Deviations are read at every index of Events, so both need at least that many
// entries.
void SumGroupWeights(const TEvList& Model, std::span<const int32_t> Events, const double* Values,
                     const double* Deviations, std::span<double> GroupSums,
                     const chartdata::OrbFigureRecord& OrbFigure) {
  SumHitsOnce(
      Model, Events.size(), [&](size_t k) { return std::tuple{Events[k], Values[k], Deviations[k]}; },
      GroupSums, OrbFigure);
}

// Resolves each item's group once, by the same rule as GroupsOf. Weight, group and own-orb flag
// are copied, while the orb numbers are read later through the stored pointer, so a changed model
// needs a new table.
GroupWeightSums::GroupWeightSums(const TEvList& Model, size_t Sums,
                                 const chartdata::OrbFigureRecord& OrbFigure)
    : orb_figure_(OrbFigure) {
  items_.resize(static_cast<size_t>(std::max(Model.Count(), 0)));
  int32_t other = -2;
  for (size_t k = 0; k < items_.size(); ++k) {
    // Must be a reference into the model, since its address is stored below.
    const ModelEventItem& e = Model.ItemRef(static_cast<int32_t>(k));
    int32_t g = e.Event.GrInd;
    if (g < 0 || static_cast<size_t>(g) >= Sums) {
      if (other == -2) other = Model.OtherGroup();
      g = other;
    }
    items_[k] = {&e, e.Weight, g >= 0 && static_cast<size_t>(g) < Sums ? g : -1, e.HasOwnOrb()};
  }
}

// Sums needs at least as many entries as the constructor was told, because Add indexes it by the
// stored group without a check.
void GroupWeightSums::Sum(std::span<const TEvInfoElementAbout> Hits, std::span<double> Sums) const {
  std::fill(Sums.begin(), Sums.end(), 0.0);
  for (const TEvInfoElementAbout& h : Hits) Add(h.EventIndex, h.Value, h.Deviation, Sums);
}

void GroupWeightSums::Sum(std::span<const int32_t> Events, const double* Values,
                          const double* Deviations, std::span<double> Sums) const {
  std::fill(Sums.begin(), Sums.end(), 0.0);
  for (size_t k = 0; k < Events.size(); ++k) Add(Events[k], Values[k], Deviations[k], Sums);
}

void BuildBradleyGroups(TEvList& Model, std::span<const std::string> ObjectNames) {
  constexpr int None = 255;
  struct Group {
    int First = None;
    int Second = None;
    std::vector<int32_t> Events;
  };
  std::vector<Group> groups;
  // In a one-object group First equals Second, so the set has one member and equals the object set
  // of another event with that object alone.
  auto setOf = [](const Group& g) {
    foundation::ObjectSet s{};
    s.Include(g.First);
    s.Include(g.Second);
    return s;
  };
  for (int32_t k = 0; k < Model.Count(); ++k) {
    foundation::ObjectSet natal{}, transit{};
    events::EventObjectSets(Model.ItemRef(k).Event, natal, transit, true);
    foundation::ObjectSet u = natal;
    // Merging both sides makes the pair unordered: natal 3 with transit 7 and natal 7 with transit
    // 3 share a group.
    for (int m = 0; m < 208; ++m)
      if (transit.Contains(m)) u.Include(m);
    auto same = std::find_if(groups.begin(), groups.end(),
                             [&](const Group& g) { return setOf(g) == u; });
    if (same != groups.end()) {
      same->Events.push_back(k);
      continue;
    }
    Group g;
    // Slots are tried in ascending order, so objects 3, 7 and 9 give First 3 and Second 7.
    for (int m = 0; m < 208; ++m) {
      if (!u.Contains(m)) continue;
      if (g.First == None) {
        g.First = m;
      } else {
        g.Second = m;
        break;
      }
    }
    if (g.First == None) continue;  // no objects: the event goes to "OTHER"
    if (g.Second == None) g.Second = g.First;
    g.Events.push_back(k);
    groups.push_back(std::move(g));
  }

  // Set before GroupStrayEventsAsOther runs, which goes by this count to tell which groups exist.
  Model.Brad_CountGroups = static_cast<int32_t>(groups.size());
  Model.Brad_Headers.clear();
  Model.Brad_Weights.clear();
  Model.Brad_UseWeights.clear();
  Model.Brad_WeightsMin.clear();
  Model.Brad_WeightsMax.clear();
  // Old group numbers are wiped first; otherwise an event without objects could keep one that now
  // belongs to an unrelated pair.
  for (int32_t k = 0; k < Model.Count(); ++k) Model.ItemRef(k).Event.GrInd = -1;

  auto name = [&](int slot) {
    // A slot without a name gives an empty string, so the header may be just " - ".
    return slot >= 0 && static_cast<size_t>(slot) < ObjectNames.size() ? ObjectNames[slot]
                                                                        : std::string();
  };
  // Adds one entry to each of the five texts, so that entry g in all of them describes group g.
  auto addTexts = [&](const std::string& header) {
    Model.Brad_Headers += header + "@";
    Model.Brad_Weights += "1;";
    Model.Brad_UseWeights += "1;";
    Model.Brad_WeightsMin += "-10;";
    Model.Brad_WeightsMax += "+10;";
  };
  for (size_t g = 0; g < groups.size(); ++g) {
    for (int32_t k : groups[g].Events) Model.ItemRef(k).Event.GrInd = static_cast<int32_t>(g);
    addTexts(name(groups[g].First) + " - " + name(groups[g].Second));
  }
  // Runs last, so a group it appends follows the pair groups and leaves their indices unchanged.
  Model.GroupStrayEventsAsOther();  // the events without objects
}

}  // namespace models
