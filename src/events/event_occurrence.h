#pragma once
// EventOccurrence: one combination of an event's objects (one object, aspect, sign, phase, ... of
// each set the scan enumerates) with what the evaluation found for it. A packed record of 186
// bytes: a 24-byte header ending in the kind byte, then the compact parameters of the kind: the
// fields of the event's parameter block in the same order and widths, each enumerated set
// replaced by one byte, the member of this combination. Fields are named like the event record's
// (a member byte carries the name of the set it comes from).
//
// Beside it the comparisons of events and occurrences by the fields of their kind
// (SameOccurrence, SameEvent) and the expansion of an occurrence back into an event record
// (CompactToEvent). The field table (event_fields.h) says which fields are enumerated, compared
// and expanded; the compact structs below name the same layout for the evaluation.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "events/event_record.h"
#include "foundation/missing_value.h"

namespace events {

inline constexpr size_t EventOccurrenceBytes = 186;
inline constexpr size_t OccurrenceHeaderBytes = 24;
inline constexpr size_t OccurrenceParamBytes = EventOccurrenceBytes - OccurrenceHeaderBytes;  // 162

#pragma pack(push, 1)

// Kind 22 keeps its object text in this shorter form.
using ByteString14 = ByteString<14>;
static_assert(sizeof(ByteString14) == 15);

// Compact parameters of the kinds whose sets are enumerated. A member byte holds the member of
// this combination; fields marked found may be overwritten by the evaluation.
struct ZodiacOcc {
  uint8_t P0;
  uint8_t P1;    // object
  ObjectSet P2;  // houses (found)
  ObjectSet P3;  // signs (found)
  uint8_t P4;
  uint8_t P5;
  uint8_t P6;
};
struct DirectRetroOcc {
  uint8_t V0;
  uint8_t V1;  // object
  uint8_t V2;  // speed flags (found)
  uint8_t V3;  // acceleration flags (found)
  uint8_t V4;  // direction flags (found)
  uint8_t V5;
};
struct AspectsOcc {
  uint8_t A0;
  uint8_t A1;  // object
  PlanetStatusFilter A11;
  uint8_t A2;  // aspect
  uint8_t A3;
  uint8_t A4;  // object
  PlanetStatusFilter A44;
  uint8_t A5;  // motion flags (found)
  double A6;
  uint8_t V7;
  uint8_t A8;
  uint8_t A9;
  bool A55;
};
struct MiddlePointsOcc {
  uint8_t M0;
  uint8_t M1;  // object
  uint8_t M2;  // object
  uint8_t M3;  // aspect
  uint8_t M4;
  uint8_t M5;  // object
  double M6;
  uint8_t M7;
  uint8_t M8;
};
struct PositionOcc {
  uint8_t C0;
  uint8_t C1;  // object
  uint8_t C2;  // sign
  uint8_t C3;
  double C4;
  double C5;
};
struct SpeedOcc {
  uint8_t V1;
  uint8_t V2;  // object
  uint8_t V3;
  double V4;
  double V5;
  uint8_t V6;
};
struct SpeedDifferenceOcc {
  uint8_t D1;
  uint8_t D2;
  uint8_t D3;  // object
  uint8_t D4;
  double D5;
  double D6;
  uint8_t D7;
};
struct PlanetaryPhaseOcc {
  uint8_t F0;
  uint8_t F1;
  uint8_t F2;  // phase
  ObjectSet F3;
};
struct AngleDifferenceOcc {
  uint8_t AN1;
  uint8_t AN2;  // object
  uint8_t AN3;
  uint8_t AN4;  // object
  double AN5;
  double AN6;
  uint8_t AN61;
  uint8_t AN7;
  uint8_t AN8;  // motion flags (found)
};
struct OrbitOcc {
  uint8_t O1;
  uint8_t O2;  // object
  uint8_t O3;  // orbit point
  double O4;
};
struct PatternsOcc {
  uint8_t F1;
  uint8_t F2;  // object
  PlanetStatusFilter F2A;
  uint8_t F3;
  ObjectSet F4;
  uint8_t F5;  // pattern
  double F6;
  uint8_t F7;
};
struct BackFrontOcc {
  uint8_t LR1;
  uint8_t LR2;  // object
  uint8_t LR3;
  uint8_t LR4;
  uint8_t LR5;
  double LR6;
};
struct BetweenOcc {
  uint8_t BT1;
  uint8_t BT2;  // object
  uint8_t BT3;
  uint8_t BT4;
  uint8_t BT5;
  double BT6;
};
struct TowardsFromOcc {
  uint8_t CT0;
  uint8_t CT1;
  uint8_t CT2;  // object
  uint8_t CT3;
  uint8_t CT4;
  uint8_t CT5;
  double CT6;
};
struct CalendarOcc {
  uint8_t DAY1;
  uint8_t DAY2;  // day of the week
  uint8_t DAY3;  // day of the month
  uint8_t DAY4;  // month
};
struct PictureAspectOcc {
  uint8_t PT1;
  uint8_t PT2;
  uint8_t PT3;
  uint8_t PT35;
  uint8_t PT4;
  uint8_t PT5;
  uint8_t PT6;
  uint8_t PT65;
  double PT100;
  uint8_t PT7;  // aspect
  uint8_t PT8;  // object
  uint8_t PT9;
  double PT10;
  uint8_t PT11;
  uint8_t PT12;
};
struct TermOcc {
  uint8_t MM1;
  uint8_t MM2;
  ByteString14 MM3;
  double MM4;
  uint8_t MM5;
};
struct DignityOcc {
  uint8_t PD1;
  uint8_t PD2;
  uint8_t PD3;
  uint8_t PD4;  // object
};
struct AsteroidAspectOcc {
  uint8_t ATA1;
  int32_t ATA2;  // asteroid number
  uint8_t ATA3;  // aspect
  uint8_t ATA4;
  uint8_t ATA5;  // object
  double ATA6;
};
struct DistanceOcc {
  uint8_t ZA1;
  uint8_t ZA2;  // object
  PlanetStatusFilter ZA3;
  uint8_t ZA4;
  uint8_t ZA5;  // object
  PlanetStatusFilter ZA6;
  uint8_t ZA7;
  uint8_t ZA8;
  uint8_t ZA9;  // distance
};

struct EventOccurrence {
  EventOccurrence() : Params{} {}

