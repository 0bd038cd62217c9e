#pragma once
// EventRecord: the definition of one event, the unit the whole program passes around. A packed
// record of 399 bytes: a 57-byte header ending in the kind byte, then a parameter block whose
// layout depends on the kind (0..41). Fields are named by their keys in the event section.
//
// The parameter block is a union of one struct per kind over the same 342 bytes, so a record is
// copied whole by assignment and a kind's unused bytes carry whatever they held. A new record is
// all zero. Chart selectors are 0 natal, 1 transit; coordinates are the coordinate codes 0..10
// (0 geocentric longitude, 1 right ascension, 2 heliocentric longitude, 3 geocentric position
// with latitude, 4 geocentric latitude, 5 declination, 6 heliocentric latitude, 7 phase angle,
// 8 mundane, 9 pair phase angle, 10 sidereal longitude); angles, orbs and widths are degrees,
// speeds degrees per day.
//
// The header text, weight, orb proportion and orb shift travel beside the record (see
// event_section.h).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "events/event_subrecords.h"
#include "foundation/binary_io.h"
#include "foundation/glyphs.h"
#include "foundation/object_set.h"

namespace events {

using foundation::ObjectSet;

// The event kinds, with the name each kind's editor tab shows (EventKindName).
enum EventKind : uint8_t {
  KindZodiac = 0,            // "Zodiac", keys P
  KindDirectRetro = 1,       // "Direct/Retro", V
  KindAspects = 2,           // "Aspects", A
  KindMiddlePoints = 3,      // "Middle Points", M
  KindPosition = 4,          // "Position", C
  KindSpeed = 5,             // "Speed", V
  KindSpeedDifference = 6,   // "Speed Difference", D
  KindPlanetaryPhase = 7,    // "Planetary Phase", F
  KindAngleDifference = 8,   // "Angle Difference", AN
  KindOrbit = 9,             // "Orbit", O
  KindPatterns = 10,         // "Planetary Patterns", F
  KindBackFront = 11,        // "Back/Front", LR
  KindBetween = 12,          // "Between", BT
  KindTowardsFrom = 13,      // "Towards/From", CT
  KindCalendar = 14,         // "Calendar", DAY
  KindVoidOfCourse = 15,     // "Void of Course", VC
  KindPictureAspect = 16,    // "Planetary Picture Asp.", PT
  KindFirstPlanetBefore = 17,  // "First Planet Before", FPB
  KindInterception = 18,     // "Interception", IPL
  KindZodiacReception = 19,  // "Zodiac Reception", ZR
  KindHouseReception = 20,   // "House Reception", HR
  KindRuleStatus = 21,       // "Rule Status", RS
  KindTerm = 22,             // "Under Construction", MM (stored, never evaluated)
  KindStellium = 23,         // "Stellium", IS
  KindDignity = 24,          // "Planets Dignity", PD
  KindMoonAspect = 25,       // "First/Last Moon Aspect", MA
  KindAsteroidAspect = 26,   // "Asteroid Aspect", ATA
  KindDistance = 27,         // "Under Construction", ZA (distance in signs or houses)
  KindReserved28 = 28,       // "Under Construction", no parameters
  KindAge = 29,              // "Age", TST
  KindStaticCycle = 30,      // "Static Cycle/Solar System Barycenter", NEV
  KindAngleFunction = 31,    // "Angle Difference", NUMANGL
  KindPlanetaryHours = 32,   // "Planetary Hours", PL_HOURS
  KindExperimental = 33,     // "Experemental", METR
  KindPriceRegression = 34,  // "Price Regression", PRICE
  KindBarProportions = 35,   // "Price Bar Proportions", PRICE
  KindPricePatterns = 36,    // "Price Patterns", PRICE
  KindPriceItself = 37,      // "Price Itself", PR_M
  KindReservedPrice = 38,    // "Reserved for Price", no parameters
  KindBeforeAfter = 39,      // "Before/After Data", IMPORTANT_T
  KindWavelet = 40,          // "Wavelet", INTERACT
  KindWave = 41,             // "Wave", UWAVE
};
inline constexpr int NumEventKinds = 42;

// The editor tab name of a kind; "" for a kind above 41.
std::string_view EventKindName(int Kind);

inline constexpr size_t EventRecordBytes = 399;
inline constexpr size_t EventHeaderBytes = 57;
inline constexpr size_t EventParamBytes = EventRecordBytes - EventHeaderBytes;  // 342
inline constexpr int AsteroidSlots = 70;

// One day in Julian centuries as the event engine turns steps in days into T: this stored value,
// not the exact 1/36525.
inline constexpr double DayInCenturies = 0.00002737850787;

// Bits of the flag bytes.
inline constexpr uint8_t SpeedStationary = 1, SpeedSlow = 2, SpeedFast = 4;  // kind 1, V2
inline constexpr uint8_t Accelerate = 1, SlowDown = 2;                        // kind 1, V3
inline constexpr uint8_t MotionDirect = 1, MotionRetrograde = 2;              // kind 1, V4
inline constexpr uint8_t Applying = 1, Separating = 2;                        // A5, AN8

#pragma pack(push, 1)

// A short string of at most N characters kept as its stored bytes: a length byte and the
// characters as single bytes (glyph characters and letters; no code-page conversion).
template <int N>
struct ByteString {
  static constexpr int MaxChars = N;
  uint8_t Length;
  uint8_t Chars[N];

