#pragma once
// Aspect events that can never hold in orb on the model's grid. In orb an aspect holds at a bar
// only where the same aspect stands within the search orb (its orb, at least 5 degrees) at that
// bar and at the bar before. A pair whose angle moves more than twice the search orb from every
// bar to the next (and never about as far as the aspect's two points lie apart) therefore never
// holds: the Sun and the Moon within 4 degrees on daily bars. The rule stands as it is; these
// routines name the events it shuts out, so that the user can look for the culmination instead
// or take a finer grid.
//
// Only in-orb aspect events (kind 2) of the angles of the circle are judged; a horary aspect, a
// spherical one, one of latitudes and one of the antiscia are never named.

#include <string>

#include "astro/aspect_definitions.h"
#include "events/event_record.h"
#include "events/logical_model.h"

namespace models {

class TFindDynamic;

// True when Event, an in-orb aspect, never holds on the grid for that reason: every pair of its
// objects with positions at two neighbouring bars moves too far between them. False when the
// grid has no positions, for any other event, and when no pair has positions.
bool NeverHoldsInOrb(const TFindDynamic& Grid, const events::EventRecord& Event,
                     const astro::AspectDefinitionsRecord& Aspects);

// The one status message naming (by L-number) the model's events that never hold in orb on the
// grid, with what to do instead; empty when there is none.
std::string NeverInOrbMessage(const TFindDynamic& Grid, const events::TEventsList& Model,
                              const astro::AspectDefinitionsRecord& Aspects);

// The notice of the editor's aspect page for its event; empty when the event may hold.
std::string NeverInOrbNotice(const TFindDynamic& Grid, const events::EventRecord& Event,
                             const astro::AspectDefinitionsRecord& Aspects);

}  // namespace models