  uint8_t Culmination = 0;                   // _CM of the event
  double Moment = foundation::MissingValue;  // moment of exactness; MissingValue when none
  uint8_t Spare1[8] = {};
  uint8_t Hit = 0;  // 1 in every occurrence the scan stores
  uint8_t Spare2[5] = {};
  uint8_t Kind = 0;  // _T of the event

  // Compact parameters (162 bytes), by kind. Kinds without an enumerated set keep the event
  // record's own parameter layout.
  union {
    uint8_t Params[OccurrenceParamBytes];
#define EVENTS_OCCURRENCE_MEMBER(Kind, Member, Layout, Compact) Compact Member;
    EVENTS_KIND_LAYOUTS(EVENTS_OCCURRENCE_MEMBER)
#undef EVENTS_OCCURRENCE_MEMBER
  };

  // All 186 bytes equal.
  friend bool operator==(const EventOccurrence& a, const EventOccurrence& b) {
    return std::memcmp(&a, &b, sizeof(EventOccurrence)) == 0;
  }
};

#pragma pack(pop)

static_assert(sizeof(EventOccurrence) == EventOccurrenceBytes);
static_assert(offsetof(EventOccurrence, Kind) == OccurrenceHeaderBytes - 1);
static_assert(sizeof(WaveParams) == OccurrenceParamBytes);
#define EVENTS_OCCURRENCE_FITS(Kind, Member, Layout, Compact) \
  static_assert(sizeof(Compact) <= OccurrenceParamBytes, #Compact " overruns the compact parameters");
EVENTS_KIND_LAYOUTS(EVENTS_OCCURRENCE_FITS)
#undef EVENTS_OCCURRENCE_FITS

// Event := the event the occurrence stands for: _CM and _T from the occurrence, each kept field
// copied, each member byte as the one-member set of its field (kind 26: the asteroid number as
// the first of 70, the others 0). The rest of Event (its other header fields, kind 10's orb F6,
// bytes beyond the kind's fields) is left as it was. Kinds 28, 38 and above 41 set only _CM
// and _T.
void CompactToEvent(const EventOccurrence& Occ, EventRecord& Event);

// Equal culmination flags, kinds, hit flags and the fields of the kind that tell occurrences
// apart (member bytes compared as members). Orbs and the largest angles of kinds 11 and 12 are
// never compared.
bool SameOccurrence(const EventOccurrence& A, const EventOccurrence& B);
// A hash that occurrences equal by SameOccurrence share.
size_t OccurrenceHash(const EventOccurrence& Occ);
// Equal culmination flags, kinds and the fields of the kind that tell events apart.
bool SameEvent(const EventRecord& A, const EventRecord& B);

}  // namespace events