  // The characters (Length cut to N).
  std::string Bytes() const {
    return std::string(reinterpret_cast<const char*>(Chars), Length <= N ? Length : N);
  }
  // Keeps the first N bytes; the rest of the field is cleared.
  void SetBytes(std::string_view b) {
    Length = static_cast<uint8_t>(b.size() < size_t{N} ? b.size() : size_t{N});
    std::memset(Chars, 0, sizeof Chars);
    std::memcpy(Chars, b.data(), Length);
  }
};
using ByteString15 = ByteString<15>;
static_assert(sizeof(ByteString15) == 16);

// Kind 0, Zodiac.
struct ZodiacParams {
  uint8_t P0;     // chart
  ObjectSet P1;   // objects
  ObjectSet P2;   // houses 1..12
  ObjectSet P3;   // signs 1..12
  uint8_t P4;     // coordinate (0, 1, 2 or 10)
  uint8_t P5;     // chart of the houses: 0 natal, 1 transit
  uint8_t P6;     // 0 "Ingress", 1 in the first degree, 2 in the last degree
};
// Kind 1, Direct/Retro.
struct DirectRetroParams {
  uint8_t V0;     // chart
  ObjectSet V1;   // objects
  uint8_t V2;     // speed flags: SpeedStationary, SpeedSlow, SpeedFast
  uint8_t V3;     // acceleration flags: Accelerate, SlowDown
  uint8_t V4;     // direction flags: MotionDirect, MotionRetrograde
  uint8_t V5;     // coordinate: 0 ecliptic, 1 right ascension
};
// Kind 2, Aspects.
struct AspectsParams {
  uint8_t A0;               // chart of the first objects
  ObjectSet A1;             // first objects
  PlanetStatusFilter A11;   // filter on the first objects
  ObjectSet A2;             // aspects
  uint8_t A3;               // chart of the second objects
  ObjectSet A4;             // second objects
  PlanetStatusFilter A44;   // filter on the second objects
  uint8_t A5;               // motion flags: Applying, Separating
  double A6;                // orb
  uint8_t V7;               // coordinate
  uint8_t A8;               // side: 0 all, 1 front of, 2 back to
  uint8_t A9;               // harmonic
  bool A55;                 // "Horary"
};
// Kind 3, Middle Points.
struct MiddlePointsParams {
  uint8_t M0;     // chart of the pair
  ObjectSet M1;   // first objects of the pair
  ObjectSet M2;   // second objects of the pair
  ObjectSet M3;   // aspects
  uint8_t M4;     // chart of the third object
  ObjectSet M5;   // third objects
  double M6;      // orb
  uint8_t M7;     // coordinate (0, 1, 2 or 5)
  uint8_t M8;     // harmonic
};
// Kind 4, Position.
struct PositionParams {
  uint8_t C0;     // chart
  ObjectSet C1;   // objects
  ObjectSet C2;   // signs in which the range is counted
  uint8_t C3;     // coordinate
  double C4;      // lower bound
  double C5;      // upper bound
};
// Kind 5, Speed.
struct SpeedParams {
  uint8_t V1;     // chart
  ObjectSet V2;   // objects
  uint8_t V3;     // coordinate
  double V4;      // lowest speed
  double V5;      // highest speed
  uint8_t V6;     // 0 retrograde, 1 direct, 2 all
};
// Kind 6, Speed Difference.
struct SpeedDifferenceParams {
  uint8_t D1;     // chart
  uint8_t D2;     // first object
  ObjectSet D3;   // second objects
  uint8_t D4;     // coordinate
  double D5;      // lowest difference
  double D6;      // highest difference
  uint8_t D7;     // 0 apply, 1 separate, 2 all
};
// Kind 7, Planetary Phase.
struct PlanetaryPhaseParams {
  uint8_t F0;     // object
  uint8_t F1;     // chart
  ObjectSet F2;   // phases 1..8
  ObjectSet F3;   // thirds 1..3 of a phase
};
// Kind 8, Angle Difference.
struct AngleDifferenceParams {
  uint8_t AN1;     // chart of the first objects
  ObjectSet AN2;   // first objects
  uint8_t AN3;     // chart of the second objects
  ObjectSet AN4;   // second objects
  double AN5;      // angle
  double AN6;      // orb
  uint8_t AN61;    // 0 difference "-", 1 midpoint "/"
  uint8_t AN7;     // coordinate (0..9)
  uint8_t AN8;     // motion flags: Applying, Separating; 0 either
};
// Kind 9, Orbit.
struct OrbitParams {
  uint8_t O1;     // chart
  ObjectSet O2;   // objects
  ObjectSet O3;   // 0 perihelion, 1 aphelion, 2 ascending node, 3 descending node, 4 perigee, 5 apogee
  double O4;      // orb
};
// Kind 10, Planetary Patterns.
struct PatternsParams {
  uint8_t F1;               // chart of the first objects
  ObjectSet F2;             // first objects
  PlanetStatusFilter F2A;   // filter on the first objects
  uint8_t F3;               // chart of the second objects
  ObjectSet F4;             // second objects
  ObjectSet F5;             // patterns 1..10
  double F6;                // orb
  uint8_t F7;               // 0 geo, 1 helio
};
// Kind 11, Back/Front.
struct BackFrontParams {
  uint8_t LR1;     // chart of the first objects
  ObjectSet LR2;   // first objects
  uint8_t LR3;     // chart of the second object
  uint8_t LR4;     // second object
  uint8_t LR5;     // 0 front of, 1 back to
  double LR6;      // largest angle
};
// Kind 12, Between.
struct BetweenParams {
  uint8_t BT1;     // chart of the first objects
  ObjectSet BT2;   // objects that lie between
  uint8_t BT3;     // chart of the bounding objects
  uint8_t BT4;     // first bounding object
  uint8_t BT5;     // second bounding object
  double BT6;      // largest angle
};
// Kind 13, Towards/From.
struct TowardsFromParams {
  uint8_t CT0;     // 0 geo, 1 helio, 2 phase, 3 in mundo
  uint8_t CT1;     // chart of the first objects
  ObjectSet CT2;   // first objects
  uint8_t CT3;     // chart of the second object
  uint8_t CT4;     // second object
  uint8_t CT5;     // 0 move towards, 1 move from
  double CT6;      // angle
};
// Kind 14, Calendar.
struct CalendarParams {
  uint8_t DAY1;     // 0 day of week, 1 day of month, 2 month of year
  ObjectSet DAY2;   // days of the week 1 (Monday) .. 7 (Sunday)
  ObjectSet DAY3;   // days of the month 1..31
  ObjectSet DAY4;   // months 1..12
};
// Kind 15, Void of Course.
struct VoidOfCourseParams {
  uint8_t VC0;     // chart
  ObjectSet VC1;   // objects whose aspects end the void
  ObjectSet VC2;   // aspects
};
// Kind 16, Planetary Picture Asp.
struct PictureAspectParams {
  uint8_t PT1;     // the four objects of the picture formula
  uint8_t PT2;
  uint8_t PT3;
  uint8_t PT35;
  uint8_t PT4;     // their coefficients: 0 "+", 1 "-", 2 "0", 3 "+1/2", 4 "-1/2", 5 "+1/3", 6 "-1/3"
  uint8_t PT5;
  uint8_t PT6;
  uint8_t PT65;
  double PT100;    // offset added to the formula
  ObjectSet PT7;   // aspects
  ObjectSet PT8;   // objects aspected by the picture point
  uint8_t PT9;     // 0 formula transit, objects natal; 1 the reverse; 2 both transit; 3 both natal
  double PT10;     // orb
  uint8_t PT11;    // harmonic
  uint8_t PT12;    // coordinate (0, 1, 2, 4 or 5)
};
// Kind 17, First Planet Before.
struct FirstPlanetBeforeParams {
  uint8_t FPB1;   // chart
  uint8_t FPB2;   // first object
  uint8_t FPB3;   // second object
};
// Kind 18, Interception.
struct InterceptionParams {
  uint8_t IPL4;     // 0 planet in intercepted house, 1 house is intercepted
  ObjectSet IPL5;   // houses
  uint8_t IPL1;     // chart of the planet
  uint8_t IPL2;     // planet
  uint8_t IPL3;     // chart of the houses
};
// Kind 19, Zodiac Reception.
struct ZodiacReceptionParams {
  uint8_t ZR1;   // chart
  uint8_t ZR2;   // first object
  uint8_t ZR3;   // second object
};
// Kind 20, House Reception.
struct HouseReceptionParams {
  uint8_t HR1;   // chart
  uint8_t HR2;   // first house
  uint8_t HR3;   // second house
};
// Kind 21, Rule Status.
struct RuleStatusParams {
  uint8_t RS1;     // chart of the ruler
  uint8_t RS1A;    // chart of the houses
  uint8_t RS2;     // house whose ruler is examined
  uint8_t RS3;     // 0 in zodiac, 1 in house, 2 direct/retrograde, 3 aspect to another rule,
                   // 4 zodiac dignity, 5 house dignity, 6 intercepted
  ObjectSet RS4;   // signs (sub-kind 0)
  ObjectSet RS5;   // houses (sub-kind 1)
  uint8_t RS6;     // 0 direct, 1 retrograde (sub-kind 2)
  uint8_t RS7;     // the other house (sub-kind 3)
  ObjectSet RS8;   // aspects (sub-kind 3)
  double RS9;      // orb (sub-kind 3)
  uint8_t RS10;    // 0 dignity, 1 exalted, 2 detriment, 3 fall (sub-kinds 4, 5)
};
// Kind 22, Under Construction (objects named by glyph text).
struct TermParams {
  uint8_t MM1;        // chart of the objects
  uint8_t MM2;
  ByteString15 MM3;   // three characters per object, the third "A" + the object slot
  double MM4;
  uint8_t MM5;
};
// Kind 23, Stellium.
struct StelliumParams {
  uint8_t IS1;     // chart
  uint8_t IS2;     // harmonic
  ObjectSet IS3;   // objects
  uint8_t IS4;     // least number of objects
  double IS5;      // width of the sector
  double IS6;      // centre of the sector; 1e10 for none
  uint8_t IS7;     // 0 geo, 1 helio
};
// Kind 24, Planets Dignity.
struct DignityParams {
  uint8_t PD1;     // chart
  uint8_t PD2;     // 0 zodiac position, 1 house position
  uint8_t PD3;     // 0 dignity, 1 exalted, 2 detriment, 3 fall
  ObjectSet PD4;   // objects
};
// Kind 25, First/Last Moon Aspect.
struct MoonAspectParams {
  uint8_t MA1;              // chart
  uint8_t MA2;              // 0 first aspect, 1 last aspect, 2 aspect before void of course
  ObjectSet MA3;            // aspected objects the event requires
  ObjectSet MA3A;           // objects whose aspects with the Moon count
  PlanetStatusFilter MA4;   // filter on the aspected objects
  ObjectSet MA5;            // aspects
};
// Kind 26, Asteroid Aspect; fills the record to its last byte.
struct AsteroidAspectParams {
  uint8_t ATA1;                  // chart of the asteroids
  int32_t ATA2[AsteroidSlots];   // asteroid numbers; 0 = no asteroid
  ObjectSet ATA3;                // aspects
  uint8_t ATA4;                  // chart of the objects
  ObjectSet ATA5;                // objects
  double ATA6;                   // orb
};
// Kind 27, Under Construction (distance in signs or houses).
struct DistanceParams {
  uint8_t ZA1;              // chart of the first objects
  ObjectSet ZA2;            // first objects
  PlanetStatusFilter ZA3;   // filter on the first objects
  uint8_t ZA4;              // chart of the second objects
  ObjectSet ZA5;            // second objects
  PlanetStatusFilter ZA6;   // filter on the second objects
  uint8_t ZA7;              // 0 zodiac signs, 1 houses, 2 sidereal signs
  uint8_t ZA8;              // chart of the houses (ZA7 = 1)
  ObjectSet ZA9;            // distances 0..11 at which the event holds
};
// Kind 29, Age.
struct AgeParams {
  uint8_t TST1;   // 0 till, 1 after, 2 between
  double TST2;    // first age, years after the birthday
  double TST3;    // second age
};
// Kind 30, Static Cycle/Solar System Barycenter.
struct StaticCycleParams {
  uint8_t NEV1;   // 0 const, 1 barycentre, 2 barycentre - Jupiter, 3 barycentre speed, 4 static cycle
  uint8_t NEV2;   // chart
  double NEV3;    // period in days
  double NEV4;    // angle added to the phase
  uint8_t NEV5;
  uint8_t NEV6;   // object
  uint8_t NEV7;   // object
};
// Kind 31, Angle Difference (function).
struct AngleFunctionParams {
  uint8_t NUMANGL1;   // chart
  uint8_t NUMANGL2;   // first object
  uint8_t NUMANGL3;   // second object
  uint8_t NUMANGL4;   // coordinate
  uint8_t NUMANGL5;   // 0 position, 1 speed
  uint8_t NUMANGL6;   // 0 itself, 1 sin, 2 cos, 3 max, 4 min, 5 extremum, 6 value = 0
  uint8_t NUMANGL7;   // harmonic
};
// Kind 32, Planetary Hours.
struct PlanetaryHoursParams {
  ObjectSet PL_HOURS1;   // rulers of the planetary hour
};
// Kind 33, Experemental.
struct ExperimentalParams {
  uint8_t METR1;    // 0 geo, 1 helio
  uint8_t METR11;   // 0 sin, 1 cos
  uint8_t METR2;    // first object (0 Sun .. 6 Saturn)
  uint8_t METR3;    // second object
  double METR4;     // scale
  uint8_t METR5;    // algorithm 0..3
};
// Kind 34, Price Regression.
struct PriceRegressionParams {
  int32_t PRICE0;           // bars back from the current price bar
  uint8_t PRICE2;           // lag in bars over which the change is measured (0: the value)
  int32_t PRICE5;           // bar quantity
  PriceChangeSpec PRICE3;   // the required change
};
// Kind 35, Price Bar Proportions.
struct BarProportionsParams {
  int32_t PRICE1;           // bars ago
  PriceChangeSpec PRICE3;   // high minus low
  PriceChangeSpec PRICE5;   // close minus open
  PriceChangeSpec PRICE7;   // open minus low
};
// Kind 36, Price Patterns.
struct PricePatternsParams {
  int8_t PRICE1;
  int8_t PRICE2;
  int8_t PRICE3;
  int8_t PRICE4;
  int8_t PRICE5;
  uint8_t PRICE6;
  uint8_t PRICE7;
  bool PRICE8;
  int8_t PRICE_1_1;
  int8_t PRICE_1_2;
  int8_t PRICE_1_3;
  int8_t PRICE_1_4;
  int8_t PRICE_1_5;
  int8_t PRICE_1_6;
  int8_t PRICE_1_7;
  int8_t PRICE_1_8;
  int8_t PRICE_1_9;
  int8_t PRICE_1_10;
};
// Kind 37, Price Itself.
struct PriceItselfParams {
  int32_t PR_M0;    // 0 bars counted over the whole history, 1 within their segment
  int32_t PR_M1;    // period in bars
  ObjectSet PR_M2;  // remainders of the bar count modulo the period
};
// Kind 39, Before/After Data.
struct BeforeAfterParams {
  int32_t IMPORTANT_T1;   // 0 before, 1 after
  double IMPORTANT_T2;    // the moment T
};
// Kind 40, Wavelet.
struct WaveletParams {
  double INTERACT_1;    // period in days
  double INTERACT_2;    // phase in degrees
  double INTERACT_3;    // half-width in degrees (also the orb)
  uint8_t INTERACT_4;   // 0 synodic curve, 1 Mexican wavelet
};
// Kind 41, Wave.
struct WaveParams {
  UserWave UWAVE;
};

// The parameter layouts of the kinds, one row per kind that has parameters: the kind, the member
// that names its layout in the parameter union of an event (EventRecord) and of an occurrence
// (EventOccurrence, event_occurrence.h), the event's layout and the occurrence's compact layout
// (the event's own where the kind enumerates no set). Both unions are built from these rows, so
// a kind's member is the same in both.
#define EVENTS_KIND_LAYOUTS(Row) \
  Row(0, Zodiac, ZodiacParams, ZodiacOcc) \
  Row(1, DirectRetro, DirectRetroParams, DirectRetroOcc) \
  Row(2, Aspects, AspectsParams, AspectsOcc) \
  Row(3, MiddlePoints, MiddlePointsParams, MiddlePointsOcc) \
  Row(4, Position, PositionParams, PositionOcc) \
  Row(5, Speed, SpeedParams, SpeedOcc) \
  Row(6, SpeedDifference, SpeedDifferenceParams, SpeedDifferenceOcc) \
  Row(7, PlanetaryPhase, PlanetaryPhaseParams, PlanetaryPhaseOcc) \
  Row(8, AngleDifference, AngleDifferenceParams, AngleDifferenceOcc) \
  Row(9, Orbit, OrbitParams, OrbitOcc) \
  Row(10, Patterns, PatternsParams, PatternsOcc) \
  Row(11, BackFront, BackFrontParams, BackFrontOcc) \
  Row(12, Between, BetweenParams, BetweenOcc) \
  Row(13, TowardsFrom, TowardsFromParams, TowardsFromOcc) \
  Row(14, Calendar, CalendarParams, CalendarOcc) \
  Row(15, VoidOfCourse, VoidOfCourseParams, VoidOfCourseParams) \
  Row(16, PictureAspect, PictureAspectParams, PictureAspectOcc) \
  Row(17, FirstPlanetBefore, FirstPlanetBeforeParams, FirstPlanetBeforeParams) \
  Row(18, Interception, InterceptionParams, InterceptionParams) \
  Row(19, ZodiacReception, ZodiacReceptionParams, ZodiacReceptionParams) \
  Row(20, HouseReception, HouseReceptionParams, HouseReceptionParams) \
  Row(21, RuleStatus, RuleStatusParams, RuleStatusParams) \
  Row(22, Term, TermParams, TermOcc) \
  Row(23, Stellium, StelliumParams, StelliumParams) \
  Row(24, Dignity, DignityParams, DignityOcc) \
  Row(25, MoonAspect, MoonAspectParams, MoonAspectParams) \
  Row(26, AsteroidAspect, AsteroidAspectParams, AsteroidAspectOcc) \
  Row(27, Distance, DistanceParams, DistanceOcc) \
  Row(29, Age, AgeParams, AgeParams) \
  Row(30, StaticCycle, StaticCycleParams, StaticCycleParams) \
  Row(31, AngleFunction, AngleFunctionParams, AngleFunctionParams) \
  Row(32, PlanetaryHours, PlanetaryHoursParams, PlanetaryHoursParams) \
  Row(33, Experimental, ExperimentalParams, ExperimentalParams) \
  Row(34, PriceRegression, PriceRegressionParams, PriceRegressionParams) \
  Row(35, BarProportions, BarProportionsParams, BarProportionsParams) \
  Row(36, PricePatterns, PricePatternsParams, PricePatternsParams) \
  Row(37, PriceItself, PriceItselfParams, PriceItselfParams) \
  Row(39, BeforeAfter, BeforeAfterParams, BeforeAfterParams) \
  Row(40, Wavelet, WaveletParams, WaveletParams) \
  Row(41, Wave, WaveParams, WaveParams)

struct EventRecord {
  // An all-zero record.
  EventRecord() : Params{} {}

