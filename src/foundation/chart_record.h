#pragma once
// The chart record: a moment and a place, the objects to compute, and every position the chart
// computation derives for that moment. It lives in memory only (the chart databases store their
// own shorter record); a plain struct without heap members, copied whole by assignment.
//
// Angles are degrees. LocalTime, Zone, Latitude and Longitude are packed D.MMSS / H.MMSS values.
// A position not computed holds MissingValue.

#include <array>
#include <cstdint>
#include <type_traits>

#include "foundation/glyphs.h"
#include "foundation/short_text.h"

namespace foundation {

class BinaryReader;
class BinaryWriter;

// The object slots: the index of every position array and of ObjectFlags.
enum ObjectSlot : int {
  SlotSun = 0,
  SlotMoon = 1,
  SlotMercury = 2,
  SlotVenus = 3,
  SlotMars = 4,
  SlotJupiter = 5,
  SlotSaturn = 6,
  SlotUranus = 7,
  SlotNeptune = 8,
  SlotPluto = 9,
  SlotChiron = 10,
  SlotCeres = 11,
  SlotJuno = 12,
  SlotPallas = 13,
  SlotVesta = 14,
  SlotLastEclipse = 15,     // the Moon's longitude at the last solar eclipse at or before T
  SlotNextEclipse = 16,     // the Moon's longitude at the next solar eclipse at or after T
  SlotPrenatalLunation = 17,  // the Moon's longitude at the last new moon
  SlotFirstCusp = 18,       // cusp of house h is slot 17 + h
  SlotAscendant = 18,
  SlotIC = 21,              // cusp 4
  SlotDescendant = 24,      // cusp 7
  SlotMidheaven = 27,       // cusp 10
  SlotLastCusp = 29,
  SlotNorthNode = 30,
  SlotSouthNode = 31,       // north node + 180
  SlotWhiteMoon = 32,
  SlotBlackMoon = 33,       // mean lunar apogee
  SlotPlanetaryPicture = 34,  // the point formula
  SlotPartOfFortune = 35,
  SlotAscMarsSaturn = 36,   // Ascendant + Mars - Saturn
  SlotCalendarPoint = 37,
  SlotEastPoint = 38,
  SlotVertex = 39,
};

// The slot of the cusp of house 1..12.
constexpr int CuspSlot(int house) { return SlotFirstCusp - 1 + house; }

// Slots covered by the arrays of size 15 (Sun to Vesta) and 10 (Sun to Pluto).
inline constexpr int NumBodySlots = 15;
inline constexpr int NumPhaseSlots = 10;

// ObjectFlags values.
inline constexpr int16_t ObjectNotWanted = 0;
inline constexpr int16_t ObjectPrimary = 1;    // computed and shown; the aspect finder takes it
inline constexpr int16_t ObjectSecondary = 9;  // computed as a secondary object

// Relations between two charts (texts in RelationName).
enum ChartRelation : int32_t { RelationStranger, RelationMother, RelationFather, RelationDaughter, RelationSon };

// The note of a chart and of every chart database record. Stored as 141 bytes (WriteNoteRecord).
struct NoteRecord {
  ShortText<70> Title;  // the one-line field of the address window
  ShortText<69> Text;   // lines separated by CR

  friend bool operator==(const NoteRecord&, const NoteRecord&) = default;
};
inline constexpr size_t NoteRecordBytes = 141;

using ObjectArray = std::array<double, NumObjectSlots>;
using BodyArray = std::array<double, NumBodySlots>;
using PhaseArray = std::array<double, NumPhaseSlots>;

struct ChartRecord {
  // Header.
  double T = 0;           // the moment, universal time, Julian centuries from JD 2415020
  int32_t Year = 0;       // local civil date (historical year numbering)
  int32_t Month = 0;
  int32_t Day = 0;
  double LocalTime = 0;   // packed H.MMSS, 24-hour
  double Zone = 0;        // packed H.MMSS, east positive: universal = local - zone
  ShortText<78> Place;
  double Latitude = 0;    // packed D.MMSS, north positive
  double Longitude = 0;   // packed D.MMSS, east positive
  double Height = 0;      // kept and copied, not used by any computation
  ShortText<255> Name;
  // 0 not wanted, 1 primary, 9 secondary; every slot with a non-zero flag is computed.
  std::array<int16_t, NumObjectSlots> ObjectFlags{};
  NoteRecord Note;
  uint8_t Sex = 0;        // 0 female, 1 male
  int32_t Relation = 0;   // ChartRelation 0..4

