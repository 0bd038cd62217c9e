#pragma once
// The event section: one event as one ini section, the form in which every file of the program
// stores events (logical models, events files, the knowledge base, hypothesis and prediction
// files, the editor's settings). The header text, weight, orb proportion and orb shift travel
// with the record; a weight, orb proportion or orb shift of MissingValue is "not set".

#include <string>

#include "events/event_record.h"
#include "foundation/spec_ini_file.h"

namespace events {

// The header text a section without "_H" reads as; such a section holds no event.
inline constexpr const char* AbsentHeaderText = "The string absent";

// Writes Event with its header text and values into Section: the header keys, then the keys of
// the event's kind. The event keys the section already holds and this event does not write
// (another kind's, a _COF, WEIGHT, Orb_Prop or Orb_Shift now at its neutral value) are removed
// first, so none of them can come back on reading; keys of the caller's own (the knowledge
// base's "Know_..." keys) stay.
void WriteEventSection(const EventRecord& Event, foundation::TSpecIniFile& Ini,
                       const std::string& Section, double Weight, const std::string& Header,
                       double OrbProp, double OrbShift);

// Reads Section. Mode 0 takes object numbers as stored, 1 translates the older numbering
// (MapObjectSet). Fields of kinds 16..41 whose key is missing keep the value Event holds. True
// when the section holds an event of a kind 0..41 whose named objects all exist, whose
// table-indexing values are in range and whose numbers fit their fields; only then are Event,
// Weight, Header, OrbProp and OrbShift changed.
bool ReadEventSection(EventRecord& Event, double& Weight, const foundation::TSpecIniFile& Ini,
                      const std::string& Section, std::string& Header, double& OrbProp,
                      double& OrbShift, int Mode);

}  // namespace events
