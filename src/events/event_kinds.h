#pragma once
// Small questions about an event record that the scan, the models, the editor and the event
// text share: how its strength behaves (graded, continuous, constant, one pair of objects), its
// orb and orb shape, its culmination form, the objects and aspects it needs, the speed class of
// a moving object, two pieces of event text, object lists stored as glyph text, and the
// coordinate codes with the objects each allows.
//
// What differs by kind is one row of a table in event_kinds.cpp (KindOps, one row per kind); the
// orb and the price conditions are columns of the field table (event_fields.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chartdata/option_arrays.h"
#include "events/event_record.h"
#include "foundation/object_set.h"

namespace events {

// The coordinate codes of the event fields.
enum CoordinateCode : uint8_t {
  CoordGeoLongitude = 0,
  CoordRightAscension = 1,
  CoordHelioLongitude = 2,
  CoordGeoSpheric = 3,  // longitude and latitude together
  CoordGeoLatitude = 4,
  CoordDeclination = 5,
  CoordHelioLatitude = 6,
  CoordPhaseAngle = 7,
  CoordMundane = 8,
  CoordPairPhase3D = 9,  // angle-difference events only
  CoordSidereal = 10,
};
inline constexpr int NumCoordinateCodes = 11;

// Chart selectors of the event fields.
inline constexpr uint8_t ChartNatal = 0;
inline constexpr uint8_t ChartTransit = 1;

// The settings of the event engine.
struct EventOptions {
  // "Do SubOptimization for Wavelets events": Wavelet events are graded and single-pair while
  // it is on. On when the program begins.
  bool WaveletSubOptimization = true;
  // The search orb of culmination aspects, middle points and pictures of harmonic 1, and of the
  // spherical conjunction and opposition: 17 when the program begins; the day-history window
  // makes it 14 before it searches.
  double PictureCulminationOrb = 17;

  friend bool operator==(const EventOptions&, const EventOptions&) = default;
};

// The strength of the event at a moment lies between 0 and 1 instead of being yes or no.
bool IsGradedEvent(const EventRecord& Event, const EventOptions& Options);
// The event's value is a continuous function of time.
bool IsContinuousEvent(const EventRecord& Event);
// The constant of kind 30.
bool IsConstantEvent(const EventRecord& Event);
// The event concerns exactly one combination of objects with an orb.
bool IsSinglePairEvent(const EventRecord& Event, const EventOptions& Options);
// The orb of kinds 2, 3, 8, 16, 26 and 40; 0 for the kinds without one.
double EventOrb(const EventRecord& Event);
// X and Y both present and X + |Y| beyond the event's orb.
bool ExceedsEventOrb(const EventRecord& Event, double X, double Y);
// The orb shape of the event: the Wavelet's own (1 synodic, 4 Mexican hat), else the program's
// (OrbFigure.OrbFigureKind).
uint8_t EventOrbShape(const EventRecord& Event, const chartdata::OrbFigureRecord& OrbFigure);
// A price event tested by grades.
bool UsesGradedPriceChange(const EventRecord& Event);
// Turns the event into its culmination (ingress) form; false, and the event unchanged, for a kind
// that has none.
bool MakeCulminationEvent(EventRecord& Event);

// 0 stationary, 1 slow, 2 fast for the absolute Speed (degrees a day) of a slot, from the speed
// thresholds of coordinates 0 and 1. Slots above 14 and other coordinates are always fast.
uint8_t SpeedClass(uint8_t Coordinate, uint8_t Slot, double Speed);

// "NOW" for 0, otherwise n + " PRICE BARS BEFORE".
std::string BarsBeforeText(int64_t N);
// The coefficient texts of a planetary-picture term: "+", "-", "0", "+1/2", "-1/2", "+1/3",
// "-1/3"; "" outside 0..6.
std::string_view PictureCoefficientText(int Coefficient);
// The coefficient text followed by the object text; "" for coefficient 2 ("0"), and for a
// coefficient outside 0..6.
std::string PictureTermText(int Coefficient, std::string_view ObjectText);
// The objects of an object list stored as glyph text: three characters per object, the third
// "A" plus the object slot.
void GlyphTextToObjects(std::string_view Text, ObjectSet& S);

// Whether the coordinate allows the slot; false for codes above 10.
bool ObjectSlotForCoordinate(int Coordinate, int Slot);
// The same for every slot at once: bit Slot set when it is allowed (0 for an unknown code).
uint64_t SlotsForCoordinate(int Coordinate);
// S := every slot the coordinate allows; S unchanged for codes above 10.
void DefaultObjectsForCoordinate(int Coordinate, ObjectSet& S);
// Every member 0..39 of S is allowed in the coordinate (members 40 and above are not looked at).
bool ObjectsValidForCoordinate(int Coordinate, const ObjectSet& S);

// The objects the event needs in the natal chart and at the transit moment. Unless
// WithoutCusps, Natal starts with the twelve house cusps.
void EventObjectSets(const EventRecord& Event, ObjectSet& Natal, ObjectSet& Transit,
                     bool WithoutCusps);
// The two sides of an event that relates objects of two charts in one coordinate.
struct EventSides {
  uint8_t Chart1 = ChartNatal;
  ObjectSet Objects1;
  uint8_t Chart2 = ChartNatal;
  ObjectSet Objects2;
  int Coordinate = -1;  // the coordinate both sides are read in; -1 where the event names none
  int Harmonic = 1;     // the aspect's harmonic (0 has no cycle)
};
// The sides of an event of the kinds that relate two sides (aspects, position and speed of one
// side with itself, angle difference, back/front, towards/from); nullopt for the others.
std::optional<EventSides> EventSidesOf(const EventRecord& Event);

// The aspects the event refers to (kinds 2, 3, 16, 21 with sub-kind 3, 25 and 26).
void EventAspectSet(const EventRecord& Event, ObjectSet& Aspects);

// The bar quantity a price-regression event (kind 34) reads; -1 for other kinds.
int32_t PriceRegressionParam(const EventRecord& Event);

// Why events of the kind never hold here, for the status line when such an event is added or
// evaluated: asteroid aspects (kind 26) need the outside ephemeris library, when it is not bound
// (AsteroidEphemeris false). "" for every other kind.
std::string_view KindStatusText(int Kind, bool AsteroidEphemeris);

}  // namespace events
