#pragma once
// The database form of a chart, ChartDbRecord, and its stored forms in the five kinds of chart
// database files shared with the companion programs:
//
//   WDD  228-byte records: the first 228 bytes of a ChartDbRecord (no note)
//   GLJ  227-byte records of the sibling program: the moment and place packed into integers, a
//        name of at most 24 characters, and the positions of the chart for that program's use
//   DDD  one text line a chart, in universal time (the name in code page 866)
//   PAV  369-byte records: ChartDbRecord as it is (data-bank records stored protected)
//   FIL  15049-byte records of a foreign program, read only
//
// Every conversion here is a pure function over one record; chart_db_file.h reads and writes
// whole files. Binary records are read field by field; a length byte that exceeds its field, or
// a value that does not fit the field it goes to, makes the record unreadable (the function
// answers false and leaves the target unchanged). Texts are UTF-8 in memory, Windows-1251 on
// disk (code page 866 in DDD lines).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "astro/chart_computation.h"
#include "foundation/chart_record.h"
#include "foundation/short_text.h"

namespace chartdata {

// ---------------------------------------------------------------------------------------------
// The record

// Stored sizes of the records of each kind.
inline constexpr size_t ChartDbRecordBytes = 369;  // also a PAV record
inline constexpr size_t WddRecordBytes = 228;
inline constexpr size_t GljRecordBytes = 227;
inline constexpr size_t FilRecordBytes = 15049;

// State of a record that is to go: the writers leave it out of the file.
inline constexpr uint8_t DeletedRecordState = 6;

struct ChartDbRecord {
  int16_t Year = 0;  // local civil date
  int16_t Month = 0;
  int16_t Day = 0;
  double LocalTime = 0;  // packed H.MMSS, 24-hour
  double Zone = 0;       // packed H.MMSS, east positive: universal = local - zone
  foundation::ShortText<78> Place;
  double Latitude = 0;   // packed D.MMSS, north positive
  double Longitude = 0;  // packed D.MMSS, east positive
  double Height = 0;     // carried only
  foundation::ShortText<100> Name;
  uint8_t Origin = 0;  // 1 when a window read the record from a file into its list
  uint8_t State = 0;   // DeletedRecordState: left out when the file is written
  foundation::NoteRecord Note;

  friend bool operator==(const ChartDbRecord&, const ChartDbRecord&) = default;
};

// ---------------------------------------------------------------------------------------------
// Between charts and database records

// The chart's Year .. Height into the record (the date narrowed to 16 bits); the rest stays.
void ChartHeaderToDbRecord(const foundation::ChartRecord& Chart, ChartDbRecord& Rec);
// The record's Year .. Height into the chart; the rest of the chart stays.
void DbRecordToChartHeader(const ChartDbRecord& Rec, foundation::ChartRecord& Chart);
// A chart as a new record: its header, its name (first 100 characters) and note, Origin and
// State 0. What the current-charts list and "Add to DB" keep of a chart.
ChartDbRecord ChartToDbRecord(const foundation::ChartRecord& Chart);
// The header-and-name form of the chart readers: name cut to 100, Origin 0, State 0, empty note.
ChartDbRecord ChartHeaderRecordToDbRecord(const foundation::ChartHeaderRecord& Header);
// And back: the record's Year .. Height and name.
foundation::ChartHeaderRecord DbRecordToChartHeaderRecord(const ChartDbRecord& Rec);

// ---------------------------------------------------------------------------------------------
// Stored forms, one record each

// WDD: Year .. State as a ChartDbRecord stores them; the note is not stored (read as empty).
bool WddRecordToDbRecord(std::string_view Bytes, ChartDbRecord& Rec);
std::string DbRecordToWddRecord(const ChartDbRecord& Rec);

// PAV: the whole record. A record stored protected (the data bank's) is unscrambled on
// reading: its name becomes the stored name, "@" and its category (the note's title), cut to
// 100 characters, and its note text is cleared. Writing stores the record as it is held, so a
// protected record read and written again is stored plain.
bool PavRecordToDbRecord(std::string_view Bytes, ChartDbRecord& Rec);
std::string DbRecordToPavRecord(const ChartDbRecord& Rec);
// True when the stored PAV record carries the protection marker.
bool IsProtectedPavRecord(std::string_view Bytes);
// The stored PAV record protected with Key: how the data bank's records are made (the name,
// date, time and coordinates scrambled; the marker and the key in the note text, whose former
// content is lost). Bytes must be a whole record.
std::string ProtectPavRecord(std::string_view Bytes, uint8_t Key);

// GLJ. Reading fills the name (up to the first zero byte, at most 25 characters), the date,
// time, zone and coordinates; Place empty, Height 0, State 0 and an empty note; Origin stays.
// Only the first 44 bytes are read.
bool GljRecordToDbRecord(std::string_view Bytes, ChartDbRecord& Rec);
// The stored GLJ record of Rec: the moment and place (seconds and minutes of the packed values;
// values beyond an integer field are held at its ends), at most 24 name characters, and the
// positions of the chart of that moment computed with speeds under Settings (every object
// wanted). A position the computation leaves missing (the extra bodies without their routine,
// for one) is stored as 0; the bytes the sibling program alone uses are zeros.
std::string DbRecordToPackedRecord(const ChartDbRecord& Rec, const astro::ChartSettings& Settings);
// Positions of a computed chart into a stored GLJ record (offsets 69..160); for callers that
// compute the chart themselves.
void FillGljPositions(const foundation::ChartRecord& Chart, std::string& Bytes);

// DDD: "name date.time(latitude,longitude)" in universal time, the name's blanks as "_"
// (an empty name is written "_", so that the line reads back), the coordinate part only when
// either coordinate is not 0. The stored bytes (the name in code page 866), without a line end.
std::string DbRecordToDddLine(const ChartDbRecord& Rec);
// A DDD line (already decoded to UTF-8) into Rec: the first word as the name, the second as the
// date, time and coordinates; Zone 0, no place, empty note, State 0; Origin stays. False, with
// Rec unchanged, when the date does not read or does not exist (years the program supports), the
// time of day is not below 24 h, a latitude lies beyond 90° or a longitude beyond 180°, or a
// packed value has 60 minutes or seconds.
bool DddLineToDbRecord(std::string_view Line, ChartDbRecord& Rec);
// The text of a stored DDD line of a file in UTF-8 (a file that is valid UTF-8 as a whole) or
// else in code page 866.
std::string DecodeDddLine(std::string_view Bytes, bool Utf8File);

// FIL: the name, date, time, place, coordinates (decimal degrees, west positive) and zone (west
// positive, taken as packed). Height, Origin and the note are cleared. Flagged is set when the
// record's first byte is not zero (the record is read all the same).
bool FilRecordToDbRecord(std::string_view Bytes, ChartDbRecord& Rec, bool& Flagged);

}  // namespace chartdata