  // Header (57 bytes).
  uint8_t _CM = 0;       // 0 the event holds while its condition holds; 1 the moment of
                         // culmination or ingress
  int32_t _C = 0;        // colour of the event's series and marks
  int32_t GrInd = 0;     // group 1..49,999; 0 = no group
  double Probab = 0;     // probability attached to the event
  int32_t _COF = 0;      // coefficient in percent; 100 is neutral
  uint8_t ViewMark = 0;  // transient mark of the Bradley views; never stored in a section
  bool UVL1 = false;     // use flag
  uint8_t Spare[5] = {};
  int32_t VVal1 = 0;     // status values and counters written by the event tests
  int32_t VVal2 = 0;
  int32_t VVal3 = 0;
  int32_t VVal4 = 0;
  int32_t VVal5 = 0;
  int32_t VVal6 = 0;
  int32_t VVal7 = 0;
  uint8_t _T = 0;        // kind, 0..41

  // Parameter block (342 bytes), by kind.
  union {
    uint8_t Params[EventParamBytes];
#define EVENTS_RECORD_MEMBER(Kind, Member, Layout, Compact) Layout Member;
    EVENTS_KIND_LAYOUTS(EVENTS_RECORD_MEMBER)
#undef EVENTS_RECORD_MEMBER
  };

