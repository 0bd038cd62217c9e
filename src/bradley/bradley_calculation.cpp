// The Bradley model over the grid: every event at every point (Calculate) and the group sums
// from the kept hits (Resum).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <vector>

#include "bradley/bradley_model.h"
#include "events/event_scan.h"
#include "foundation/chart_accessors.h"
#include "foundation/parallel_pieces.h"
#include "foundation/progress.h"
#include "models/bar_walk.h"
#include "models/find_dynamic.h"

namespace bradley {

using foundation::MissingValue;
using foundation::Outcome;

namespace {

// The moments of the price bars and of the trading steps after the last bar up to the grid's
// end: the price bar of a grid point is its place among them.
foundation::TCorvaDoubleList PriceMoments(const models::TFindDynamic& Grid) {
  const prices::TTime_Set& p = Grid.Prices();
  foundation::TCorvaDoubleList moments;
  moments.Reserve(p.Count());
  for (int32_t k = 1; k <= p.Count(); ++k) moments.Add(p.Bar(k).Time);
  if (p.Count() == 0 || !(p.Tick > 0)) return moments;
  const double last = p.Bar(p.Count()).Time;
  for (int64_t s = 1;; ++s) {
    const double t = last + static_cast<double>(s) * p.Tick;
    if (t > Grid.EndTime) break;
    if (!p.IsNonTradingMoment(t)) moments.Add(t);
    if (t >= Grid.EndTime) break;
  }
  return moments;
}

// An event scan costs some thousands of steps.
constexpr int64_t ScanWork = 2000;
// Re-summing one hit some tens.
constexpr int64_t SumWork = 40;

// Copying a hit costs a few steps.
constexpr int64_t CopyWork = 4;

}  // namespace

void TBradleyTEvList::FreeHitStore() {
  hit_events_.reset();
  hit_values_.reset();
  hit_deviations_.reset();
  hit_count_ = 0;
  hit_capacity_ = 0;
}

namespace {

// Column resized to Count entries, the entries below kept; false (the column as it was) when it
// does not fit. A large column grows by remapping its pages, so that room not yet written takes
// no memory and nothing is copied.
template <class T, class Deleter>
bool ResizeColumn(std::unique_ptr<T[], Deleter>& Column, size_t Count) {
  void* grown = std::realloc(Column.get(), Count * sizeof(T));
  if (!grown) return false;
  (void)Column.release();
  Column.reset(static_cast<T*>(grown));
  return true;
}

}  // namespace

bool TBradleyTEvList::ReserveHits(size_t Count) {
  if (Count <= hit_capacity_) return true;
  const size_t capacity = std::max(Count, hit_capacity_ * 2);
  if (!ResizeColumn(hit_events_, capacity) || !ResizeColumn(hit_values_, capacity) ||
      !ResizeColumn(hit_deviations_, capacity))
    return false;
  hit_capacity_ = capacity;
  return true;
}

bool TBradleyTEvList::StoreHits(std::vector<HitRun>& Runs, size_t Count) {
  if (Count <= hit_count_) return true;
  if (!ReserveHits(Count)) return false;
  const size_t added = Count - hit_count_;
  hit_count_ = Count;
  // Each run's hits go to their place on the thread that takes the run, which also frees them.
  foundation::ForPieces(
      static_cast<int64_t>(Runs.size()), CopyWork * static_cast<int64_t>(added),
      [&](int64_t First, int64_t End) {
        for (int64_t r = First; r < End; ++r) {
          HitRun& run = Runs[static_cast<size_t>(r)];
          const size_t at = hit_start_[static_cast<size_t>(run.First)];
          for (size_t k = 0; k < run.Hits.size(); ++k) {
            hit_events_[at + k] = run.Hits[k].EventIndex;
            hit_values_[at + k] = run.Hits[k].Value;
            hit_deviations_[at + k] = run.Hits[k].Deviation;
          }
          std::vector<models::TEvInfoElementAbout>().swap(run.Hits);
        }
      });
  return true;
}

Outcome TBradleyTEvList::Calculate(prices::TPrice_Ev_Abstract* PriceEvents,
                                   const BradleyCalculation& Run) {
  models::TFindDynamic& grid = *Dynamic;
  const int32_t n = std::min(points_, grid.DynBarCount());
  const foundation::TCorvaDoubleList moments =
      PriceEvents ? PriceMoments(grid) : foundation::TCorvaDoubleList{};
  const double tick = grid.Prices().Tick;
  Calculated = false;
  foundation::ShowProgress("", "Calculate ...", true);

  std::vector<const events::EventRecord*> records;
  for (const models::ModelEventItem& item : Events.Items()) records.push_back(&item.Event);
  models::PreparePriceEvents(PriceEvents, records);
  models::LoadPlanetaryTimes(records, Run.Scan, grid.StartTime);
  const models::ModelScans scans = models::PrepareModelScans(Events);

  // The natal side is chart 1 at its own moment; the step of the positions the series' bar
  // step in days.
  const foundation::ChartRecord& natal = grid.Charts()[foundation::ChartNatal];
  const double stepDays = (tick > 0 ? tick : grid.StepDays() * events::DayInCenturies) /
                          events::DayInCenturies;
  const double latitude = foundation::DmsToDeg(grid.WorkLatitude);
  const double longitude = foundation::DmsToDeg(grid.WorkLongitude);
  // The natal chart stands still; its next step lies a day on, as the model grid's scans take
  // it.
  foundation::ChartRecord next = natal;
  next.T += events::DayInCenturies;
  const events::PositionRecord& p0 = grid.Bar(0).Position;
  const models::ModelMomentCharts charts = models::MomentCharts({p0, p0, p0, p0, natal, next});
  const size_t groups = static_cast<size_t>(CountGroups);

  FreeHitStore();
  hit_start_.assign(static_cast<size_t>(points_) + 2, 0);
  const models::GroupWeightSums summer(Events, groups + 1, Run.Scan.OrbFigure);
  std::mutex runsGuard;
  std::vector<HitRun> runs;
  bool stored = true;
  auto body = [&](int64_t First, int64_t End) {
    HitRun run;
    run.First = First;
    run.Counts.reserve(static_cast<size_t>(End - First));
    std::vector<models::TEvInfoElementAbout> pointHits;
    std::vector<double> work(groups + 1);
    events::MomentValues decoded;
    for (int64_t j = First; j < End; ++j) {
      const int32_t i = static_cast<int32_t>(j);
      const double t = grid.BarTime(i);
      int32_t priceBar = -1;
      if (PriceEvents) {
        const int32_t at = grid.Prices().ListIndexForGridTime(moments, t, tick);
        priceBar = at >= 0 ? at + 1 : -1;
      }
      const models::ModelMoment m{grid.Bar(i - 1).Position, grid.Bar(i).Position,
                                  grid.Bar(i + 1).Position, grid.Bar(i + 2).Position,
                                  natal, next, t, stepDays, longitude, latitude, false,
                                  PriceEvents, priceBar};
      events::ScanMoment moment = models::ModelScanMoment(m, charts);
      decoded.Clear();
      moment.Values = &decoded;
      models::ModelValueAtMoment(Events, scans, moment, {}, &pointHits, models::OrbStrengths,
                                 Run.Scan);
      summer.Sum(pointHits, work);
      for (size_t g = 0; g < groups; ++g) GroupSums[g].Values()[static_cast<size_t>(i)] = work[g];
      run.Counts.push_back(static_cast<uint32_t>(pointHits.size()));
      run.Hits.insert(run.Hits.end(), pointHits.begin(), pointHits.end());
    }
    const std::lock_guard<std::mutex> lock(runsGuard);
    runs.push_back(std::move(run));
  };
  // The runs of a round, in point order, after the runs of the points before: their counts
  // taken and their hits copied into the store (on the threads, which wait between rounds), so
  // that no more than a round's hits are held twice.
  int64_t nextPoint = 1;
  auto keepRuns = [&] {
    std::sort(runs.begin(), runs.end(),
              [](const HitRun& a, const HitRun& b) { return a.First < b.First; });
    for (HitRun& r : runs) {
      for (uint32_t c : r.Counts) {
        hit_start_[static_cast<size_t>(nextPoint) + 1] =
            hit_start_[static_cast<size_t>(nextPoint)] + c;
        ++nextPoint;
      }
    }
    if (stored) stored = StoreHits(runs, hit_start_[static_cast<size_t>(nextPoint)]);
    runs.clear();
  };
  const uint64_t generation = grid.GridGeneration();
  auto between = [&](int64_t Done) {
    keepRuns();
    foundation::SetPercent(static_cast<uint8_t>(
        n > 1 ? std::clamp<int64_t>(std::llround(100.0 * static_cast<double>(Done - 1) / (n - 1)), 0, 100)
              : 100));
    foundation::LetBreakThrough();
    return stored && !foundation::BreakPressed() && generation == grid.GridGeneration();
  };
  const int64_t work =
      ScanWork * std::max<int64_t>(1, static_cast<int64_t>(Events.Count()));
  const bool complete =
      n < 1 || models::WalkBars(1, int64_t{n} + 1, Run.UseWorkerThreads, work, body, between);
  keepRuns();
  // The points not reached have no hits.
  for (int64_t i = nextPoint; i <= points_; ++i)
    hit_start_[static_cast<size_t>(i) + 1] = hit_start_[static_cast<size_t>(i)];
  // The room beyond the hits goes back.
  if (stored && hit_count_ > 0 && hit_capacity_ > hit_count_ &&
      ResizeColumn(hit_events_, hit_count_) && ResizeColumn(hit_values_, hit_count_) &&
      ResizeColumn(hit_deviations_, hit_count_))
    hit_capacity_ = hit_count_;
  if (!stored) {
    FreeHitStore();
    hit_start_.assign(hit_start_.size(), 0);
    foundation::HideProgress();
    return Outcome::Fail(BradleyOutOfMemory, "Out of memory !");
  }
  ComputeDifferences();
  Calculated = complete;
  foundation::HideProgress();
  return complete ? Outcome{} : Outcome::Fail(BradleyStopped, "");
}

void TBradleyTEvList::Resum(const chartdata::OrbFigureRecord& OrbFigure,
                            const std::function<void(int)>& Progress) {
  const size_t groups = static_cast<size_t>(CountGroups);
  const int32_t n = points_;
  const models::GroupWeightSums summer(Events, groups + 1, OrbFigure);
  auto body = [&](int64_t First, int64_t End) {
    std::vector<double> work(groups + 1);
    for (int64_t j = First; j < End; ++j) {
      const int32_t i = static_cast<int32_t>(j) + 1;
      const BradleyHits hits = BarHits(i);
      summer.Sum(hits.Events(), hits.Values(), hits.Deviations(), work);
      for (size_t g = 0; g < groups; ++g) GroupSums[g].Values()[static_cast<size_t>(i)] = work[g];
    }
  };
  const int64_t work = SumWork * std::max<int64_t>(static_cast<int64_t>(hit_count_), n);
  foundation::ForPieces(n, work, body, [&](int64_t Done) {
    if (Progress)
      Progress(static_cast<int>(n > 1 ? std::llround(100.0 * static_cast<double>(std::max<int64_t>(Done - 1, 0)) / (n - 1)) : 100));
    return true;
  });
  ComputeDifferences();
}

}  // namespace bradley
