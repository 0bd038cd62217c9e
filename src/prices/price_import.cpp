#include "prices/price_import.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "astro/date_texts.h"
#include "astro/time_axis.h"
#include "astro/time_zones.h"
#include "foundation/chart_accessors.h"
#include "foundation/file_replace.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "platform/codepage.h"
#include "platform/message_loop.h"
#include "platform/path_resolver.h"
#include "prices/price_series.h"
#include "prices/price_text_parser.h"

namespace prices {
namespace {

// Lines of a price file are read up to this many characters.
constexpr size_t kMaxLineChars = 255;

TextImportDialogs* g_dialogs = nullptr;

// Without registered windows: the place stands as it is, a bad line ends the load.
class NoDialogs final : public TextImportDialogs {
 public:
  bool ConfirmPlace(QObject*, PricePlace&, bool) override { return true; }
  int AskBadLine(QObject*, const std::string&, int32_t) override { return BadLineExit; }
};

TextImportDialogs& Dialogs() {
  static NoDialogs none;
  return g_dialogs ? *g_dialogs : none;
}

void BlanksForControlChars(std::string& S) {
  for (char& c : S)
    if (static_cast<unsigned char>(c) < 32 && c != '\t') c = ' ';
}

// Nothing but blanks and control characters.
bool BlankLine(std::string_view Line) {
  return std::all_of(Line.begin(), Line.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

bool SkippedByLoad(std::string_view Line) {
  return BlankLine(Line) || Line.find("{$") != std::string_view::npos ||
         Line.find("//") != std::string_view::npos || Line.find("<!") != std::string_view::npos;
}

bool SameBody(const TSingle_Time_Set& A, const TSingle_Time_Set& B) {
  return A.Open() == B.Open() && A.High() == B.High() && A.Low() == B.Low() &&
         A.Close() == B.Close();
}

// The shortest fixed-point text that reads back as X.
std::string ExactNumber(double X) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, X, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

void Show(LoadProgress* P) {
  if (P) P->ShowProgress();
}
void Hide(LoadProgress* P) {
  if (P) P->HideProgress();
}

}  // namespace

TextImportDialogs* SetTextImportDialogs(TextImportDialogs* D) {
  TextImportDialogs* previous = g_dialogs;
  g_dialogs = D;
  return previous;
}

std::string ControlCharsToBlanks(std::string_view Text) {
  std::string s(Text);
  BlanksForControlChars(s);
  return s;
}

std::string FileNamePart(std::string_view Path) {
  const size_t cut = Path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? Path : Path.substr(cut + 1));
}

// ---------------------------------------------------------------------------------------------
// The lines of a file, from the start or (held in memory) from the end.

// Lines end at LF, CR characters are dropped, a line keeps at most kMaxLineChars characters.
// Lines of plain ASCII (nearly every line of a price file) are taken as they are; any other line
// is decoded as the program's file texts are (UTF-8 when valid, else Windows-1251).
struct TTime_Set::LineSource {
  std::FILE* File = nullptr;
  std::string Buffer;
  size_t BufferPos = 0;
  bool AtEnd = false;
  std::vector<std::string> Lines;  // the reversed file
  size_t NextLine = 0;
  bool InMemory = false;

  ~LineSource() { Close(); }

  // LoadOk, LoadFileMissing or LoadReadError.
  int Open(const std::string& FileName, bool Reverse) {
    std::error_code ec;
    const std::string path = platform::ResolvePath(FileName);
    if (!std::filesystem::is_regular_file(path, ec)) return LoadFileMissing;
    File = std::fopen(path.c_str(), "rb");
    if (!File) return LoadReadError;
    Buffer.reserve(1 << 16);
    if (!Reverse) return LoadOk;
    std::string line;
    bool last = false;
    while (ReadLine(line, last)) Lines.push_back(line);
    CloseFile();
    std::reverse(Lines.begin(), Lines.end());
    InMemory = true;
    return LoadOk;
  }

  // The next line; Last tells whether it is the last one of the file.
  bool Next(std::string& Line, bool& Last) {
    if (!InMemory) return ReadLine(Line, Last);
    if (NextLine >= Lines.size()) return false;
    Line = std::move(Lines[NextLine++]);
    Last = NextLine >= Lines.size();
    return true;
  }

  void Close() {
    CloseFile();
    Lines.clear();
  }

