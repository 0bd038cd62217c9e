#pragma once
// The standard situations: ready-made settings of a Zodiac event (planets in or entering the
// signs of an element or a quality), a Direct/Retro event (direct, retrograde, stations, maximum
// speed) and an Aspects event (eclipses, a planet crossing the Sun's disk, parallels and
// contraparallels of declination), chosen by line from one list per event kind.

#include <array>
#include <string>
#include <vector>

#include "events/event_record.h"

namespace models {

// The pages of the standard situations: the kind of event each one fills.
enum StandardSituationPage : int { SituationSigns = 0, SituationMoving = 1, SituationAspects = 2 };
inline constexpr int NumStandardSituationPages = 3;

// The lines of a page as the user reads them.
const std::vector<std::string>& StandardSituationTexts(int Page);

// Writes line Line of page Page into Event (a Zodiac, Direct/Retro or Aspects record); a page or
// line that does not exist changes nothing and gives false.
bool ApplyStandardSituation(events::EventRecord& Event, int Page, int Line);

// The line chosen last on each page, kept for the next showing (the first line at start).
using StandardSituationLines = std::array<int, NumStandardSituationPages>;

}  // namespace models
