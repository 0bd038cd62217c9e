#include "chartdata/chart_db_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/binary_io.h"
#include "foundation/chart_accessors.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/scramble.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "platform/codepage.h"

namespace chartdata {

using foundation::BinaryReader;
using foundation::BinaryWriter;
using foundation::ChartRecord;

namespace {

// Where the fields of a stored ChartDbRecord lie.
constexpr size_t kLatitudeOffset = 101;
constexpr size_t kNameOffset = 125;
constexpr size_t kNoteOffset = 228;
constexpr size_t kNoteTextOffset = kNoteOffset + 71;
constexpr size_t kNoteTextBytes = 70;

// The protection of data-bank records: a marker at the start of the note text (its first byte
// zero, so that an unprotected reader sees an empty text), then the key.
constexpr char kProtectionMarker[5] = {'\0', 'Q', 'V', 'P', '\x01'};
constexpr size_t kProtectionKeyOffset = kNoteTextOffset + sizeof kProtectionMarker;

// The value as the integer type T when it fits, else the nearer end of T.
template <class T>
T Held(int64_t v) {
  return static_cast<T>(
      std::clamp<int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

bool FitsInt16(int64_t v) {
  return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

// Year .. State of a stored record (the first 228 bytes).
bool ReadHead(BinaryReader& in, ChartDbRecord& r) {
  std::string place, name;
  if (!(in.ReadI16(r.Year) && in.ReadI16(r.Month) && in.ReadI16(r.Day) && in.ReadF64(r.LocalTime) &&
        in.ReadF64(r.Zone) && in.ReadShortString(place, 78) && in.ReadF64(r.Latitude) &&
        in.ReadF64(r.Longitude) && in.ReadF64(r.Height) && in.ReadShortString(name, 100) &&
        in.ReadU8(r.Origin) && in.ReadU8(r.State)))
    return false;
  r.Place = place;
  r.Name = name;
  return true;
}

void WriteHead(BinaryWriter& out, const ChartDbRecord& r) {
  out.WriteI16(r.Year);
  out.WriteI16(r.Month);
  out.WriteI16(r.Day);
  out.WriteF64(r.LocalTime);
  out.WriteF64(r.Zone);
  out.WriteShortString(r.Place, 78);
  out.WriteF64(r.Latitude);
  out.WriteF64(r.Longitude);
  out.WriteF64(r.Height);
  out.WriteShortString(r.Name, 100);
  out.WriteU8(r.Origin);
  out.WriteU8(r.State);
}

// The note of a stored record. The title's length byte is checked; a text without its
// terminator keeps its first 69 characters, as many as the field holds.
bool ReadNote(BinaryReader& in, foundation::NoteRecord& note) {
  std::string title, text;
  if (!in.ReadShortString(title, 70) || !in.ReadBytes(text, kNoteTextBytes)) return false;
  text.resize(std::min(text.find('\0'), kNoteTextBytes - 1));
  note.Title = title;
  note.Text = platform::Cp1251ToUtf8(text);
  return true;
}

// The bytes of a protected record that are scrambled: the date, the time, the coordinates and
// the name's characters. Each is XORed with the key of its offset, so the same routine
// scrambles and unscrambles.
void ToggleProtection(std::string& bytes, uint8_t key) {
  auto toggle = [&](size_t first, size_t count) {
    for (size_t i = first; i < first + count; ++i)
      bytes[i] =
          static_cast<char>(static_cast<uint8_t>(bytes[i]) ^ foundation::ScrambleKey(key + i));
  };
  toggle(0, 14);                                                        // date and local time
  toggle(kLatitudeOffset, 16);                                          // latitude and longitude
  toggle(kNameOffset + 1, std::min<uint8_t>(bytes[kNameOffset], 100));  // the name's characters
}

// Whole arc minutes of a position, truncated; 0 for a missing one.
int16_t ArcMinutes(double v) {
  if (foundation::IsMissing(v) || !std::isfinite(v) || std::fabs(v) >= 360) return 0;
  return static_cast<int16_t>(std::trunc(v * 60));
}

void PutI16(std::string& bytes, size_t offset, int16_t v) {
  bytes[offset] = static_cast<char>(v & 0xFF);
  bytes[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// sign * (3600 D + 60 M + S) of a packed value, the sign +1 for positive values and -1 else.
int64_t PackedToSeconds(double packed) {
  int32_t d, m, s;
  foundation::SplitDms(std::fabs(packed), d, m, s);
  const int64_t seconds = int64_t{3600} * d + 60 * m + s;
  return packed > 0 ? seconds : -seconds;
}

// The packed value of a count of seconds of arc, as the sibling program stores coordinates.
double SecondsToPacked(int64_t v) {
  const int sign = v > 0 ? 1 : -1;
  const int64_t a = v < 0 ? -v : v;
  const int64_t d = a / 3600, m = (a - 3600 * d) / 60, s = a % 60;
  return sign * (static_cast<double>(d) + m / 100.0 + s / 10000.0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Between charts and database records

void ChartHeaderToDbRecord(const ChartRecord& Chart, ChartDbRecord& Rec) {
  Rec.Year = static_cast<int16_t>(Chart.Year);
  Rec.Month = static_cast<int16_t>(Chart.Month);
  Rec.Day = static_cast<int16_t>(Chart.Day);
  Rec.LocalTime = Chart.LocalTime;
  Rec.Zone = Chart.Zone;
  Rec.Place = Chart.Place;
  Rec.Latitude = Chart.Latitude;
  Rec.Longitude = Chart.Longitude;
  Rec.Height = Chart.Height;
}

void DbRecordToChartHeader(const ChartDbRecord& Rec, ChartRecord& Chart) {
  Chart.Year = Rec.Year;
  Chart.Month = Rec.Month;
  Chart.Day = Rec.Day;
  Chart.LocalTime = Rec.LocalTime;
  Chart.Zone = Rec.Zone;
  Chart.Place = Rec.Place;
  Chart.Latitude = Rec.Latitude;
  Chart.Longitude = Rec.Longitude;
  Chart.Height = Rec.Height;
}

ChartDbRecord ChartToDbRecord(const ChartRecord& Chart) {
  ChartDbRecord r;
  ChartHeaderToDbRecord(Chart, r);
  r.Name = Chart.Name.view();
  r.Note = Chart.Note;
  return r;
}

ChartDbRecord ChartHeaderRecordToDbRecord(const foundation::ChartHeaderRecord& Header) {
  ChartDbRecord r;
  r.Year = static_cast<int16_t>(Header.Year);
  r.Month = static_cast<int16_t>(Header.Month);
  r.Day = static_cast<int16_t>(Header.Day);
  r.LocalTime = Header.LocalTime;
  r.Zone = Header.Zone;
  r.Place = Header.Place;
  r.Latitude = Header.Latitude;
  r.Longitude = Header.Longitude;
  r.Height = Header.Height;
  r.Name = Header.Name.view();
  return r;
}

foundation::ChartHeaderRecord DbRecordToChartHeaderRecord(const ChartDbRecord& Rec) {
  foundation::ChartHeaderRecord h;
  h.Year = Rec.Year;
  h.Month = Rec.Month;
  h.Day = Rec.Day;
  h.LocalTime = Rec.LocalTime;
  h.Zone = Rec.Zone;
  h.Place = Rec.Place;
  h.Latitude = Rec.Latitude;
  h.Longitude = Rec.Longitude;
  h.Height = Rec.Height;
  h.Name = Rec.Name.view();
  return h;
}

// ---------------------------------------------------------------------------------------------
// WDD and PAV

bool WddRecordToDbRecord(std::string_view Bytes, ChartDbRecord& Rec) {
  BinaryReader in(Bytes.substr(0, WddRecordBytes));
  ChartDbRecord r;
  if (in.size() != WddRecordBytes || !ReadHead(in, r)) return false;
  Rec = r;
  return true;
}

std::string DbRecordToWddRecord(const ChartDbRecord& Rec) {
  BinaryWriter out;
  WriteHead(out, Rec);
  return out.TakeBytes();
}

bool IsProtectedPavRecord(std::string_view Bytes) {
  return Bytes.size() >= ChartDbRecordBytes &&
         Bytes.substr(kNoteTextOffset, sizeof kProtectionMarker) ==
             std::string_view(kProtectionMarker, sizeof kProtectionMarker);
}

bool PavRecordToDbRecord(std::string_view Bytes, ChartDbRecord& Rec) {
  if (Bytes.size() < ChartDbRecordBytes) return false;
  std::string bytes(Bytes.substr(0, ChartDbRecordBytes));
  const bool protectedRecord = IsProtectedPavRecord(bytes);
  if (protectedRecord) {
    if (static_cast<uint8_t>(bytes[kNameOffset]) > 100) return false;
    ToggleProtection(bytes, static_cast<uint8_t>(bytes[kProtectionKeyOffset]));
    std::fill(bytes.begin() + kNoteTextOffset, bytes.end(), '\0');
  }
  BinaryReader in(bytes);
  ChartDbRecord r;
  if (!ReadHead(in, r) || !ReadNote(in, r.Note)) return false;
  if (protectedRecord) r.Name = r.Name.str() + "@" + r.Note.Title.str();
  Rec = r;
  return true;
}

std::string DbRecordToPavRecord(const ChartDbRecord& Rec) {
  BinaryWriter out;
  WriteHead(out, Rec);
  foundation::WriteNoteRecord(out, Rec.Note);
  return out.TakeBytes();
}

std::string ProtectPavRecord(std::string_view Bytes, uint8_t Key) {
  QUARVEL_EXPECTS(Bytes.size() == ChartDbRecordBytes, "a protected record is a whole record");
  std::string bytes(Bytes);
  std::fill(bytes.begin() + kNoteTextOffset, bytes.end(), '\0');
  ToggleProtection(bytes, Key);
  std::copy(std::begin(kProtectionMarker), std::end(kProtectionMarker),
            bytes.begin() + kNoteTextOffset);
  bytes[kProtectionKeyOffset] = static_cast<char>(Key);
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// GLJ

bool GljRecordToDbRecord(std::string_view Bytes, ChartDbRecord& Rec) {
  BinaryReader in(Bytes);
  uint8_t month, day, mark;
  int16_t year, zone;
  int32_t time, latitude, longitude;
  std::string name;
  if (Bytes.size() < GljRecordBytes ||
      !(in.ReadU8(month) && in.ReadU8(day) && in.ReadI16(year) && in.ReadI32(time) &&
        in.ReadI16(zone) && in.ReadI32(latitude) && in.ReadI32(longitude) && in.ReadU8(mark) &&
        in.ReadBytes(name, 25)))
    return false;
  name.resize(std::min(name.find('\0'), name.size()));

  const uint8_t origin = Rec.Origin;
  Rec = ChartDbRecord();
  Rec.Origin = origin;
  Rec.Name = platform::Cp1251ToUtf8(name);
  Rec.Year = year;
  Rec.Month = month;
  Rec.Day = day;
  Rec.LocalTime = time / 3600 + (time % 3600 / 60) / 100.0 + (time % 60) / 10000.0;
  const int32_t east = -int32_t{zone};
  const int32_t minutes = east < 0 ? -east : east;
  Rec.Zone = (east > 0 ? 1 : -1) * (minutes / 60 + (minutes % 60) / 100.0);
  Rec.Latitude = SecondsToPacked(latitude);
  Rec.Longitude = SecondsToPacked(-int64_t{longitude});
  return true;
}

void FillGljPositions(const ChartRecord& Chart, std::string& Bytes) {
  QUARVEL_EXPECTS(Bytes.size() == GljRecordBytes, "a GLJ record is 227 bytes");
  for (int i = 0; i < foundation::NumBodySlots; ++i) {
    int16_t lon = ArcMinutes(Chart.GeoLon[i]);
    const double speed = Chart.Speed[i];
    if (!foundation::IsMissing(speed) && speed < 0) lon = static_cast<int16_t>(-lon);
    PutI16(Bytes, 69 + 2 * i, lon);
  }
  for (int i = 0; i < foundation::NumBodySlots; ++i)
    PutI16(Bytes, 131 + 2 * i, ArcMinutes(Chart.GeoLat[i]));
  using namespace foundation;
  constexpr struct {
    size_t offset;
    int slot;
  } singles[] = {{89, SlotNorthNode}, {91, SlotAscendant}, {93, SlotMidheaven}, {123, CuspSlot(11)},
                 {125, CuspSlot(12)}, {127, CuspSlot(2)},  {129, CuspSlot(3)},  {97, SlotCeres},
                 {99, SlotPallas},    {101, SlotJuno},     {103, SlotVesta},    {105, SlotChiron}};
  for (const auto& single : singles)
    PutI16(Bytes, single.offset, ArcMinutes(Chart.GeoLon[single.slot]));
}

std::string DbRecordToPackedRecord(const ChartDbRecord& Rec, const astro::ChartSettings& Settings) {
  BinaryWriter out;
  out.WriteU8(static_cast<uint8_t>(Rec.Month & 0xFF));
  out.WriteU8(static_cast<uint8_t>(Rec.Day & 0xFF));
  out.WriteI16(Rec.Year);
  // Seconds after midnight, with the sign of the time as the reader gives it back.
  out.WriteI32(Held<int32_t>(PackedToSeconds(Rec.LocalTime)));
  // The zone in whole minutes, west positive (its seconds dropped).
  int32_t h, m, s;
  foundation::SplitDms(std::fabs(Rec.Zone), h, m, s);
  const int64_t zoneMinutes = int64_t{60} * h + m;
  out.WriteI16(Held<int16_t>(Rec.Zone > 0 ? -zoneMinutes : zoneMinutes));
  out.WriteI32(Held<int32_t>(PackedToSeconds(Rec.Latitude)));
  out.WriteI32(Held<int32_t>(-PackedToSeconds(Rec.Longitude)));
  out.WriteU8(75);  // the letter K, the sibling program's mark
  std::string name = platform::Utf8ToCp1251(Rec.Name.view());
  name.resize(std::min<size_t>(name.size(), 24));
  name += '\0';
  name.resize(25, ' ');
  out.WriteBytes(name);
  std::string bytes = out.TakeBytes();
  bytes.resize(GljRecordBytes, '\0');

  ChartRecord chart{};
  DbRecordToChartHeader(Rec, chart);
  chart.Name = Rec.Name.view();
  chart.ObjectFlags.fill(foundation::ObjectPrimary);
  if (astro::ComputeChartWithSpeeds(chart, 0, 1, Settings)) FillGljPositions(chart, bytes);
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// DDD

namespace {

// A packed value of whole minutes and seconds below 60 (four decimals) within ±Limit; a time of
// day also not negative and below 24 hours.
bool PackedInRange(double X, int32_t Limit, bool TimeOfDay) {
  if (!std::isfinite(X) || std::fabs(X) > 1e6) return false;
  int32_t d, m, s;
  foundation::SplitDms(X, d, m, s);
  const int32_t ad = std::abs(d), am = std::abs(m), as = std::abs(s);
  if (am > 59 || as > 59) return false;
  if (TimeOfDay) return X >= 0 && d < 24;
  return ad < Limit || (ad == Limit && am == 0 && as == 0);
}

// A calendar date that exists (the days of its month, the calendar change of 1582 included).
bool DateExists(int32_t year, int32_t month, int32_t day) {
  if (!foundation::IsSupportedYear(year) || month < 1 || month > 12 || day < 1 || day > 31)
    return false;
  int32_t y, m, d;
  double hours, packed;
  foundation::TToDate(foundation::DateToT(year, month, day, 12), y, m, d, hours, packed);
  return y == year && m == month && d == day;
}

}  // namespace

std::string DbRecordToDddLine(const ChartDbRecord& Rec) {
  using foundation::RealToStrFixed;
  std::string name = foundation::WinToDos(platform::Utf8ToCp1251(Rec.Name.view()));
  std::replace(name.begin(), name.end(), ' ', '_');
  while (!name.empty() && name.back() == '_') name.pop_back();
  if (name.empty()) name = "_";

  ChartRecord chart{};
  DbRecordToChartHeader(Rec, chart);
  int32_t year, month, day;
  double hours, packedTime;
  foundation::TToDate(foundation::ChartT(chart), year, month, day, hours, packedTime);
  std::string time = RealToStrFixed(6, 4, packedTime);
  if (const size_t dot = time.find('.'); dot != std::string::npos) time[dot] = ':';
  std::string text =
      foundation::CutToChars(foundation::IntToShort(day) + "." + foundation::IntToShort(month) +
                                 "." + foundation::IntToShort(year) + "." + time,
                             50);
  if (Rec.Latitude != 0 || Rec.Longitude != 0) {
    // Packed to whole seconds below 60 (a stored 40.4260 is written 40.4300), as a line must be
    // to read back.
    const auto packed = [](double x) {
      return static_cast<double>(foundation::DegToDms(foundation::DmsToDeg(x)));
    };
    text = foundation::CutToChars(text + "(" + RealToStrFixed(6, 4, packed(Rec.Latitude)) + "," +
                                      RealToStrFixed(6, 4, packed(Rec.Longitude)) + ")",
                                  50);
  }
  return name + " " + text;
}

std::string DecodeDddLine(std::string_view Bytes, bool Utf8File) {
  if (Utf8File) return std::string(Bytes);
  return platform::Cp1251ToUtf8(foundation::DosToWin(Bytes));
}

bool DddLineToDbRecord(std::string_view Line, ChartDbRecord& Rec) {
  int32_t day, month, year;
  double time, latitude, longitude;
  if (!foundation::ParseDatePlace(foundation::ExtractWord(2, Line, " "), day, month, year, time,
                                  latitude, longitude) ||
      !DateExists(year, month, day) || !PackedInRange(time, 24, true) ||
      !PackedInRange(latitude, 90, false) || !PackedInRange(longitude, 180, false))
    return false;
  const uint8_t origin = Rec.Origin;
  Rec = ChartDbRecord();
  Rec.Origin = origin;
  Rec.Name = foundation::ExtractWord(1, Line, " ");
  Rec.Year = static_cast<int16_t>(year);
  Rec.Month = static_cast<int16_t>(month);
  Rec.Day = static_cast<int16_t>(day);
  Rec.LocalTime = time;
  Rec.Latitude = latitude;
  Rec.Longitude = longitude;
  return true;
}

// ---------------------------------------------------------------------------------------------
// FIL

bool FilRecordToDbRecord(std::string_view Bytes, ChartDbRecord& Rec, bool& Flagged) {
  if (Bytes.size() < FilRecordBytes) return false;
  BinaryReader in(Bytes.substr(0, FilRecordBytes));
  uint8_t flag;
  std::string name, place;
  int32_t month, day, year, hours, minutes, seconds;
  double latitude, longitude, zone;
  if (!(in.ReadU8(flag) && in.Seek(4145) && in.ReadShortString(name, 25) && in.ReadI32(month) &&
        in.ReadI32(day) && in.ReadI32(year) && in.ReadI32(hours) && in.ReadI32(minutes) &&
        in.ReadI32(seconds) && in.ReadShortString(place, 25) && in.ReadF64(latitude) &&
        in.ReadF64(longitude) && in.ReadF64(zone)) ||
      !FitsInt16(year) || !FitsInt16(month) || !FitsInt16(day))
    return false;
  Rec = ChartDbRecord();
  Rec.Name = name;
  Rec.Place = place;
  Rec.Year = static_cast<int16_t>(year);
  Rec.Month = static_cast<int16_t>(month);
  Rec.Day = static_cast<int16_t>(day);
  Rec.LocalTime = hours + minutes / 100.0 + seconds / 10000.0;
  Rec.Latitude = static_cast<double>(foundation::DegToDms(latitude));
  Rec.Longitude = -static_cast<double>(foundation::DegToDms(longitude));
  Rec.Zone = -zone;
  Flagged = flag != 0;
  return true;
}

}  // namespace chartdata
