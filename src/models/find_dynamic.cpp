/*
 * Keeps a uniform time grid of bar records over the price history and fills it with astrological
 * positions. AllocateBars builds the records and raises a generation counter; StartTime and
 * EndTime then fix which moment a bar index stands for, and SelectObjects sets the object flags
 * that ComputePositions copies into the work chart. ComputePositions then runs PositionsAt over
 * the bars in pieces, possibly on several threads, and sets PositionsValid when the run completes.
 * The bar array, its count and the generation are shared state: a reallocation during a run ends
 * that run.
 */
#include "models/find_dynamic.h"

#include <algorithm>
#include <new>

#include "astro/search.h"
#include "events/event_record.h"
#include "foundation/chart_accessors.h"
#include "foundation/missing_value.h"
#include "foundation/parallel_pieces.h"
#include "foundation/progress.h"
#include "foundation/screen_mapping.h"
#include "foundation/time_scale.h"

namespace models {

using foundation::MissingValue;

TFindDynamic::TFindDynamic(prices::TTime_Set& PriceSet, foundation::ChartTableArray& Charts)
    : price_set_(PriceSet), charts_(Charts) {
  series_.resize(NumEventSeries);
  // The default grid is small; should it fail there is no grid at all, which every bar loop
  // sees as N = 0.
  (void)AllocateBars(DefaultDynBarCount, 0);
  SetDynamicValues(1.0);
  PositionsValid = false;
  EventsValid = false;
}

// ---------------------------------------------------------------------------------------------
// Allocation

foundation::Outcome TFindDynamic::AllocateBars(int32_t N, int32_t BlocksPerBar) {
  // The marks and PositionsValid go before the arguments are checked, so a refused or failed call
  // loses them too, although the bar records stay.
  marked_.clear();
  PositionsValid = false;
  foundation::Outcome result;
  if (N < 1 || N > MaxGridBars || BlocksPerBar < 0 || BlocksPerBar > MaxHitBlocksPerBar) {
    result = foundation::Outcome::Fail(GridBadSize, "The grid needs 1 to 500000 bars.");
  } else {
    try {
      // Three records more than N, for bar 0 and the bars N+1 and N+2: 300 bars take 303 records.
      const size_t count = static_cast<size_t>(N) + 3;
      BarAstroRecord fresh;
      events::ClearPositionRecord(fresh.Position);
      foundation::ProgressPictureDisplay& picture = foundation::ProgressPicture();
      // At least 1, because it is the divisor of the modulo below; 303 records give 3, so progress
      // moves at every third record.
      const size_t step = std::max<size_t>(count / 100, 1);
      if (bars_.size() == count) {
        // The same count: the records are cleared where they are, which needs no memory and
        // cannot fail, instead of holding two grids of up to 580 MB while the new one is built.
        for (size_t i = 0; i < count; ++i) {
          bars_[i] = fresh;
          if (i % step == 0) picture.SetProgress(static_cast<uint8_t>(i * 100 / (count - 1)));
        }
      } else {
        std::vector<BarAstroRecord> bars;
        // Taking the memory in one piece makes a shortage show here, while bars_, the counts and
        // the generation are still those of the old grid.
        bars.reserve(count);
        for (size_t i = 0; i < count; ++i) {
          bars.push_back(fresh);
          if (i % step == 0) picture.SetProgress(static_cast<uint8_t>(i * 100 / (count - 1)));
        }
        bars_.swap(bars);
      }
      picture.CloseProgress();
      // HitBlocks sizes this vector only when it finds it empty, so blocks of the old grid must go
      // before the new counts take effect.
      hit_blocks_ = {};
      dyn_bar_count_ = N;
      hit_blocks_per_bar_ = BlocksPerBar;
      // Raised only on success, so a failed call does not stop a running ComputePositions, whose
      // records are still in place.
      ++generation_;
      SetDynamicValues(1.0);
    } catch (const std::bad_alloc&) {
      foundation::ProgressPicture().CloseProgress();
      result = foundation::Outcome::Fail(GridOutOfMemory, OutOfMemoryMessage);
    }
  }
  MemoryInUse = MemoryUsed();
  return result;
}

// Hit blocks count from the moment they are configured, even before HitBlocks makes them. The sum
// runs in 64 bits; the largest grid, 500003 records of 1217 + 7 * 24 = 1385 bytes, comes to
// 692504155.
int32_t TFindDynamic::MemoryUsed() const {
  const int64_t perBar =
      static_cast<int64_t>(sizeof(BarAstroRecord)) + int64_t{24} * hit_blocks_per_bar_;
  return static_cast<int32_t>(price_set_.MemorySize() + (int64_t{dyn_bar_count_} + 3) * perBar);
}

std::span<HitBlock> TFindDynamic::HitBlocks(int32_t I) {
  const size_t per = static_cast<size_t>(hit_blocks_per_bar_);
  if (hit_blocks_.empty()) hit_blocks_.resize(bars_.size() * per);
  // Blocks lie bar after bar: with 7 per bar, bar 2 starts at block 14. With 0 per bar the span is
  // empty.
  return std::span<HitBlock>(hit_blocks_.data() + static_cast<size_t>(I) * per, per);
}

// ---------------------------------------------------------------------------------------------
// Moments and bars

int32_t TFindDynamic::TimeToBarClamped(double T) const {
  // With N = 10 over 0..100, T = 25 gives cell 2.5 and bar 3. T = EndTime gives cell 10, hence 11,
  // which the clamp brings back to 10. The cell is compared with n before truncation, so a far
  // moment cannot overflow the integer; an empty span gives bar 1, and the max keeps the clamp's
  // bounds ordered when N is 0.
  const int32_t n = dyn_bar_count_;
  const double span = EndTime - StartTime;
  int64_t b = 1;
  if (span != 0) {
    const double cell = (T - StartTime) * n / span;
    if (cell > n) b = n;
    else if (cell > 0) b = 1 + foundation::Trunc(cell);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(b, 1, std::max(n, 1)));
}

int32_t TFindDynamic::TimeToNearestBar(double T) const {
  // Written as a negated range test so that a NaN moment also gives -1.
  if (!(T >= StartTime && T <= EndTime)) return -1;
  if (EndTime == StartTime) return 1;
  return foundation::ValueToPixel(1, dyn_bar_count_, StartTime, EndTime, T);
}

double TFindDynamic::StepDays() const {
  if (dyn_bar_count_ < 2) return 0;
  // N bars have N - 1 gaps, unlike the N cells of TimeToBarClamped: 5 bars over 4 days lie 1 day
  // apart. The guard above keeps the divisor from being 0.
  return (EndTime - StartTime) / (dyn_bar_count_ - 1) / events::DayInCenturies;
}

// ---------------------------------------------------------------------------------------------
// Objects

void TFindDynamic::SelectObjects(bool UseAsteroids, bool UseEclipsePoints) {
  using namespace foundation;
  ModelObjectFlags.fill(0);
  for (int s = SlotSun; s <= SlotVesta; ++s) ModelObjectFlags[s] = 1;
  ModelObjectFlags[SlotNorthNode] = 1;
  ModelObjectFlags[SlotWhiteMoon] = 1;
  ModelObjectFlags[SlotBlackMoon] = 1;
  if (UseEclipsePoints) {
    ModelObjectFlags[SlotLastEclipse] = 1;
    ModelObjectFlags[SlotNextEclipse] = 1;
  }
  ModelObjectFlags[SlotPrenatalLunation] = 1;
  ModelObjectFlags[SlotPlanetaryPicture] = 1;
  if (price_set_.IsIntraday()) {
    for (int s = SlotFirstCusp; s <= SlotLastCusp; ++s) ModelObjectFlags[s] = 1;
    ModelObjectFlags[SlotEastPoint] = 1;
    ModelObjectFlags[SlotVertex] = 1;
  }
  // Must come last, since the first loop has already switched these slots on as part of the run
  // from the Sun to Vesta.
  if (!UseAsteroids)
    for (int s = SlotChiron; s <= SlotVesta; ++s) ModelObjectFlags[s] = 0;
}

foundation::ObjectSet TFindDynamic::ObjectSet() const {
  foundation::ObjectSet s;
  for (int i = 0; i < foundation::NumObjectSlots; ++i)
    if (ModelObjectFlags[static_cast<size_t>(i)] == 1) s.Include(i);
  return s;
}

// ---------------------------------------------------------------------------------------------
// Positions

void TFindDynamic::PositionsAt(foundation::ChartRecord& Chart, double T, bool UsePlanetaryHours,
                               const PositionSettings& Settings, events::PositionRecord& P) {
  using namespace foundation;
  Chart.T = T;
  // A failed chart still leaves a defined record, so the bar does not keep positions from an
  // earlier run.
  if (!astro::ComputeChart(Chart, 1, Settings.Chart)) {
    ClearPositionRecord(P);
    P.HourRuler = 100;
    P.HourStart = MissingValue;
    P.NonTrading = false;
    return;
  }
  events::FillPositionRecord(Chart, P);
  P.NonTrading = astro::IsNonTradingTime(Settings.Trading, Chart.Year, Chart.Month, Chart.Day,
                                         DmsToDeg(Chart.LocalTime), true);
  // These stand for no planetary hour and remain when hours are not wanted, the index falls
  // outside 1..24 or the hour has no ruler.
  P.HourRuler = 100;
  P.HourStart = MissingValue;
  if (UsePlanetaryHours) {
    astro::PlanetaryHourTable hours;
    uint8_t index = 0;
    astro::PlanetaryHours(hours, index, T, ChartLatitude(Chart), ChartLongitude(Chart),
                          Settings.Chart);
    if (index >= 1 && index <= 24 && hours[index].Ruler != astro::NoPlanetaryHourRuler) {
      P.HourRuler = hours[index].Ruler;
      P.HourStart = hours[index].Start;
    }
  }
}

bool TFindDynamic::ComputePositions(bool UsePlanetaryHours, const PositionSettings& Settings) {
  // Cleared first, so that any early return below leaves the positions marked as incomplete.
  PositionsValid = false;
  SetDynamicValues(1.0);
  const int32_t n = dyn_bar_count_;
  if (n < 1) return false;

  // The work chart carries the place, the zone and the objects; every bar starts from a copy of
  // it, so that each bar's positions depend on its moment alone.
  foundation::ChartRecord& work = charts_[foundation::ChartFive];
  work.Latitude = WorkLatitude;
  work.Longitude = WorkLongitude;
  foundation::SetChartZone(work, TimeZone());
  work.Height = 0;
  work.ObjectFlags = ModelObjectFlags;
  const foundation::ChartRecord prepared = work;

  foundation::ShowProgress("", "Пересчитываем Положения Планет", true);
  // Where the bars lie closer than half a day, the extra bodies are interpolated between the
  // library's positions at daily nodes instead of asked of the library at every bar.
  astro::ExtraBodyTable extraNodes;
  const astro::SwissFunctionTableRecord* library = Settings.Chart.Library;
  const int64_t nodes = astro::ExtraBodyTable::NodesFor(BarTime(0), BarTime(n + 2));
  // The node table is built only when it needs fewer than half as many nodes as there are bars:
  // for 300 bars, at most 149.
  if (library && astro::SwissAvailable(*library) && nodes > 0 && 2 * nodes < n)
    extraNodes = astro::ExtraBodyTable(*library, Settings.Chart.Calc, ModelObjectFlags,
                                       BarTime(0), BarTime(n + 2));
  // A copy, because the caller's settings are const. It points to the local extraNodes, which must
  // therefore outlive both the pieces and the final ComputeChart.
  PositionSettings settings = Settings;
  if (!extraNodes.Empty()) settings.Chart.ExtraBodyNodes = &extraNodes;

  foundation::StartClock(0, n + 2);
  const uint64_t generation = generation_;
  const int32_t last = n + 2;
  BarAstroRecord* bars = bars_.data();
  // Pieces share only what they read; each has its own chart and writes just the records of its
  // own index range, so no lock is needed.
  auto body = [&, bars](int64_t first, int64_t end) {
    foundation::ChartRecord chart;
    for (int64_t i = first; i < end; ++i) {
      chart = prepared;
      PositionsAt(chart, BarTime(static_cast<int32_t>(i)), UsePlanetaryHours, settings,
                  bars[i].Position);
    }
  };
  auto between = [&](int64_t done) {
    foundation::SetPercent(static_cast<uint8_t>((done - 1) * 100 / (n + 2)));
    foundation::UpdateEstimate(static_cast<int32_t>(done - 1));
    foundation::LetBreakThrough();
    // Messages handled just above may call AllocateBars, which can replace the array behind the
    // raw pointer bars. Comparing the generation stops the run before another piece writes through
    // it.
    return !foundation::BreakPressed() && generation == generation_;
  };
  // A chart is some thousands of steps. Each thread walks a run of consecutive bars, so that
  // what it remembers between bars (the lunations and eclipses) stays useful.
  const int64_t count = last + 1;
  if (!foundation::ForPieces(count, UseWorkerThreads ? count * 5000 : 0, body, between)) {
    foundation::HideProgress();
    return false;
  }
  // The work chart ends as the last bar left it.
  work = prepared;
  // The pieces worked in private charts, so the shared work chart has to be computed once more for
  // bar N+2.
  work.T = BarTime(last);
  astro::ComputeChart(work, 1, settings.Chart);
  foundation::HideProgress();
  PositionsValid = true;
  return true;
}

void TFindDynamic::SetDynamicValues(double Value) {
  // Without records, as after a failed first allocation, there is not even a bar 0 to take the
  // marker.
  if (bars_.empty()) return;
  for (int32_t j = 1; j <= dyn_bar_count_; ++j) bars_[static_cast<size_t>(j)].DynamicValue = Value;
  bars_[0].DynamicValue = NoDynamicMarker;
}

}  // namespace models
