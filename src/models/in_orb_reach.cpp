#include "models/in_orb_reach.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "events/evaluation_helpers.h"
#include "events/event_kinds.h"
#include "events/position_record.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "models/find_dynamic.h"

namespace models {

using foundation::IsMissing;

namespace {

constexpr int kConjunction = 1, kOpposition = 5;

// The aspects of the set that count, each as how far apart its two points lie (0 for the
// conjunction and the opposition, which have one); false when the set holds an aspect whose
// point does not follow the pair's angle (the antiscia) or no aspect that can hold.
bool PointDistances(const foundation::ObjectSet& Set, const astro::AspectDefinitionsRecord& Aspects,
                    std::vector<double>& Distances) {
  const int last = std::min<int>(Aspects.MaxNumAspects, astro::MaxAspectEntries);
  for (int a = 1; a <= last; ++a) {
    if (!Set.Contains(a)) continue;
    const double angle = Aspects.Angle(a);
    if (angle == astro::ParallelCode || angle == astro::ContraParallelCode) continue;  // never hold
    if (angle >= astro::AntiscionCode) return false;
    const double g = foundation::ArcOfAngle(angle);
    Distances.push_back(a == kConjunction || a == kOpposition ? 0 : std::min(2 * g, 360 - 2 * g));
  }
  return !Distances.empty();
}

}  // namespace

bool NeverHoldsInOrb(const TFindDynamic& Grid, const events::EventRecord& Event,
                     const astro::AspectDefinitionsRecord& Aspects) {
  if (Event._T != events::KindAspects || Event._CM != 0 || !Grid.PositionsValid) return false;
  const events::AspectsParams& p = Event.Aspects;
  const int coordinate = p.V7;
  if (p.A55 || events::IsLinearCoordinate(coordinate) || coordinate > events::CoordMundane)
    return false;
  std::vector<double> distances;
  if (!PointDistances(p.A2, Aspects, distances)) return false;
  if (coordinate == events::CoordGeoSpheric &&
      (p.A2.Contains(kConjunction) || p.A2.Contains(kOpposition)))
    return false;
  const double reach = 2 * std::max(p.A6, 5.0);
  auto canMeet = [&](double moved) {
    return std::any_of(distances.begin(), distances.end(),
                       [&](double d) { return std::fabs(moved - d) <= reach; });
  };

  const events::PositionArray array = events::ArrayOfCoordinate(coordinate);
  const foundation::ChartRecord& natal = Grid.Charts()[foundation::ChartNatal];
  const int32_t n = Grid.DynBarCount();
  const uint8_t h = p.A9;
  // A natal object stays where chart 1 has it on every bar of the grid.
  auto value = [&](uint8_t chart, int slot, int32_t bar) {
    const double v = chart == events::ChartTransit
                         ? events::RecordValue(Grid.Bar(bar).Position, array, slot)
                         : events::ChartValue(natal, array, slot);
    return IsMissing(v) ? v : events::HarmonicValue(h, static_cast<uint8_t>(coordinate), v);
  };
  bool anyPair = false;
  for (int a = 0; a < foundation::NumObjectSlots; ++a) {
    if (!p.A1.Contains(a)) continue;
    for (int b = 0; b < foundation::NumObjectSlots; ++b) {
      if (!p.A4.Contains(b)) continue;
      double before = foundation::MissingValue;
      for (int32_t bar = 0; bar <= n; ++bar) {
        const double va = value(p.A0, a, bar), vb = value(p.A3, b, bar);
        const double angle =
            IsMissing(va) || IsMissing(vb) ? foundation::MissingValue : foundation::RealMod(360, va - vb);
        if (!IsMissing(before) && !IsMissing(angle)) {
          anyPair = true;
          if (canMeet(std::fabs(foundation::AngleDiff(before, angle)))) return false;
        }
        before = angle;
      }
    }
  }
  return anyPair;
}

std::string NeverInOrbMessage(const TFindDynamic& Grid, const events::TEventsList& Model,
                              const astro::AspectDefinitionsRecord& Aspects) {
  std::string named;
  int count = 0;
  for (int slot = 0; slot < Model.End(); ++slot) {
    events::EventRecord e;
    if (!Model.GetEvent(slot, e) || !NeverHoldsInOrb(Grid, e, Aspects)) continue;
    named += (count++ ? ", L" : "L") + std::to_string(slot + 1);
  }
  if (count == 0) return {};
  return named +
         (count == 1 ? " never holds in orb on this grid: its pair moves more than twice the "
                       "search orb from bar to bar. Find the culmination of the aspect instead, "
                       "or use a finer grid."
                     : " never hold in orb on this grid: their pairs move more than twice the "
                       "search orb from bar to bar. Find the culminations of the aspects "
                       "instead, or use a finer grid.");
}

std::string NeverInOrbNotice(const TFindDynamic& Grid, const events::EventRecord& Event,
                             const astro::AspectDefinitionsRecord& Aspects) {
  if (!NeverHoldsInOrb(Grid, Event, Aspects)) return {};
  return "Never holds in orb on the current grid: the pair moves more than twice the search "
         "orb from bar to bar. Find the culmination instead, or use a finer grid.";
}

}  // namespace models