  // Positions. The *Next arrays hold the same quantity at T + the speed step and are filled only
  // when speeds are computed.
  ObjectArray GeoLon{};               // geocentric ecliptic longitude, true equinox, [0, 360)
  ObjectArray GeoLonNext{};
  ObjectArray HelioLon{};             // heliocentric longitude (Sun slot: the Earth's)
  ObjectArray SiderealLon{};          // GeoLon + SiderealOffset, not reduced
  ObjectArray SiderealLonNext{};
  ObjectArray DraconicLon{};          // GeoLon - north node, [0, 360)
  ObjectArray DraconicLonNext{};
  ObjectArray DeclinationPoint{};     // the ecliptic longitude with the body's declination
  ObjectArray DeclinationPointNext{};
  BodyArray GeoLat{};
  BodyArray RightAscension{};         // degrees, [0, 360)
  BodyArray Declination{};
  BodyArray DeclinationNext{};
  BodyArray GeoDistance{};            // AU
  BodyArray HelioLat{};
  BodyArray HelioDistance{};          // AU (Sun slot: Sun-Earth)
  BodyArray MundanePosition{};        // position in the house circle
  BodyArray Speed{};                  // degrees per day, negative when retrograde
  BodyArray Altitude{};               // above the horizon of the chart place
  PhaseArray PhaseAngle{};            // entry 0 is always 0
  PhaseArray PhaseAngleNext{};
  double TopoMoonLon = 0;
  double TopoMoonLat = 0;
  double SiderealOffset = 0;          // -ayanamsa at T: sidereal = tropical + SiderealOffset
  double LastEclipseT = 0;            // T of the last solar eclipse at or before T
  double NextEclipseT = 0;            // T of the next solar eclipse at or after T
  // Pluto came from its series outside 1890..2100, the years the series holds for: its
  // position is approximate (by up to 0.5° in the 1800s, more before).
  bool PlutoApproximate = false;
};
// Charts are copied whole and computed per bar: no heap members, a plain copy of bytes.
static_assert(std::is_trivially_copyable_v<ChartRecord>);

// The chart header and name as the chart readers return them and the main window's chart
// streams keep them: Year .. Height of the chart record in its order and widths, then the name.
// Stored as 387 bytes (WriteChartHeaderRecord).
struct ChartHeaderRecord {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  double LocalTime = 0;
  double Zone = 0;
  ShortText<78> Place;
  double Latitude = 0;
  double Longitude = 0;
  double Height = 0;
  ShortText<255> Name;

  friend bool operator==(const ChartHeaderRecord&, const ChartHeaderRecord&) = default;
};
inline constexpr size_t ChartHeaderRecordBytes = 387;

// The six chart records of the whole run (the program block owns them).
inline constexpr int NumCharts = 6;
enum ChartIndex : int {
  ChartNatal = 0,    // chart 1, the main natal chart
  ChartSecond = 1,   // chart 2, the second or transit chart
  ChartEvent = 2,    // chart 3, the event or location chart
  ChartFour = 3,
  ChartFive = 4,
  ChartScratch = 5,  // chart 6, the work record of the numerical searches
};
using ChartTableArray = std::array<ChartRecord, NumCharts>;

// Zero-fills every chart record and gives charts 1..3 their default names "No Name 1",
// "No Name 2" and "Event-1". Start-up calls it before the option arrays are read.
void InitChartTable(ChartTableArray& ChartTable);

// The stored forms, field by field (texts in Windows-1251). Reading checks every length byte
// and the note's terminator; on failure the record is left unchanged.
bool ReadNoteRecord(BinaryReader& in, NoteRecord& note);
void WriteNoteRecord(BinaryWriter& out, const NoteRecord& note);
bool ReadChartHeaderRecord(BinaryReader& in, ChartHeaderRecord& rec);
void WriteChartHeaderRecord(BinaryWriter& out, const ChartHeaderRecord& rec);

}  // namespace foundation
