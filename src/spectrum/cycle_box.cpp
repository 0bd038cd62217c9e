/*
 * Keeps the list of chosen cycles as text and turns it into model events. AddCycles extends the
 * list with new cycles and their overtones and records grouped events beside it. RebuildCycleBox
 * then derives everything else from the list: the display lines, the caption, the event model and
 * the clipboard's copy of that model. Price-bar periods are stored with a minus sign throughout,
 * which is how both steps tell them from days.
 */
#include "spectrum/cycle_box.h"

#include <algorithm>
#include <cmath>

#include "events/event_kinds.h"
#include "events/event_periods.h"
#include "events/metric_wave_event.h"
#include "foundation/bar_metric.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/periodogram.h"

namespace spectrum {

using foundation::IsMissing;
using foundation::MissingValue;

namespace {

void AddCycleEvent(models::TEvList& List, const events::EventRecord& Event) {
  List.AddEvent(Event, std::nullopt, {1, MissingValue, MissingValue, CycleKernelWidth});
}

double EntryNumber(const std::string& Entry) {
  double v = 0;
  return foundation::TextToReal(Entry, v) ? v : MissingValue;
}

}  // namespace

void CycleBoxGroups::Clear() {
  CycleBoxEvents.Clear();
  CycleBoxPeriods.Clear();
}

// The phase is written after MakeTimeSineEvent, so the given value stands whatever that call put
// there.
events::EventRecord TimeWaveEvent(double Period, double Phase) {
  events::EventRecord e;
  events::MakeTimeSineEvent(Phase == 0 ? 0 : 1, e, Period);
  e.StaticCycle.NEV4 = Phase;
  e._COF = 100;
  return e;
}

events::EventRecord GroupedTimeWaveEvent(double Period, double Phase, int32_t Group,
                                         const foundation::GlyphSettings& Glyphs) {
  events::EventRecord e = events::DefaultEventRecord(events::KindStaticCycle, Glyphs);
  e._CM = 0;
  e.GrInd = Group;
  e.StaticCycle.NEV1 = 4;
  e.StaticCycle.NEV2 = events::ChartTransit;
  e.StaticCycle.NEV3 = Period;
  e.StaticCycle.NEV4 = Phase;
  return e;
}

// The result is in the metric's own unit: days for time, bars for price bars, otherwise the
// metric's units. At 4 ticks and 0.5 units per bar it is 2. Without a usable scale it is missing.
double MinOvertonePeriod(int32_t Metric, int32_t MinOvertoneTicks, double Tick,
                         const foundation::TMetric* Scale) {
  switch (Metric) {
    case MetricTime:
      return MinOvertoneTicks * Tick / DayInCenturies;
    case MetricPriceBars:
      return MinOvertoneTicks;
    default:
      return Scale && !IsMissing(Scale->UnitsPerBar) ? MinOvertoneTicks * Scale->UnitsPerBar
                                                     : MissingValue;
  }
}

void AddCycles(const std::vector<std::string>& Entries, int32_t Metric, double MinPeriod,
               int32_t Overtones, CycleBoxState& Box, CycleBoxGroups& Groups,
               const foundation::GlyphSettings& Glyphs) {
  const bool bars = Metric == MetricPriceBars;
  const bool withEvents = Metric != MetricOther;
  const double sign = bars ? -1 : 1;
  for (const std::string& entry : Entries) {
    const std::string base = (bars ? "-" : "") +
                             foundation::ExtractWord(1, entry, foundation::CharSet(" "));
    // Entries are compared as text, with the bar sign already in front, so 30 and 30.0 count as
    // different. A repeated entry is skipped together with its overtones.
    if (std::find(Box.CycleBoxList.begin(), Box.CycleBoxList.end(), base) !=
        Box.CycleBoxList.end())
      continue;
    const double p = EntryPeriod(entry);
    if (IsMissing(p)) continue;
    // Taken before the base period is added, so it is the index that period gets in
    // CycleBoxPeriods; the overtones share it.
    const int32_t group = Groups.CycleBoxPeriods.Count();
    const auto addWaves = [&](double period) {
      // Two waves a quarter turn apart can be weighted to give a wave of any phase at that period.
      for (double phase : {0.0, 90.0})
        AddCycleEvent(Groups.CycleBoxEvents, GroupedTimeWaveEvent(period, phase, group, Glyphs));
    };
    if (p >= MinPeriod) {
      Box.CycleBoxList.push_back(base);
      if (withEvents) {
        Groups.CycleBoxPeriods.Add(sign * p);
        addWaves(sign * p);
      }
    }
    for (int32_t h = 2; h <= Overtones; ++h) {
      // With p = 40, MinPeriod = 10 and five overtones, 20, 13.33 and 10 are added and 8 is left
      // out.
      if (std::abs(p) / h < MinPeriod) continue;
      Box.CycleBoxList.push_back(foundation::RealToStrFixed(20, 10, sign * p / h));
      if (withEvents) addWaves(sign * p / h);
    }
  }
}

CycleBoxView RebuildCycleBox(CycleBoxState& Box, const CycleBoxRebuildInputs& In,
                             const foundation::GlyphSettings& Glyphs, models::TEvList& Clipboard) {
  CycleBoxView view;
  Box.CycleBoxModel.Clear();
  const foundation::TMetric* scale = In.Scale;
  // Display lines need the units per bar, while the events further down need only the scale, so an
  // entry can enter the model without a line.
  const bool metricReady = scale && !IsMissing(scale->UnitsPerBar);
  for (const std::string& entry : Box.CycleBoxList) {
    const double p = EntryNumber(entry);
    if (IsMissing(p)) continue;
    switch (In.Metric) {
      case MetricTime:
        view.Lines.push_back(foundation::PeriodToText(1, p));
        break;
      case MetricPriceBars:
        // The minus sign is hidden from the user here, but the events below receive the signed
        // period.
        view.Lines.push_back(foundation::FormatFixed(std::abs(p), 12, 5) + " bars");
        break;
      default:
        if (metricReady)
          view.Lines.push_back(
              foundation::MetricOptionsCaption(scale->Options, Glyphs) + " " +
              CapitalPeriodText(p * In.Tick / (scale->UnitsPerBar * DayInCenturies)) +
              " cycle");
        break;
    }
    if (In.Metric != MetricOther) {
      AddCycleEvent(Box.CycleBoxModel, TimeWaveEvent(p, 0));
      AddCycleEvent(Box.CycleBoxModel, TimeWaveEvent(p, 90));
    } else if (scale) {
      for (uint8_t wave : {0, 1}) {
        events::EventRecord e = events::DefaultEventRecord(events::KindExperimental, Glyphs);
        events::MakeWaveEvent(*scale, wave, In.WaveAlgorithm, p, e);
        AddCycleEvent(Box.CycleBoxModel, e);
      }
    }
  }

  if (In.Metric == MetricTime)
    for (double w : In.WCyclePeriods) view.Lines.push_back("W Cycle " + foundation::PeriodToText(1, w));
  for (double w : In.WCyclePeriods)
    for (int32_t h = 1; h <= In.WOvertones; ++h) {
      // The overtone must be strictly longer than the minimum. With a tick of one day, a minimum
      // of 4 and w = 20, the fourth overtone (5 days) passes and the fifth (4 days) doesn't. Each
      // one that passes adds twelve wavelets, at phases 0 to 330.
      if (!(In.MinOvertoneTicks * In.Tick < w * DayInCenturies / h)) continue;
      for (int phase = 0; phase < 360; phase += 30) {
        events::EventRecord e = events::DefaultEventRecord(events::KindWavelet, Glyphs);
        e.GrInd = 0;
        e._COF = 100;
        e.Wavelet.INTERACT_1 = w / h;
        e.Wavelet.INTERACT_2 = phase;
        e.Wavelet.INTERACT_3 = 30;
        e.Wavelet.INTERACT_4 = 0;
        AddCycleEvent(Box.CycleBoxModel, e);
      }
    }
  if (In.AstroCycleEvents) Box.CycleBoxModel.Append(*In.AstroCycleEvents);

  // The first number counts list entries, overtones included, not model events.
  view.Caption = std::to_string(Box.CycleBoxList.size());
  if (!In.WCyclePeriods.empty())
    view.Caption += " + " + std::to_string(In.WCyclePeriods.size()) + " w cycl.";
  if (In.AstroTermCount > 0) view.Caption += " + " + std::to_string(In.AstroTermCount) + " astro";

  // An empty model clears the clipboard, so the events of an earlier rebuild can't be pasted by
  // mistake.
  if (Box.CycleBoxModel.Count() > 0)
    Box.CycleBoxModel.CopyToClipboard(Clipboard);
  else
    models::ClearModelClipboard(Clipboard);
  return view;
}

}  // namespace spectrum