 private:
  bool Fill() {
    if (AtEnd || !File) return false;
    Buffer.resize(1 << 16);
    const size_t n = std::fread(Buffer.data(), 1, Buffer.size(), File);
    Buffer.resize(n);
    BufferPos = 0;
    if (n == 0) AtEnd = true;
    return n > 0;
  }

  bool ReadLine(std::string& Line, bool& Last) {
    Line.clear();
    if (BufferPos >= Buffer.size() && !Fill()) return false;
    bool ascii = true;
    bool ended = false;
    const size_t keep = kMaxLineChars * 4;  // bytes, enough for the characters kept
    while (!ended) {
      if (BufferPos >= Buffer.size() && !Fill()) break;
      const char* data = Buffer.data();
      size_t i = BufferPos;
      const size_t size = Buffer.size();
      while (i < size && data[i] != '\n') {
        const char c = data[i++];
        if (c == '\r') continue;
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
        if (Line.size() < keep) Line += c;
      }
      ended = i < size;
      BufferPos = ended ? i + 1 : i;
    }
    if (ascii) {
      if (Line.size() > kMaxLineChars) Line.resize(kMaxLineChars);
    } else {
      Line = std::string(platform::Utf8Prefix(platform::DecodeFileText(Line), kMaxLineChars));
    }
    Last = BufferPos >= Buffer.size() && !Fill();
    return true;
  }

