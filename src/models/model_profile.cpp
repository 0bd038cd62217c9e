#include "models/model_profile.h"

#include <cmath>
#include <optional>

#include "events/event_kinds.h"

namespace models {
namespace {

// The smallest member of a set, or -1.
int FirstMember(const foundation::ObjectSet& s) {
  for (int i = 0; i <= foundation::ObjectSet::MaxMember; ++i)
    if (s.Contains(i)) return i;
  return -1;
}

bool IsProfileObject(int i) { return i >= 0 && i < ModelProfileObjects; }

void Mark(ModelProfileCells& t, int a, int b, std::string text) {
  if (!IsProfileObject(a) || !IsProfileObject(b)) return;
  t[static_cast<size_t>(std::min(a, b))][static_cast<size_t>(std::max(a, b))] = std::move(text);
}

std::string RoundedOrb(double orb) {
  return std::to_string(static_cast<long long>(std::nearbyint(orb)));
}

// The kinds the profile shows, each with its table (the angle difference by its coordinate:
// geocentric, heliocentric and phase angles have a table each) and whether a cell shows the orb.
struct ProfileRow {
  uint8_t Kind;
  int Table;
  bool ShowsOrb;
};
constexpr ProfileRow kProfileRows[] = {
    {events::KindAspects, ProfileAspects, true},
    {events::KindAngleDifference, -1, true},
    {events::KindTowardsFrom, ProfileTowardsFrom, false},
};

int AngleDifferenceTable(int Coordinate) {
  switch (Coordinate) {
    case events::CoordGeoLongitude: return ProfileFamGeo;
    case events::CoordHelioLongitude: return ProfileFamHelio;
    case events::CoordPhaseAngle: return ProfileFamPhase;
    default: return -1;
  }
}

}  // namespace

ModelProfile BuildModelProfile(std::span<const events::EventRecord> Events) {
  ModelProfile p;
  for (const events::EventRecord& e : Events) {
    const ProfileRow* row = nullptr;
    for (const ProfileRow& r : kProfileRows)
      if (r.Kind == e._T) row = &r;
    if (!row) continue;
    const std::optional<events::EventSides> sides = events::EventSidesOf(e);
    // Only events between two moving objects of the transit moment.
    if (!sides || sides->Chart1 != events::ChartTransit || sides->Chart2 != events::ChartTransit)
      continue;
    const int table = row->Table >= 0 ? row->Table : AngleDifferenceTable(sides->Coordinate);
    if (table < 0) continue;
    Mark(p.Tables[static_cast<size_t>(table)], FirstMember(sides->Objects1),
         FirstMember(sides->Objects2), row->ShowsOrb ? RoundedOrb(events::EventOrb(e)) : " ");
  }
  return p;
}

}  // namespace models
