#pragma once
// The planet-status filter: a condition on an event object's sign, house, ruled houses and
// motion (keys A11, A44, F2A, MA4, ZA3, ZA6). Its test against the positions of a moment, its
// text in event lines, its text form in event sections and its comparison.

#include <string>
#include <string_view>

#include "events/event_subrecords.h"
#include "events/position_record.h"
#include "foundation/chart_record.h"
#include "foundation/glyphs.h"
#include "foundation/rulerships.h"

namespace events {

// Any of the three sets has a member, or the motion is not 0.
bool PlanetStatusInUse(const PlanetStatusFilter& F);
void CopyPlanetStatus(PlanetStatusFilter& Dst, const PlanetStatusFilter& Src);
// Empties the three sets and zeroes both house charts and the motion; the logic stays.
void ClearPlanetStatus(PlanetStatusFilter& F);
// Equal field by field, or, when they differ, neither in use.
bool SamePlanetStatus(const PlanetStatusFilter& A, const PlanetStatusFilter& B);

// The text in event lines ("IN " and sign glyphs, "IN " and house glyphs, " RULE OF " and house
// glyphs, " D" or " #"); "" for a filter not in use.
std::string PlanetStatusText(const PlanetStatusFilter& F, const foundation::GlyphSettings& Glyphs);

// Which charts' house cusps the filter's house and ruled-house conditions read.
struct CuspNeeds {
  bool Natal = false;
  bool Transit = false;
};
CuspNeeds PlanetStatusCuspNeeds(const PlanetStatusFilter& F);

// The section text: "*code," for each code in increasing order (signs 1..12, houses 13..24,
// ruled houses 25..36, 100 + house chart, 150 + ruled-house chart, 200 + motion, 210 for AND).
std::string PlanetStatusIniText(const PlanetStatusFilter& F);
// Reads the section text; an empty text or one without codes gives the empty filter.
PlanetStatusFilter ParsePlanetStatusIniText(std::string_view Text);

// Whether object Obj satisfies the filter at a moment. ChartSelector 0 reads the object from the
// chart records (Chart of the moment, ChartNext of the next moment), 1 from the position records
// (Pos, PosNext). Coordinate 0 tests the whole filter on the longitude; 1 (right ascension) and
// 2 (heliocentric longitude) test only the sign condition on that coordinate. A filter not in
// use always holds. A condition on a position that is missing fails. The rulers of houses come
// from Rulerships.
bool PlanetStatusHolds(int Obj, int ChartSelector, const PlanetStatusFilter& F, int Coordinate,
                       const PositionRecord& Pos, const PositionRecord& PosNext,
                       const foundation::ChartRecord& Chart,
                       const foundation::ChartRecord& ChartNext,
                       const foundation::RulershipTablesRecord& Rulerships);

}  // namespace events
