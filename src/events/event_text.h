#pragma once
// EventText: the one-line description of an event that every list of events shows. English
// words in capitals mixed with characters of the symbol font (object, sign, aspect and house
// glyphs and a few marks), so a list showing it draws it in "CorvaFont". The text depends on the
// culmination flag, the kind and the kind's parameters, and on the glyphs and the number of
// aspects defined (EventTextSettings).

#include <cstdint>
#include <string>
#include <string_view>

#include "events/event_record.h"
#include "foundation/glyphs.h"

namespace events {

// The word every caller writes before the orb.
inline constexpr std::string_view MaxOrbLabel = "MAXORB";

// Marks of the symbol font used in event texts.
inline constexpr uint8_t MarkApplying = 244;    // also "up" in price changes
inline constexpr uint8_t MarkSeparating = 245;  // also "down"
inline constexpr uint8_t MarkHolds = 246;       // the configuration holds
inline constexpr uint8_t MarkExact = 247;       // the exact moment
inline constexpr uint8_t MarkFrom = 199;        // direction value 1
inline constexpr uint8_t MarkTowards = 200;     // direction value 0

// What an event text reads besides the event: the glyph settings and the number of aspects
// defined (the aspect sets show aspects 1..AspectCount).
struct EventTextSettings {
  const foundation::GlyphSettings& Glyphs;
  int AspectCount;
};

// The text of Event; the orb of aspects, middle points and asteroid aspects only when ShowOrb.
// At most 255 characters; a kind above 41 gives "".
std::string EventText(const EventRecord& Event, const EventTextSettings& Settings,
                      bool ShowOrb = true, std::string_view OrbLabel = MaxOrbLabel);

// The upper-case name of bar quantity Quantity (0..87) as price events show it; "" outside.
std::string BarQuantityTextName(int32_t Quantity);

}  // namespace events
