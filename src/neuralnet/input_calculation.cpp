/*
 * Calculates the values of a net's inputs along a time axis and decides which inputs are enabled.
 * Inputs that need objects absent from the model's position grid are left out; the others get a
 * prepared scan. The axis is worked through in rounds: scans fill a shared result table, then each
 * input stores its column of it. Normalizing follows once the rounds are done, and counting
 * occurrences comes last. The progress callback can stop the run between these steps, which leaves
 * the values stored so far in place.
 */
#include "neuralnet/input_calculation.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "events/event_kinds.h"
#include "events/position_record.h"
#include "events/price_event_records.h"
#include "foundation/chart_accessors.h"
#include "foundation/parallel_pieces.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"
#include "prices/price_events.h"

namespace neuralnet {

namespace {

// A scan costs some thousands of steps; storing a value some tens.
constexpr int64_t ScanWork = 2000;
// The two figures weigh the work passed to ForPieces; they affect how it is split, not the
// results.
constexpr int64_t StoreWork = 20;

// Without a callback the run is never stopped.
bool Report(const NetInputsRun& Run, int Stage, int Percent) {
  return !Run.Progress || Run.Progress(Stage, Percent);
}

}  // namespace

// An object counts as computed when its geocentric or heliocentric longitude is present in both
// the first and the last bar. Bars between are not looked at, so the grid has to be filled evenly.
foundation::ObjectSet GridObjects(const models::TFindDynamic& Model) {
  foundation::ObjectSet on;
  const int32_t n = Model.DynBarCount();
  if (n < 1) return on;
  auto present = [&](int32_t Bar, int Slot) {
    const events::PositionRecord& p = Model.Bar(Bar).Position;
    return !foundation::IsMissing(events::R48At(p.GeoLon, Slot)) ||
           !foundation::IsMissing(events::R48At(p.HelioLon, Slot));
  };
  for (int slot = 0; slot < foundation::NumObjectSlots; ++slot)
    if (present(1, slot) && present(n, slot)) on.Include(slot);
  return on;
}

std::vector<LeftOutInput> InputsNeedingUncomputedObjects(const TInputs& Inputs, const models::TFindDynamic& Model) {
  std::vector<LeftOutInput> out;
  const foundation::ObjectSet grid = GridObjects(Model);
  const foundation::ObjectSet all_slots = foundation::ObjectSet::Range(0, foundation::NumObjectSlots - 1);
  for (int32_t i = 0; i < Inputs.Count(); ++i) {
    foundation::ObjectSet natal, transit;
    events::EventObjectSets(Inputs.At(i).Item.Event, natal, transit, true);
    // Members outside the object slots are masked off, so they cannot cause an input to be left
    // out.
    const foundation::ObjectSet missing = (transit & all_slots) - grid;
    if (!missing.IsEmpty()) out.push_back({i, missing});
  }
  return out;
}

foundation::Outcome CalculateNetInputs(TInputs& Inputs, const NetInputsRun& Run,
                                       const events::ScanSettings& Settings) {
  const models::TFindDynamic& model = Run.Model;
  const int32_t count = Run.Times.Count();
  const int32_t n = Inputs.Count();
  std::vector<uint8_t> leftOut(static_cast<size_t>(n), 0);
  for (const LeftOutInput& l : InputsNeedingUncomputedObjects(Inputs, model)) leftOut[static_cast<size_t>(l.Index)] = 1;
  auto scanned = [&](int32_t I) { return leftOut[static_cast<size_t>(I)] == 0; };
  std::vector<std::optional<events::EventScan>> scans(static_cast<size_t>(n));
  // Scans are prepared before SetBarCount touches an input, so a refused event ends the run with
  // the old values still there.
  for (int32_t i = 0; i < n; ++i) {
    if (!scanned(i)) continue;
    foundation::Result<events::EventScan> scan = events::PrepareEventScan(Inputs.At(i).Item.Event);
    if (!scan) return foundation::Outcome::Fail(InputsKindRefused, scan.outcome().message());
    scans[static_cast<size_t>(i)] = std::move(*scan);
  }
  for (int32_t i = 0; i < n; ++i) Inputs.At(i).SetBarCount(count);
  if (Run.PriceEvents) {
    prices::TPrice_Ev_Calculate_Info info;
    for (int32_t i = 0; i < n; ++i)
      if (scanned(i)) events::AddEvent(info, Inputs.At(i).Item.Event);
    // The selection is prepared once for the events of all scanned inputs together, before the
    // first scan reads PriceEvents.
    Run.PriceEvents->PrepareSelection(info);
  }

  const foundation::ChartRecord& natal = model.Charts()[foundation::ChartNatal];
  const int32_t gridBars = model.DynBarCount();
  const double stepDays = model.Prices().Tick / events::DayInCenturies;
  const double latitude = foundation::DmsToDeg(model.WorkLatitude);
  const double longitude = foundation::DmsToDeg(model.WorkLongitude);
  auto momentAt = [&](int32_t Q) {
    const double t = Run.Times.Get(Q);
    int32_t c = model.TimeToBar(t);
    // A moment for which the grid has no bar uses the last one. The four positions run from c - 1
    // to c + 2, so Bar is also asked for bars just outside 1..gridBars.
    if (c < 1) c = gridBars;
    return events::ScanMoment{
        .Positions = {model.Bar(c - 1).Position, model.Bar(c).Position, model.Bar(c + 1).Position,
                      model.Bar(c + 2).Position},
        .Charts = {natal, natal, natal, natal},
        .StepDays = stepDays,
        .ChartStepDays = 1.0,
        .T = t,
        .ChartT = natal.T,
        .ExactMoment = true,
        .MovingNatal = false,
        .Latitude = latitude,
        .Longitude = longitude,
        .PriceEvents = Run.PriceEvents,
        .PriceBar = Q + 1,
    };
  };

  if (!Report(Run, StageCalculating, 0)) return foundation::Outcome::Fail(InputsStopped, "");
  // Rounds of about a 25th of the axis: the scans of a round go into Results (index by
  // index, every input of an index together so that they share its decoded positions), then
  // every input stores its values of the round in index order.
  const int32_t round = std::max<int32_t>(count / 25, 64);
  std::vector<events::ScanResult> results;
  // The table has one row per index and one column per input, and is reused by each round.
  if (n > 0 && gridBars > 0) results.resize(static_cast<size_t>(std::min(round, count)) * static_cast<size_t>(n));
  const bool parallel = Run.UseWorkerThreads;
  for (int32_t first = 0; n > 0 && gridBars > 0 && first < count; first += round) {
    const int32_t last = std::min(count, first + round);
    auto scanIndices = [&](int64_t From, int64_t To) {
      // Declared inside the piece, so workers do not share it; it holds the decoded positions of
      // one moment and must be cleared before the next.
      events::MomentValues decoded;
      for (int64_t q = first + From; q < first + To; ++q) {
        events::ScanMoment moment = momentAt(static_cast<int32_t>(q));
        decoded.Clear();
        moment.Values = &decoded;
        // From and To count from the start of the round. Each index writes its own row, so pieces
        // need no lock.
        events::ScanResult* row = results.data() + static_cast<size_t>(q - first) * static_cast<size_t>(n);
        for (int32_t i = 0; i < n; ++i)
          if (scanned(i)) row[i] = scans[static_cast<size_t>(i)]->Scan(moment, Settings);
      }
    };
    // Split by input rather than by index: one worker handles an element and feeds StoreScan in
    // ascending order.
    auto storeInputs = [&](int64_t From, int64_t To) {
      for (int64_t i = From; i < To; ++i) {
        if (!scanned(static_cast<int32_t>(i))) continue;
        TSimpleInputSSearch& element = Inputs.At(static_cast<int32_t>(i));
        for (int32_t q = first; q < last; ++q)
          element.StoreScan(q, results[static_cast<size_t>(q - first) * static_cast<size_t>(n) + static_cast<size_t>(i)]);
      }
    };
    const int64_t bars = last - first;
    if (parallel) {
      // The scans must be complete before storing starts, because storeInputs reads the rows they
      // write.
      foundation::ForPieces(bars, bars * n * ScanWork, scanIndices);
      foundation::ForPieces(n, bars * n * StoreWork, storeInputs);
    } else {
      scanIndices(0, bars);
      storeInputs(0, n);
    }
    // Widened to 64 bits so that the product with 100 cannot overflow on a long axis.
    if (!Report(Run, StageCalculating, static_cast<int>(int64_t{last} * 100 / count)))
      return foundation::Outcome::Fail(InputsStopped, "");
  }

  if (!Report(Run, StageNormalizing, 0)) return foundation::Outcome::Fail(InputsStopped, "");
  for (int32_t i = 0; i < n; ++i) {
    if (scanned(i)) Inputs.At(i).Normalize();
    if (!Report(Run, StageNormalizing, static_cast<int>(int64_t{i + 1} * 100 / n)))
      return foundation::Outcome::Fail(InputsStopped, "");
  }
  // A minimum below 2 skips the counting and enables every input that was scanned, even one with
  // no occurrence.
  if (Run.MinOccurrences < 2) {
    for (int32_t i = 0; i < n; ++i) Inputs.At(i).Enabled = scanned(i) ? 1 : 0;
    return {};
  }
  if (!Report(Run, StageRanging, 0)) return foundation::Outcome::Fail(InputsStopped, "");
  for (int32_t i = 0; i < n; ++i) {
    TSimpleInputSSearch& element = Inputs.At(i);
    // Counted as an enabled input, so that one disabled by an earlier run can come back.
    element.Enabled = 1;
    // Counts from the start of the axis to LbcIndex, so occurrences after it do not help an input
    // reach the minimum.
    element.CountOccurrences(0, Run.LbcIndex);
    // A left-out input ends disabled whatever its count.
    element.Enabled = scanned(i) && element.Occurrences >= Run.MinOccurrences ? 1 : 0;
    if (!Report(Run, StageRanging, static_cast<int>(int64_t{i + 1} * 100 / n)))
      return foundation::Outcome::Fail(InputsStopped, "");
  }
  return {};
}

}  // namespace neuralnet