  // All 399 bytes equal.
  friend bool operator==(const EventRecord& a, const EventRecord& b) {
    return std::memcmp(&a, &b, sizeof(EventRecord)) == 0;
  }
};

#pragma pack(pop)

static_assert(sizeof(EventRecord) == EventRecordBytes);
static_assert(std::is_trivially_copyable_v<EventRecord>);
static_assert(offsetof(EventRecord, _T) == EventHeaderBytes - 1);
static_assert(sizeof(AsteroidAspectParams) == EventParamBytes);
#define EVENTS_RECORD_FITS(Number, Member, Layout, Compact)                                 \
  static_assert(Number == Kind##Member, #Member " is not the member of its kind");        \
  static_assert(sizeof(Layout) <= EventParamBytes, #Layout " overruns the parameter block");
EVENTS_KIND_LAYOUTS(EVENTS_RECORD_FITS)
#undef EVENTS_RECORD_FITS

// Asteroid number I (0..69) of a kind-26 block, copied out of the packed field.
inline int32_t AsteroidNumber(const AsteroidAspectParams& P, int I) {
  int32_t n;
  std::memcpy(&n, reinterpret_cast<const uint8_t*>(&P) + offsetof(AsteroidAspectParams, ATA2) +
                      sizeof(int32_t) * I,
              sizeof n);
  return n;
}

// The default record of each kind, from which new events are made: colour 255, coefficient 100
// (kind 7: 0), no group, probability 0, use flag off, counters 0, culmination flag 1 for kinds
// 22 and 34..38, and the kind's parameter defaults (object lists stored as glyph text take the
// object glyphs of Glyphs). A kind above 41 gives an all-zero record.
EventRecord DefaultEventRecord(int Kind, const foundation::GlyphSettings& Glyphs);

// The stored form: the 399 bytes field by field, little-endian; the bytes of the parameter
// block beyond the kind's last field are written as they are. A read fails (false, the record
// unchanged) when fewer than 399 bytes remain.
void WriteEventRecord(foundation::BinaryWriter& W, const EventRecord& Event);
bool ReadEventRecord(foundation::BinaryReader& R, EventRecord& Event);

}  // namespace events
