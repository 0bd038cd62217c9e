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
  const auto ascending = [this](auto key) {
    for (size_t i = 0; i < changes_.size(); ++i)
      if (std::isnan(key(changes_[i])) || (i > 0 && key(changes_[i]) < key(changes_[i - 1])))
        return false;
    return true;
  };
  local_sorted_ = ascending([](const ZoneChange& c) { return c.LocalT; });
  ut_sorted_ = ascending([](const ZoneChange& c) { return c.UtT; });
  return foundation::Outcome::Ok();
}

foundation::Outcome T_TZ::SaveToFile(const std::string& FileName) const {
  std::string text;
  for (const ZoneChange& rec : changes_) text += ZoneChangeLineText(rec) + "\r\n";
  return foundation::WriteFileReplacing(FileName, text);  // plain ASCII: the same in Windows-1251
}

void T_TZ::Clear() {
  changes_.clear();
  local_sorted_ = ut_sorted_ = true;
}

template <typename Key>
double T_TZ::ZoneFor(double F, double Default, bool Sorted, Key key) const {
  if (changes_.empty() || std::isnan(F)) return Default;
  if (Sorted) {
    // The last change at or before F: the same record as the walk below finds.
    const auto after = std::upper_bound(changes_.begin(), changes_.end(), F,
                                        [&](double f, const ZoneChange& c) { return f < key(c); });
    return after == changes_.begin() ? Default : (after - 1)->ZoneHours;
  }
  // Changes out of order: every neighbouring pair is tested, the last match counts.
  double result = Default;
  for (size_t i = 0; i + 1 < changes_.size(); ++i)
    if (key(changes_[i]) <= F && F < key(changes_[i + 1])) result = changes_[i].ZoneHours;
  if (F >= key(changes_.back())) result = changes_.back().ZoneHours;
  return result;
}

double T_TZ::ZoneAtDate(int32_t Year, int32_t Month, int32_t Day, double Hours,
                        double Default) const {
  if (changes_.empty()) return Default;
  const double f = foundation::DateToT(Year, Month, Day, Hours);
  return ZoneFor(f, Default, local_sorted_, [](const ZoneChange& c) { return c.LocalT; });
}

double T_TZ::ZoneAt(double T, double Default) const {
  return ZoneFor(T, Default, ut_sorted_, [](const ZoneChange& c) { return c.UtT; });
}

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
