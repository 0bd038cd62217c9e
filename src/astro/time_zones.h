#pragma once
// The history of time-zone changes of an exchange: which zone (standard or summer time, or
// another zone altogether) was in force at a moment. The price import converts local bar times
// with it, the time axis draws its labels in the zone in force and marks where the zone changes.
//
// A history is a small text file, one change per line: zone, month, day, year, hour, separated
// by commas, the zone written west-positive (5,4,7,2002,2: from 7 April 2002, 2 h local time,
// 5 hours west of Greenwich). Lines containing "//" are comments. In memory zones are
// east-positive hours. A file whose changes are not in time order is sorted once when read (lines
// of one moment keep their file order, so the later one counts).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/outcome.h"

namespace astro {

// One change of zone.
struct ZoneChange {
  double ZoneHours = 0;  // east of Greenwich positive: the negated zone of the file
  double LocalT = 0;     // the moment of the change as written, without zone (DateToT)
  double UtT = 0;        // the same moment in universal time: LocalT - ZoneHours * OneDay / 24
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  int32_t Hour = 0;  // a whole hour, as written
};

// Reads one line of a history file (words split on "," alone, so an empty field vanishes and
// shifts the ones after it). False, Rec unchanged, when a field is missing or not a number, the
// year lies outside the supported years (IsSupportedYear) or the zone is more than a day
// (MaxZoneHours) from Greenwich. No range checks on month, day or hour.
bool ParseZoneChangeLine(std::string_view Line, ZoneChange& Rec);
inline constexpr double MaxZoneHours = 24;
// The file line of a change: zone (west-positive, as RealToText), month, day, year, hour.
std::string ZoneChangeLineText(const ZoneChange& Rec);

// Failure codes of T_TZ::LoadFromFile and LoadZoneHistory.
inline constexpr int ZoneFileMissing = 1;
inline constexpr int ZoneFileUnreadable = 2;

class T_TZ {
 public:
  void Clear();
  const std::vector<ZoneChange>& Changes() const { return changes_; }

  // The list becomes the changes of the file in time order; malformed lines, and changes in years
  // the program does not support, are dropped. A file that does not exist (ZoneFileMissing) or cannot be
  // opened (ZoneFileUnreadable) fails with its message and leaves the list unchanged.
  foundation::Outcome LoadFromFile(const std::string& FileName);
  // Writes every change, one line each, through a temporary file; the outcome of
  // foundation::WriteFileReplacing.
  foundation::Outcome SaveToFile(const std::string& FileName) const;

  // The zone in force at a local calendar moment (compared with LocalT): that of the last change
  // at or before it; Default before the first change and for an empty list; a moment exactly at a
  // change has the new zone.
  double ZoneAtDate(int32_t Year, int32_t Month, int32_t Day, double Hours, double Default) const;
  // The zone in force at a universal moment T (compared with UtT), by the same rule.
  double ZoneAt(double T, double Default) const;
  // UtT of the first change strictly between T1 and T2, in either order;
  // MissingValue when there is none.
  double FirstChangeBetween(double T1, double T2) const;
  // One display line per change: "7 Апр 2002  5.00000 W", at most 25 characters.
  void ListToStrings(std::vector<std::string>& Lines) const;

 private:
  // A change's moment and the zone it starts.
  struct ZoneStart {
    double At;
    double ZoneHours;
  };
  static double ZoneFor(const std::vector<ZoneStart>& Starts, double F, double Default);

  std::vector<ZoneChange> changes_;  // ascending UtT
  // The same changes by UtT and by LocalT, each ascending: the two orders differ where changes
  // lie closer together than the zones they cross.
  std::vector<ZoneStart> by_ut_;
  std::vector<ZoneStart> by_local_;
};

// The default history file in the program folder.
inline constexpr const char* ZoneHistoryFileName = "TZ.tz_def";

// Loads the program's zone history (the program block owns it) from the program folder's
// "TZ.tz_def". A missing file leaves it as it is (empty at start-up), so every lookup gives the
// caller's default; the answer is LoadFromFile's.
foundation::Outcome LoadZoneHistory(T_TZ& ZoneHistory);

}  // namespace astro
