#pragma once
// Transit information: for a moment the user clicked on a time chart, the sky at that moment
// (positions with retrograde marks, the aspects among them, the speeds) and the transit events
// near the clicked bar (transit and natal aspects, ingresses, stations, midpoint contacts),
// found over the grid bars around it.

#include <cstdint>
#include <string>
#include <vector>

#include "astro/aspects.h"
#include "astro/chart_computation.h"
#include "events/event_record.h"
#include "events/event_scan.h"
#include "events/occurrence_list.h"
#include "foundation/chart_record.h"
#include "foundation/glyphs.h"
#include "models/find_dynamic.h"
#include "models/marked_moment.h"

namespace eventtests {

enum class TransitHouses : uint8_t { Transit = 0, Natal = 1, None = 2 };

// What the window searches and shows; the defaults hold at each program start and the changes
// last for the run.
struct TransitSettings {
  foundation::ObjectSet TransitObjects = DefaultTransitObjects();
  foundation::ObjectSet TransitAspects = {1, 2, 3, 4, 5};
  foundation::ObjectSet NatalObjects = DefaultTransitObjects();
  foundation::ObjectSet MidpointAspects = {1};
  int32_t LeftBars = 3;
  int32_t RightBars = 3;
  uint8_t Orb = 1;  // degrees, the aspects of the moment's chart
  bool TransitToTransit = true;
  bool NatalToTransit = false;
  bool Ingresses = true;
  bool Stations = true;
  bool Midpoints = false;
  TransitHouses Houses = TransitHouses::Transit;

  // The Sun to Pluto and slot 30.
  static foundation::ObjectSet DefaultTransitObjects();
};

// The orb of the midpoint contacts: that of the aspect events.
inline constexpr double TransitEventOrb = 6.0;
// The station event's speed and acceleration flags (none: any change of direction).
inline constexpr uint8_t StationSpeedFlags = 0, StationAccelerationFlags = 0;

// The five kinds of events searched, in the order they are run.
struct TransitEvents {
  events::EventRecord TransitAspects, NatalAspects, Ingress, Stations, Midpoint;
};
TransitEvents MakeTransitEvents(const TransitSettings& Settings);

// The pairs of slots i < j <= 39 both in Objects, whose midpoint contacts are searched.
std::vector<std::pair<int, int>> MidpointPairs(const foundation::ObjectSet& Objects);

// The grid bars searched around the clicked moment: the dragged range when a range was chosen
// (Bar -1), else Bar - Left .. Bar + Right held within 1..N.
struct BarRange {
  int32_t First = 0, Last = 0;
};
BarRange TransitBarRange(const models::ClickedMoment& Clicked, const TransitSettings& Settings,
                         int32_t N);

// The events of the checked kinds over Range into List, sorted by time. A full list keeps the
// first occurrences.
foundation::Outcome SearchTransitEvents(models::TFindDynamic& Model,
                                        const TransitSettings& Settings, BarRange Range,
                                        const events::ScanSettings& Scan,
                                        events::TSingleEventsList& List);

// The chart of the moment.
struct MomentChart {
  foundation::ObjectArray Positions{};
  foundation::BodyArray Speeds{};
  std::array<int16_t, foundation::NumObjectSlots> Flags{};
  astro::AspectList Aspects;
  std::vector<std::string> PositionLines;  // glyph, position, "#" when retrograde
  std::vector<std::string> AspectLines;    // grouped by chart kind
  std::vector<std::string> SpeedLines;     // glyph, two blanks, degrees per day
  bool Computed = false;
};
struct MomentChartInput {
  const models::TFindDynamic& Model;     // the place and zone of the price history
  const foundation::ChartRecord& Natal;  // its cusps with Houses = Natal
  const astro::ChartSettings& Chart;
  const astro::AspectSettings& Aspects;
  const foundation::GlyphSettings& Glyphs;
};
MomentChart ComputeMomentChart(double T, const TransitSettings& Settings,
                               const MomentChartInput& Input);

// The close of the price bar at or before T and its change from the bar before, as "%f %f";
// "" before the first bar and for the first bar (which has nothing before it).
std::string CloseAndChangeText(const prices::TTime_Set& Prices, double T);

}  // namespace eventtests