  void CloseFile() {
    if (File) std::fclose(File);
    File = nullptr;
  }
};

// ---------------------------------------------------------------------------------------------
// The place dialog

bool TTime_Set::ConfirmPlace(QObject* OwnerForm, bool TradingStartEnabled, bool IgnoreCancel) {
  foundation::ChartRecord& chart = foundation::ChartTable[foundation::ChartEvent];
  PricePlace place;
  place.TradingStart = TradingStart;
  place.Zone = PriceTimeZone;
  place.Latitude = foundation::ChartLatitude(chart);
  place.Longitude = foundation::ChartLongitude(chart);
  place.PlaceName = chart.Place.str();
  if (!Dialogs().ConfirmPlace(OwnerForm, place, TradingStartEnabled) && !IgnoreCancel)
    return false;
  TradingStart = place.TradingStart;
  PriceTimeZone = place.Zone;
  chart.Latitude = static_cast<double>(foundation::DegToDms(place.Latitude));
  chart.Longitude = static_cast<double>(foundation::DegToDms(place.Longitude));
  foundation::SetChartZone(chart, place.Zone);
  chart.Place = place.PlaceName;
  return true;
}

// ---------------------------------------------------------------------------------------------
// One line

bool TTime_Set::OutsideTrading(const TSingle_Time_Set& Bar) const {
  const double local =
      Bar.Time + astro::ZoneHistory.ZoneAt(Bar.Time, SeriesZone) * foundation::OneDay / 24;
  int32_t y = 0, m = 0, d = 0;
  double hours = 0, packed = 0;
  foundation::TToDate(local, y, m, d, hours, packed);
  return astro::IsNonTradingTime(y, m, d, hours, local, true);
}

int TTime_Set::AddTextLine(std::string_view Line, int DateLayout, bool TradeDayFilter,
                           bool Y2000, int DayChangeHour, bool ExcludeDoubles,
                           const ColumnMap& Map, int PrefixType, int TimeLayout) {
  if (Count() >= MaxBars) return AddFull;
  try {
    TSingle_Time_Set bar;
    if (!bar.FromTextLine(Line, DateLayout, TimeLayout, PrefixType, Map, DayChangeHour, Y2000))
      return AddRefused;
    if (TradeDayFilter && OutsideTrading(bar)) return AddOk;
    if (Count() > 0) {
      const TSingle_Time_Set& last = bars_.back();
      if (bar.Time == last.Time) return AddOk;
      if (bar.Time < last.Time) ++OutOfOrderCount;
      if (ExcludeDoubles && SameBody(bar, last)) return AddOk;
    }
    return Append(bar, true);
  } catch (...) {
    return AddFailed;
  }
}

int TTime_Set::AddTextLineAppend(std::string_view Line, int DateLayout, bool TradeDayFilter,
                                 double MaxTime, bool Y2000, int DayChangeHour,
                                 bool ExcludeDoubles, const ColumnMap& Map, int PrefixType,
                                 int TimeLayout) {
  if (Count() >= MaxBars) return AddFull;
  try {
    TSingle_Time_Set bar;
    if (!bar.FromTextLine(Line, DateLayout, TimeLayout, PrefixType, Map, DayChangeHour, Y2000))
      return AddRefused;
    // Only bars from the last moment of the history on; an empty history takes every bar.
    if (!foundation::IsMissing(TimeMax) && bar.Time < TimeMax) return AddOk;
    if (TradeDayFilter && OutsideTrading(bar)) return AddOk;
    if (Count() > 0) {
      const TSingle_Time_Set& last = bars_.back();
      if (bar.Time < last.Time) ++OutOfOrderCount;
      if (bar.Time > MaxTime) return AddOk;
      if (ExcludeDoubles && (SameBody(bar, last) || bar.Time == last.Time)) return AddOk;
    }
    return Append(bar, false);
  } catch (...) {
    return AddFailed;
  }
}

// ---------------------------------------------------------------------------------------------
// Whole files

int TTime_Set::ReadLines(LineSource& Source, bool Appending, int DateLayout, int TimeLayout,
                         int PrefixType, const ColumnMap& Map, std::string& BadLineBuffer,
                         int BadLineMax, int32_t& LineCount, LoadProgress* ProgressControl,
                         QObject* OwnerForm, bool ExcludeDoubles, int DayChangeHour, bool Y2000,
                         double MaxTime, bool TradeDayFilter) {
  bool ignoreAll = false;
  std::string raw, line;
  bool last = false;
  try {
    while (Source.Next(raw, last)) {
      if (!Appending && SkippedByLoad(raw)) continue;
      if (raw.size() <= static_cast<size_t>(std::max(BadLineMax, 0)))
        BadLineBuffer.assign(raw);
      else
        BadLineBuffer = foundation::CutToChars(raw, BadLineMax);
      ++LineCount;
      if (ProgressControl && LineCount % 100 == 0) {
        ProgressControl->SetProgressText((Appending ? "Line-" : "Line ") +
                                         std::to_string(LineCount));
        platform::ProcessMessages();
      }
      const bool first = LineCount == 1;
      if (!BlankLine(raw)) {
        line.assign(raw);
        BlanksForControlChars(line);
        const int r = Appending
                          ? AddTextLineAppend(line, DateLayout, TradeDayFilter, MaxTime, Y2000,
                                              DayChangeHour, ExcludeDoubles, Map, PrefixType,
                                              TimeLayout)
                          : AddTextLine(line, DateLayout, TradeDayFilter, Y2000, DayChangeHour,
                                        ExcludeDoubles, Map, PrefixType, TimeLayout);
        if (r == AddRefused && !(first || last || ignoreAll)) {
          if (Appending) return LoadBadLine;
          const int answer = Dialogs().AskBadLine(OwnerForm, raw, LineCount);
          if (answer == BadLineIgnoreAll) {
            ignoreAll = true;
          } else if (answer != BadLineIgnore) {
            Source.Close();
            Clear();
            return LoadBadLine;
          }
        } else if ((r == AddFull || r == AddFailed) && !first) {
          Source.Close();
          if (!Appending) Clear();
          return r == AddFull ? LoadTableFull : LoadAddFailed;
        }
      }
      if (BreakRequested) {
        Source.Close();
        Clear();
        return LoadBreak;
      }
    }
  } catch (const std::exception&) {
    Source.Close();
    return LoadReadError;
  }
  Source.Close();
  return LoadOk;
}

void TTime_Set::FinishLoad() {
  Loaded = 1;
  for (int c = ColRsi + 1; c < NumValueColumns; ++c) ClearColumn(c);
  if (OutOfOrderCount > 0) SortBars();
  AfterLoad();
}

int TTime_Set::LoadText(const std::string& FileName_, int DateLayout, int TimeLayout,
                        int PrefixType, const ColumnMap& Map, std::string& BadLineBuffer,
                        int BadLineMax, int32_t& LineCount, LoadProgress* ProgressControl,
                        QObject* OwnerForm, bool ExcludeDoubles, bool Reverse, int DayChangeHour,
                        bool IgnoreCancel, bool Y2000, bool TradeDayFilter) {
  // The file must be there and readable before the history it replaces is given up.
  LineSource source;
  if (const int r = source.Open(FileName_, Reverse); r != LoadOk) return r;
  CloseOnly = 1;
  Show(ProgressControl);
  OutOfOrderCount = 0;
  if (!ConfirmPlace(OwnerForm, TimeLayout == 0, IgnoreCancel)) {
    Hide(ProgressControl);
    return LoadPlaceCancelled;
  }
  BreakRequested = 0;
  LineCount = 0;
  Clear();
  const int r = ReadLines(source, false, DateLayout, TimeLayout, PrefixType, Map, BadLineBuffer,
                          BadLineMax, LineCount, ProgressControl, OwnerForm, ExcludeDoubles,
                          DayChangeHour, Y2000, foundation::MissingValue, TradeDayFilter);
  if (r == LoadOk) {
    FilePath = FileName_;
    FileName = FileNamePart(FileName_);
    FinishLoad();
  } else if (r == LoadReadError) {
    // The bars read so far stay, not marked loaded.
    if (OutOfOrderCount > 0) SortBars();
    AfterLoad();
  }
  Hide(ProgressControl);
  return r;
}

int TTime_Set::AppendText(const std::string& FileName_, int DateLayout, int TimeLayout,
                          int PrefixType, const ColumnMap& Map, std::string& BadLineBuffer,
                          int BadLineMax, int32_t& LineCount, LoadProgress* ProgressControl,
                          QObject* OwnerForm, bool ExcludeDoubles, bool Reverse,
                          int DayChangeHour, bool Y2000, double MaxTime, bool TradeDayFilter) {
  OutOfOrderCount = 0;
  LineCount = 0;
  BreakRequested = 0;
  LineSource source;
  if (const int r = source.Open(FileName_, Reverse); r != LoadOk) return r;
  Show(ProgressControl);
  const int r = ReadLines(source, true, DateLayout, TimeLayout, PrefixType, Map, BadLineBuffer,
                          BadLineMax, LineCount, ProgressControl, OwnerForm, ExcludeDoubles,
                          DayChangeHour, Y2000, MaxTime, TradeDayFilter);
  if (r == LoadOk) {
    if (FilePath.empty()) {
      FilePath = FileName_;
      FileName = FileNamePart(FileName_);
    } else {
      FilePath += " + " + FileName_;
      FileName += " + " + FileNamePart(FileName_);
    }
    FinishLoad();
  } else if (r != LoadBreak) {
    // The bars appended before the failure stay; the series describes them.
    if (OutOfOrderCount > 0) SortBars();
    AfterLoad();
  }
  Hide(ProgressControl);
  return r;
}

// ---------------------------------------------------------------------------------------------
// Imported records

int TTime_Set::LoadRecords(const std::vector<foundation::TSData>& Records,
                           LoadProgress* ProgressLabel, const std::string& FileName_,
                           QObject* OwnerForm) {
  Show(ProgressLabel);
  const bool noTimes = Records.empty() || foundation::IsMissing(Records.front().Time);
  if (!ConfirmPlace(OwnerForm, noTimes, false)) {
    Hide(ProgressLabel);
    return LoadPlaceCancelled;
  }
  CloseOnly = 1;
  BreakRequested = 0;
  Clear();
  for (size_t k = 0; k < Records.size(); ++k) {
    if (ProgressLabel && k % 100 == 0) {
      ProgressLabel->SetProgressText("Line-" + std::to_string(k));
      platform::ProcessMessages();
    }
    const int r = AddRecord(Records[k]);
    if (r == AddFull || r == AddFailed) {
      // A history that does not fit is not loaded in part.
      Clear();
      Hide(ProgressLabel);
      return r == AddFull ? LoadTableFull : LoadAddFailed;
    }
  }
  FilePath = FileName_;
  FileName = FileNamePart(FileName_);
  Loaded = 1;
  for (int c = ColRsi + 1; c < NumValueColumns; ++c) ClearColumn(c);
  AfterLoad();
  Hide(ProgressLabel);
  return LoadOk;
}

// ---------------------------------------------------------------------------------------------
// Writing the history as text

foundation::Outcome TTime_Set::SaveText(const std::string& FileName_, std::string_view Separator) const {
  const bool dateOnly = Tick > 0.9 * foundation::OneDay;
  std::string out;
  out.reserve(static_cast<size_t>(Count()) * 64);
  for (const TSingle_Time_Set& bar : bars_) {
    std::string date = astro::DateTimeTextAt(1, SeriesZone, bar.Time);
    if (dateOnly) date = foundation::ExtractWord(1, date, " ");
    out += date;
    for (int c = ColOpen; c <= ColOpenInt; ++c) {
      const double v = bar.Values[c];
      if (c >= ColVolume && foundation::IsMissing(v)) continue;
      out += Separator;
      out += ExactNumber(v);
    }
    out += "\r\n";
  }
  return foundation::WriteFileReplacing(FileName_, out);
}

}  // namespace prices
