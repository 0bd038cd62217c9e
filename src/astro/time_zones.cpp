#include "astro/time_zones.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "foundation/chart_accessors.h"
#include "foundation/file_replace.h"
#include "foundation/line_reader.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "platform/path_resolver.h"

namespace astro {

namespace {

using foundation::OneDay;

// History lines are read up to this many characters.
constexpr size_t MaxLineChars = 255;

}  // namespace

bool ParseZoneChangeLine(std::string_view Line, ZoneChange& Rec) {
  const foundation::CharSet comma(",");
  ZoneChange r;
  double fileZone = 0;
  if (!foundation::TextToRealDef(foundation::ExtractWord(1, Line, comma), fileZone, 0))
    return false;
  int32_t* const fields[] = {&r.Month, &r.Day, &r.Year, &r.Hour};
  for (int k = 0; k < 4; ++k)
    if (!foundation::ShortToInt(foundation::ExtractWord(k + 2, Line, comma), *fields[k]))
      return false;
  if (!foundation::IsSupportedYear(r.Year)) return false;
  // No zone lies further; a zone of 1e54 hours was written cut to 50 digits and read back as
  // another.
  if (!(std::fabs(fileZone) <= MaxZoneHours)) return false;
  r.ZoneHours = -fileZone;
  r.LocalT = foundation::DateToT(r.Year, r.Month, r.Day, r.Hour);
  r.UtT = r.LocalT - OneDay * r.ZoneHours / 24;
  Rec = r;
  return true;
}

std::string ZoneChangeLineText(const ZoneChange& Rec) {
  // More decimals than RealToText's where they are needed to read the same zone back.
  std::string zone = foundation::CutToChars(foundation::RealToTextExact(-Rec.ZoneHours), 50);
  const size_t comma = zone.find(',');
  if (comma != std::string::npos) zone[comma] = '.';
  return zone + "," + std::to_string(Rec.Month) + "," + std::to_string(Rec.Day) + "," +
         std::to_string(Rec.Year) + "," + std::to_string(Rec.Hour);
}

foundation::Outcome T_TZ::LoadFromFile(const std::string& FileName) {
  const std::string path = platform::ResolvePath(FileName);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return foundation::Outcome::Fail(ZoneFileMissing, "The file " + FileName + " does not exist.");
  foundation::LineStreamReader reader;
  if (!foundation::LineStreamOpen(reader, path))
    return foundation::Outcome::Fail(ZoneFileUnreadable, "Cannot read the file " + FileName);
  Clear();
  std::string line;
  while (foundation::LineStreamReadLn(reader, line, MaxLineChars)) {
    if (line.find("//") != std::string::npos) continue;
    ZoneChange rec;
    if (ParseZoneChangeLine(line, rec)) changes_.push_back(rec);
  }
  foundation::LineStreamClose(reader);
  // Sorted once here, so that every lookup is a binary search (ParseZoneChangeLine lets no NaN
  // through). Stable, from the file's order: of changes at one moment the later line counts.
  by_local_.reserve(changes_.size());
  for (const ZoneChange& c : changes_) by_local_.push_back({c.LocalT, c.ZoneHours});
  const auto byAt = [](const ZoneStart& a, const ZoneStart& b) { return a.At < b.At; };
  if (!std::is_sorted(by_local_.begin(), by_local_.end(), byAt))
    std::stable_sort(by_local_.begin(), by_local_.end(), byAt);
  const auto byUt = [](const ZoneChange& a, const ZoneChange& b) { return a.UtT < b.UtT; };
  if (!std::is_sorted(changes_.begin(), changes_.end(), byUt))
    std::stable_sort(changes_.begin(), changes_.end(), byUt);
  by_ut_.reserve(changes_.size());
  for (const ZoneChange& c : changes_) by_ut_.push_back({c.UtT, c.ZoneHours});
  return foundation::Outcome::Ok();
}

foundation::Outcome T_TZ::SaveToFile(const std::string& FileName) const {
  std::string text;
  for (const ZoneChange& rec : changes_) text += ZoneChangeLineText(rec) + "\r\n";
  return foundation::WriteFileReplacing(FileName, text);  // plain ASCII: the same in Windows-1251
}

void T_TZ::Clear() {
  changes_.clear();
  by_ut_.clear();
  by_local_.clear();
}

double T_TZ::ZoneFor(const std::vector<ZoneStart>& Starts, double F, double Default) {
  if (Starts.empty() || std::isnan(F)) return Default;
  // The last change at or before F.
  const auto after = std::upper_bound(Starts.begin(), Starts.end(), F,
                                      [](double f, const ZoneStart& c) { return f < c.At; });
  return after == Starts.begin() ? Default : (after - 1)->ZoneHours;
}

double T_TZ::ZoneAtDate(int32_t Year, int32_t Month, int32_t Day, double Hours,
                        double Default) const {
  if (by_local_.empty()) return Default;
  return ZoneFor(by_local_, foundation::DateToT(Year, Month, Day, Hours), Default);
}

double T_TZ::ZoneAt(double T, double Default) const { return ZoneFor(by_ut_, T, Default); }

double T_TZ::FirstChangeBetween(double T1, double T2) const {
  for (const ZoneChange& c : changes_)
    if ((c.UtT - T1) * (c.UtT - T2) < 0) return c.UtT;
  return foundation::MissingValue;
}

void T_TZ::ListToStrings(std::vector<std::string>& Lines) const {
  Lines.clear();
  Lines.reserve(changes_.size());
  for (const ZoneChange& c : changes_) {
    const std::string month = foundation::MonthShortName(c.Month);
    std::string line = std::to_string(c.Day) + " " + month + " " + std::to_string(c.Year) +
                       "  " + foundation::RealToText(std::fabs(c.ZoneHours)) + " " +
                       (c.ZoneHours > 0 ? "E" : "W");
    Lines.push_back(foundation::CutToChars(line, 25));
  }
}

foundation::Outcome LoadZoneHistory(T_TZ& ZoneHistory) {
  return ZoneHistory.LoadFromFile(foundation::ProgramFolder() + ZoneHistoryFileName);
}

}  // namespace astro
