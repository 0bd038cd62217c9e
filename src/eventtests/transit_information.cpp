/*
 * Turns the settings into five event templates and runs the checked ones over a range of grid
 * bars; apart from that, casts the chart of one moment and renders it as text lines. A search
 * takes its bars from TransitBarRange and fills the caller's list in SearchTransitEvents.
 * ComputeMomentChart works on a copy of the natal record, so the caller's chart is left as it was.
 * The two paths share the settings but no state.
 */
#include "eventtests/transit_information.h"

#include <cstdio>

#include "events/event_kinds.h"
#include "foundation/chart_accessors.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "prices/price_series.h"

namespace eventtests {

namespace {

constexpr int FirstCusp = 18, LastCusp = 29;
constexpr int16_t CuspFlag = 9;
// The speeds are read over six minutes.
constexpr int SpeedSteps = 240;

}  // namespace

foundation::ObjectSet TransitSettings::DefaultTransitObjects() {
  foundation::ObjectSet s = foundation::ObjectSet::Range(0, 9);
  s.Include(30);
  return s;
}

TransitEvents MakeTransitEvents(const TransitSettings& S) {
  TransitEvents e;
  // Every one marks the moments of exactness: one occurrence per event.
  for (events::EventRecord* r : {&e.TransitAspects, &e.NatalAspects, &e.Ingress, &e.Stations,
                                 &e.Midpoint})
    r->_CM = 1;
  e.TransitAspects._T = events::KindAspects;
  e.TransitAspects.Aspects.A0 = events::ChartTransit;
  e.TransitAspects.Aspects.A1 = S.TransitObjects;
  e.TransitAspects.Aspects.A2 = S.TransitAspects;
  e.TransitAspects.Aspects.A3 = events::ChartTransit;
  e.TransitAspects.Aspects.A4 = S.TransitObjects;
  e.TransitAspects.Aspects.A6 = TransitEventOrb;
  e.TransitAspects.Aspects.A9 = 1;
  // Copied once the transit record is complete: the aspects, the orb and the transit side carry
  // over, and just the first side changes to chart 0 with the natal objects.
  e.NatalAspects = e.TransitAspects;
  e.NatalAspects.Aspects.A0 = 0;
  e.NatalAspects.Aspects.A1 = S.NatalObjects;
  e.Ingress._T = events::KindZodiac;
  e.Ingress.Zodiac.P0 = events::ChartTransit;
  e.Ingress.Zodiac.P1 = S.TransitObjects;
  e.Ingress.Zodiac.P3 = foundation::ObjectSet::Range(1, 12);
  e.Stations._T = events::KindDirectRetro;
  e.Stations.DirectRetro.V0 = events::ChartTransit;
  e.Stations.DirectRetro.V1 = S.TransitObjects;
  e.Stations.DirectRetro.V2 = StationSpeedFlags;
  e.Stations.DirectRetro.V3 = StationAccelerationFlags;
  e.Stations.DirectRetro.V4 = 3;
  // M1 and M2 are left unset here; SearchTransitEvents puts the two slots of a pair into them
  // before each run.
  e.Midpoint._T = events::KindMiddlePoints;
  e.Midpoint.MiddlePoints.M0 = events::ChartTransit;
  e.Midpoint.MiddlePoints.M3 = S.MidpointAspects;
  e.Midpoint.MiddlePoints.M4 = events::ChartTransit;
  e.Midpoint.MiddlePoints.M5 = S.TransitObjects;
  e.Midpoint.MiddlePoints.M6 = TransitEventOrb;
  e.Midpoint.MiddlePoints.M8 = 1;
  return e;
}

std::vector<std::pair<int, int>> MidpointPairs(const foundation::ObjectSet& Objects) {
  std::vector<std::pair<int, int>> pairs;
  // Starting j above i lists a pair once and keeps a slot from being paired with itself: slots 0,
  // 3 and 7 give (0,3), (0,7) and (3,7).
  for (int i = 0; i < foundation::NumObjectSlots; ++i)
    for (int j = i + 1; j < foundation::NumObjectSlots; ++j)
      if (Objects.Contains(i) && Objects.Contains(j)) pairs.emplace_back(i, j);
  return pairs;
}

BarRange TransitBarRange(const models::ClickedMoment& Clicked, const TransitSettings& S,
                         int32_t N) {
  // A dragged range is passed on as it stands; the limits 1..N below apply to a clicked bar. With
  // N = 100 and 3 bars to each side, bar 2 gives 1..5 and bar 99 gives 96..100.
  if (Clicked.Bar == -1) return {Clicked.RangeFirst, Clicked.RangeLast};
  return {std::max(Clicked.Bar - S.LeftBars, 1), std::min(Clicked.Bar + S.RightBars, N)};
}

foundation::Outcome SearchTransitEvents(models::TFindDynamic& Model, const TransitSettings& S,
                                        BarRange Range, const events::ScanSettings& Scan,
                                        events::TSingleEventsList& List) {
  List.Clear();
  TransitEvents e = MakeTransitEvents(S);
  foundation::Outcome kept;
  const auto run = [&](const events::EventRecord& Event) {
    foundation::Outcome o = Model.FindEventOccurrencesInRange(Event, List, false, Range.First,
                                                              Range.Last, false, Scan);
    // The first failure is kept and the later kinds still run, so the list can hold occurrences
    // although the returned outcome is a failure.
    if (!o.ok() && kept.ok()) kept = o;
  };
  if (S.TransitToTransit) run(e.TransitAspects);
  if (S.NatalToTransit) run(e.NatalAspects);
  if (S.Ingresses) run(e.Ingress);
  if (S.Stations) run(e.Stations);
  if (S.Midpoints) {
    // One template is reused for the pairs, which is why e is a changeable local copy. The runs
    // grow with the square of the choice: 11 objects make 55 pairs.
    for (const auto& [i, j] : MidpointPairs(S.TransitObjects)) {
      e.Midpoint.MiddlePoints.M1 = foundation::ObjectSet{i};
      e.Midpoint.MiddlePoints.M2 = foundation::ObjectSet{j};
      run(e.Midpoint);
    }
  }
  // The kinds ran one after another; sorting merges their occurrences into one order of time.
  List.SortByTime();
  return kept;
}

MomentChart ComputeMomentChart(double T, const TransitSettings& S, const MomentChartInput& In) {
  MomentChart m;
  // The natal record supplies the fields that are not set below; place, zone, height, wanted
  // objects and time are replaced before the casting.
  foundation::ChartRecord chart = In.Natal;
  chart.Latitude = In.Model.WorkLatitude;
  chart.Longitude = In.Model.WorkLongitude;
  foundation::SetChartZone(chart, In.Model.TimeZone());
  chart.Height = 0;
  // The slots start as not wanted and the chosen ones are switched on, so the natal record's own
  // flags have no influence.
  chart.ObjectFlags.fill(foundation::ObjectNotWanted);
  for (int slot = 0; slot < foundation::NumObjectSlots; ++slot)
    if (S.TransitObjects.Contains(slot)) chart.ObjectFlags[static_cast<size_t>(slot)] = 1;
  if (S.Houses == TransitHouses::Transit)
    for (int c = FirstCusp; c <= LastCusp; ++c) chart.ObjectFlags[static_cast<size_t>(c)] = CuspFlag;
  // If the casting fails, m is returned still empty, with Computed false.
  chart.T = T;
  // The chart is cast at T (its calendar fields follow).
  if (!astro::ComputeChartWithSpeeds(chart, 1, 1, In.Chart)) return m;
  // Natal cusps are put in after the casting because they belong to the birth chart, not to T.
  // They must be in place before the copies into m, from which the aspects and position lines are
  // made.
  if (S.Houses == TransitHouses::Natal)
    for (int c = FirstCusp; c <= LastCusp; ++c) {
      chart.ObjectFlags[static_cast<size_t>(c)] = CuspFlag;
      chart.GeoLon[static_cast<size_t>(c)] = In.Natal.GeoLon[static_cast<size_t>(c)];
    }
  m.Positions = chart.GeoLon;
  m.Speeds = chart.Speed;
  m.Flags = chart.ObjectFlags;

  // The copy keeps the flags, so the second casting asks for the same objects. Its failure leaves
  // SpeedLines empty, while the rest of the chart is still delivered.
  foundation::ChartRecord later = chart;
  later.T = T + foundation::OneDay / SpeedSteps;
  if (astro::ComputeChartPositions(later, In.Chart)) {
    for (int slot = 0; slot < foundation::NumObjectSlots; ++slot) {
      if (!S.TransitObjects.Contains(slot)) continue;
      // The six-minute movement is scaled up to a day: 0.004 degrees x 240 = 0.96 degrees per day.
      const double perDay = foundation::AngleDiff(m.Positions[static_cast<size_t>(slot)],
                                                  later.GeoLon[static_cast<size_t>(slot)]) *
                            SpeedSteps;
      m.SpeedLines.push_back(foundation::GlyphText(In.Glyphs.ObjectGlyph[static_cast<size_t>(slot)]) + "  " +
                             foundation::AngleToText(2, perDay));
    }
  }
  astro::FindAspectsBetweenArrays(m.Positions, m.Flags, S.TransitAspects, m.Aspects, S.Orb,
                                  In.Aspects);
  // The position lines take the speeds from the casting, not the six-minute differences used for
  // SpeedLines.
  foundation::ChartPositionsToStrings(m.Positions, m.Speeds, m.Flags, true, 1, In.Glyphs,
                                      m.PositionLines);
  astro::AspectListToStrings(m.Aspects, m.AspectLines, 1, 1, In.Glyphs);
  m.Computed = true;
  return m;
}

std::string CloseAndChangeText(const prices::TTime_Set& Prices, double T) {
  if (Prices.Count() < 2 || T < Prices.Bar(1).Time) return {};
  const int32_t i = Prices.IndexAtOrBefore(1, T);
  // Bar 2 is the earliest with a predecessor. Closes of 10.5 and then 10.25 give "10.250000
  // -0.250000".
  if (i < 2) return {};
  const double close = Prices.Bar(i).Close(), before = Prices.Bar(i - 1).Close();
  char text[80];
  std::snprintf(text, sizeof text, "%f %f", close, close - before);
  return text;
}

}  // namespace eventtests
