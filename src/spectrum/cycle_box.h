#pragma once
// The cycle box: the cycles the user keeps for a model, each period with a sine and a cosine
// time-wave event. The program keeps its texts (one period per entry: days for time, a leading
// "-" for price bars, metric units for another metric) and the events model built from them,
// which outlives the analyzer and is copied to the model clipboard at every rebuild. The
// analyzer keeps a second copy grouped by base cycle (each base period and its overtones one
// group) for the harmonic fit.

#include <cstdint>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "foundation/double_list.h"
#include "models/events_model_list.h"

namespace foundation {
class TMetric;
struct GlyphSettings;
}  // namespace foundation

namespace spectrum {

// The program's cycle box.
struct CycleBoxState {
  std::vector<std::string> CycleBoxList;
  models::TEvList CycleBoxModel;
};

// The analyzer's grouped copy: the events with their group numbers, and the base period of each
// group (days for time, minus the bars for price bars).
struct CycleBoxGroups {
  models::TEvList CycleBoxEvents;
  foundation::TCorvaDoubleList CycleBoxPeriods;
  void Clear();
};

// The kernel width the cycle-box events are added with.
inline constexpr double CycleKernelWidth = 2.7;

// The sine (Phase 0) or cosine (Phase 90) of the time of a period in days (negative: bars): a
// kind-30 time wave of sub-kind 4 and mode 1 from an empty record, coefficient 100.
events::EventRecord TimeWaveEvent(double Period, double Phase);
// The same from the kind's template (red, coefficient 100) with a group number.
events::EventRecord GroupedTimeWaveEvent(double Period, double Phase, int32_t Group,
                                         const foundation::GlyphSettings& Glyphs);

// The shortest period a cycle or an overtone added to the box may have, in the unit of the
// entries: MinOvertoneTicks ticks in days (time), bars, or metric units.
double MinOvertonePeriod(int32_t Metric, int32_t MinOvertoneTicks, double Tick,
                         const foundation::TMetric* Scale);

// Adds the extracted entries whose base text is not yet in the box: each base cycle not
// shorter than MinPeriod as a new group, then its overtones 2..Overtones not shorter than
// MinPeriod (no test for duplicates), with their events for time and price bars.
void AddCycles(const std::vector<std::string>& Entries, int32_t Metric, double MinPeriod,
               int32_t Overtones, CycleBoxState& Box, CycleBoxGroups& Groups,
               const foundation::GlyphSettings& Glyphs);

// What a rebuild adds beside the fixed cycles and how it names them.
struct CycleBoxRebuildInputs {
  int32_t Metric = 0;
  double Tick = 0;
  const foundation::TMetric* Scale = nullptr;
  int32_t WaveAlgorithm = 1;  // "PT Wave Algorithm A" 0, "B" 1
  // The W cycles (days) with their harmonics 1..WOvertones, kept above MinOvertoneTicks ticks.
  std::vector<double> WCyclePeriods;
  int32_t WOvertones = 3;
  int32_t MinOvertoneTicks = 7;
  // The astro-cycle events and the number of their terms.
  const models::TEvList* AstroCycleEvents = nullptr;
  int32_t AstroTermCount = 0;
};

// The lines and the count caption of the box after a rebuild.
struct CycleBoxView {
  std::vector<std::string> Lines;
  std::string Caption;
};

// Rebuilds the model from the texts, the W cycles and the astro cycles; the model then goes to
// Clipboard (broadcast with WParam 1), or Clipboard is emptied (WParam 0) when it has none.
CycleBoxView RebuildCycleBox(CycleBoxState& Box, const CycleBoxRebuildInputs& Inputs,
                             const foundation::GlyphSettings& Glyphs, models::TEvList& Clipboard);

}  // namespace spectrum
