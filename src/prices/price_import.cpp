/*
 * Turns price text files or ready records into the bars of a series, and writes the bars back as
 * text. A load or append works on a staging table: the lines of a block are built into bars in
 * parallel, then judged one after another by the dropping rules, and only a run that ends in
 * LoadOk reaches the series through TakeLoadedBars. A load or a record import first confirms the
 * place, because the zone it sets is needed to turn local times into moments; an append uses the
 * zone as it stands. Failures travel as Load codes until LoadOutcome adds the message.
 */
#include "prices/price_import.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <vector>

#include "astro/date_texts.h"
#include "astro/time_axis.h"
#include "astro/time_zones.h"
#include "foundation/chart_accessors.h"
#include "foundation/file_replace.h"
#include "foundation/parallel_pieces.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "platform/message_loop.h"
#include "prices/price_series.h"
#include "prices/price_text_file.h"
#include "prices/price_text_parser.h"

namespace prices {
namespace {

// Not owned. Whoever registers an object must keep it alive until another registration, or
// nullptr, takes its place.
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

// The cast to unsigned matters where char is signed: bytes from 128 up, such as Cyrillic letters
// in a one-byte code page or UTF-8, would be negative there, count as below 32 and be blanked.
void BlanksForControlChars(std::string& S) {
  for (char& c : S)
    if (static_cast<unsigned char>(c) < 32 && c != '\t') c = ' ';
}

// Nothing but blanks and control characters.
bool BlankLine(std::string_view Line) {
  return std::all_of(Line.begin(), Line.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// A line the load passes over besides a blank one: a comment or markup.
bool SkippedByLoad(std::string_view Line) {
  // The marks count anywhere in the line, so a row of prices with a trailing "//" remark is passed
  // over as a whole. An append does not use this test, and such a line goes to the parser there.
  return Line.find("{$") != std::string_view::npos || Line.find("//") != std::string_view::npos ||
         Line.find("<!") != std::string_view::npos;
}

// Some character below 32 other than the tab.
bool HasControlChars(std::string_view Line) {
  return std::any_of(Line.begin(), Line.end(), [](char c) {
    return static_cast<unsigned char>(c) < 32 && c != '\t';
  });
}

// Open, High, Low and Close all equal.
template <class Staged>
bool SameBody(const Staged& A, const Staged& B) {
  // Exact comparison without a tolerance, and neither time nor volume takes part.
  return A.Values[ColOpen] == B.Values[ColOpen] && A.Values[ColHigh] == B.Values[ColHigh] &&
         A.Values[ColLow] == B.Values[ColLow] && A.Values[ColClose] == B.Values[ColClose];
}

// The shortest fixed-point text that reads back as X; for values so large or so small that it
// would not fit a line of the file beside the other values, the shortest text with an exponent.
std::string ExactNumber(double X) {
  // 0.1 gives "0.1". 1e40 would take 41 digits in fixed notation, more than 32, and so becomes
  // "1e+40". The buffer of 400 holds even the longest fixed text of a double: the largest has 309
  // digits before the point, and the smallest stay below 350 characters.
  constexpr ptrdiff_t kMaxFixedChars = 32;  // six of them and the date stay well inside a line
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, X, std::chars_format::fixed);
  if (r.ptr - buf > kMaxFixedChars) r = std::to_chars(buf, buf + sizeof buf, X);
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
// The place dialog

PricePlace PricePlaceOf(const PriceEnvironment& Environment) {
  // Latitude and longitude come through the accessors because the record keeps them in the packed
  // form that DegToDms makes, while PricePlace holds decimal degrees. ConfirmPlace converts back
  // when it stores them.
  const foundation::ChartRecord& chart = *Environment.EventChart;
  PricePlace place;
  place.TradingStart = Environment.Settings->TradingStart;
  place.Zone = Environment.Settings->PriceTimeZone;
  place.Latitude = foundation::ChartLatitude(chart);
  place.Longitude = foundation::ChartLongitude(chart);
  place.PlaceName = chart.Place.str();
  return place;
}

// Writes the confirmed place into both the settings and the event chart, the zone into each of
// them. The dialog is asked in every case; with IgnoreCancel a Cancel counts as agreement, and the
// place, which the dialog leaves unchanged, is stored again. A false return means nothing was
// written.
bool TTime_Set::ConfirmPlace(QObject* OwnerForm, bool TradingStartEnabled, bool IgnoreCancel) {
  foundation::ChartRecord& chart = *environment_.EventChart;
  PriceSettings& settings = *environment_.Settings;
  PricePlace place = PricePlaceOf(environment_);
  if (!Dialogs().ConfirmPlace(OwnerForm, place, TradingStartEnabled) && !IgnoreCancel)
    return false;
  settings.TradingStart = place.TradingStart;
  settings.PriceTimeZone = place.Zone;
  chart.Latitude = static_cast<double>(foundation::DegToDms(place.Latitude));
  chart.Longitude = static_cast<double>(foundation::DegToDms(place.Longitude));
  foundation::SetChartZone(chart, place.Zone);
  chart.Place = place.PlaceName;
  return true;
}

// ---------------------------------------------------------------------------------------------
// One line

bool TTime_Set::OutsideTrading(double T) const { return NonTradingAt(T, true); }

// Asks with the hours only for an intraday series, whereas OutsideTrading, the filter of the
// import, asks with them in every case.
bool TTime_Set::IsNonTradingMoment(double T) const { return NonTradingAt(T, IsIntraday()); }

// The calendar is asked about local time, so the zone is added before the moment is split into a
// date. With zone -5, a moment of Saturday 02:00 universal time becomes Friday 21:00 and is judged
// as a Friday. The zone is looked up for T itself, so it may differ from bar to bar.
bool TTime_Set::NonTradingAt(double T, bool ByHours) const {
  const double local = T + environment_.Zones->ZoneAt(T, SeriesZone) * foundation::OneDay / 24;
  int32_t y = 0, m = 0, d = 0;
  double hours = 0, packed = 0;
  foundation::TToDate(local, y, m, d, hours, packed);
  return astro::IsNonTradingTime(*environment_.Trading, y, m, d, hours, ByHours);
}

// Handles a single line in two stages: the parser makes a bar, then ApplyLineRules decides whether
// to keep it. AddRefused means that the text did not read, AddFailed that an exception came up on
// the way; no exception leaves the method. ReadLines runs the same two stages separately, so a
// change here belongs there too.
int TTime_Set::TakeLine(StagedBars& Staged, bool Appending, std::string_view Line,
                        const TextLineRules& R, PriceLineBuffers& Buffers) const {
  try {
    TSingle_Time_Set bar;
    if (!bar.FromTextLine(Line, R.DateLayout, R.TimeLayout, R.PrefixType, R.Map,
                          R.DayChangeHour, R.Y2000, BarSourceFor(Staged), Buffers))
      return AddRefused;
    return ApplyLineRules(Staged, Appending, StagedOf(bar), R);
  } catch (...) {
    return AddFailed;
  }
}

// Decides whether a bar that was read goes into the staging table. A bar left out by a rule still
// returns AddOk, so the caller does not take its line for a bad one; only the Dropped counts tell
// of it, and bars outside the time range of an append are not counted at all. The order of the
// tests settles which count a bar falls into when several rules fit.
int TTime_Set::ApplyLineRules(StagedBars& Staged, bool Appending, const StagedBar& Bar,
                              const TextLineRules& R) const {
  // An append takes bars from the last moment of the history on (an empty history takes every
  // bar).
  if (Appending && !foundation::IsMissing(TimeMax) && Bar.Time < TimeMax) return AddOk;
  if (R.TradeDayFilter && OutsideTrading(Bar.Time)) {
    ++Staged.Dropped.NonTrading;
    return AddOk;
  }
  // The comparison is with the last bar kept, not with the previous line, so bars dropped before
  // this one have no influence.
  if (const StagedBar* last = Staged.Last()) {
    // Only neighbours are caught here. With moments 10, 11, 10 the third bar passes this test and
    // is counted as out of order below.
    if (!Appending && Bar.Time == last->Time) {
      ++Staged.Dropped.SameMoments;
      return AddOk;
    }
    if (Bar.Time < last->Time) ++Staged.OutOfOrderCount;
    if (Appending && Bar.Time > R.MaxTime) return AddOk;
    // Catches filler bars whatever their time. If Friday has 5, 7, 4, 6 and Saturday and Sunday
    // repeat these four prices, both are dropped, since each is compared with Friday, the last one
    // kept.
    if (R.ExcludeDoubles && SameBody(Bar, *last)) {
      ++Staged.Dropped.Repeats;
      return AddOk;
    }
    // The first test lets an append take a bar at exactly the last moment of the history, so the
    // bar where the file and the history meet can arrive twice. It is dropped only with
    // ExcludeDoubles; otherwise both stay.
    if (R.ExcludeDoubles && Appending && Bar.Time == last->Time) {
      ++Staged.Dropped.SameMoments;
      return AddOk;
    }
  }
  // A full table is told only by a bar that would be kept: a footer after the last bar that
  // fits is passed over as every last line that does not read.
  return Keep(Staged, Bar, !Appending);
}

int TTime_Set::Editor::AddTextLine(std::string_view Line, int DateLayout, bool TradeDayFilter,
                                   bool Y2000, int DayChangeHour, bool ExcludeDoubles,
                                   const ColumnMap& Map, int PrefixType, int TimeLayout) {
  const TextLineRules rules{DateLayout, TimeLayout,     PrefixType,     Map,
                            DayChangeHour, Y2000,       ExcludeDoubles, TradeDayFilter};
  // Staging begins after the last bar of the series, so the rules compare the new line with the
  // bar before it just as they do within a file.
  StagedBars staged = s_.StagingAfterLast();
  PriceLineBuffers buffers;
  const int r = s_.TakeLine(staged, false, Line, rules, buffers);
  s_.AppendStaged(staged);
  return r;
}

int TTime_Set::Editor::AddTextLineAppend(std::string_view Line, int DateLayout,
                                         bool TradeDayFilter, double MaxTime, bool Y2000,
                                         int DayChangeHour, bool ExcludeDoubles,
                                         const ColumnMap& Map, int PrefixType, int TimeLayout) {
  const TextLineRules rules{DateLayout, TimeLayout,     PrefixType,     Map,    DayChangeHour,
                            Y2000,      ExcludeDoubles, TradeDayFilter, MaxTime};
  StagedBars staged = s_.StagingAfterLast();
  PriceLineBuffers buffers;
  const int r = s_.TakeLine(staged, true, Line, rules, buffers);
  s_.AppendStaged(staged);
  return r;
}

// ---------------------------------------------------------------------------------------------
// Whole files

namespace {

// The outcome of a load or append with the message the open dialog and the add-records dialog
// show; Exit in the bad-line dialog (of a load), Break and a cancelled place dialog tell nothing.
foundation::Outcome LoadOutcome(int Code, bool Appending, const std::string& FileName,
                                const std::string& BadLine, int32_t LineNumber) {
  using foundation::Outcome;
  switch (Code) {
    case LoadOk: return Outcome::Ok();
    case LoadFileMissing:
    case LoadReadError: return TextFileOutcome(Code, FileName);
    case LoadBadLine:
      if (!Appending) return Outcome::Fail(Code, "");
      // An append does not open the bad-line dialog, so the message itself must quote the line and
      // its number.
      return Outcome::Fail(Code, "Ошибка формата\r\nстрока \"" + BadLine + "\" номер " +
                                     std::to_string(LineNumber));
    case LoadTableFull:
      return Outcome::Fail(Code, "Максимальное количество записей " + std::to_string(MaxBars));
    case LoadAddFailed: return Outcome::Fail(Code, "Не хватает памяти");
    case LoadNoBars:
      return Outcome::Fail(Code, "Файл " + FileName + " не содержит ни одной записи");
    default: return Outcome::Fail(Code, "");
  }
}

// One line of a file as the parallel build leaves it for the rules.
struct BuiltLine {
  // Skipped lines do not enter the line count. Blank arises only in an append, where an empty line
  // is counted but not judged.
  enum Kind : uint8_t { Skipped, Blank, Refused, Failed, Built } What = Skipped;
  bool CloseMissing = false;  // the bar had no Close, so only the Close column is shown
};

// Lines read, built and judged a block at a time: the bars of a block are built on several
// cores, the rules then run over them one by one in the order of the file, so the result is
// the one line after line gives.
constexpr size_t kLinesPerBlock = 1 << 16;

}  // namespace

// Reads the whole source into Staged and returns a Load code; the series itself is not touched.
// LineCount and the buffer come back to the caller for the message, so each early return first
// quotes the line it stopped at.
int TTime_Set::ReadLines(PriceTextLines& Source, StagedBars& Staged, bool Appending,
                         const TextLineRules& Rules, std::string& BadLineBuffer, int BadLineMax,
                         int32_t& LineCount, LoadProgress* ProgressControl, QObject* OwnerForm) {
  bool ignoreAll = false;
  // The lines of a block are made from the file's bytes by the cores that build their bars.
  std::vector<std::string_view> raws;
  // Slot k of these three tables belongs to line k of the current block. Each slot is written by
  // the one piece that has k in its range, so the cores need no lock. The tables are reused for
  // the next block, which is why the builder resets its BuiltLine first, and bars[k] may be read
  // only when the line is marked Built.
  std::vector<std::string> lines(kLinesPerBlock);
  std::vector<BuiltLine> built(kLinesPerBlock);
  std::vector<StagedBar> bars(kLinesPerBlock);
  const PriceSettings& settings = *environment_.Settings;
  const astro::T_TZ& zones = *environment_.Zones;
  // The bad-line buffer holds the raw line last counted.
  const auto quote = [&](const std::string& Raw) {
    if (Raw.size() <= static_cast<size_t>(std::max(BadLineMax, 0)))
      BadLineBuffer.assign(Raw);
    else
      BadLineBuffer = foundation::CutToChars(Raw, BadLineMax);
  };
  // Runs on several cores at once, so it must not touch Staged, LineCount, the progress display or
  // the dialogs; those belong to the sequential pass below. Parser buffers and the working bar are
  // local to each piece. An exception while a bar is built is noted as Failed and judged later, in
  // file order.
  const auto build = [&](int64_t First, int64_t Last) {
    PriceLineBuffers buffers;
    std::string text;
    TSingle_Time_Set bar;
    for (int64_t k = First; k < Last; ++k) {
      std::string& raw = lines[static_cast<size_t>(k)];
      PriceTextLines::CleanLine(raws[static_cast<size_t>(k)], raw);
      BuiltLine& b = built[static_cast<size_t>(k)];
      b = {};
      const bool blank = BlankLine(raw);
      if (!Appending && (blank || SkippedByLoad(raw))) continue;
      if (blank) {
        b.What = BuiltLine::Blank;
        continue;
      }
      try {
        std::string_view line = raw;
        // Blanks are put into a copy, so that raw stays as it was for the bad-line dialog and the
        // quoted text.
        if (HasControlChars(raw)) {
          text.assign(raw);
          BlanksForControlChars(text);
          line = text;
        }
        // A set for this line alone, since the cores cannot share the one in Staged. If the parser
        // puts something into it, CloseMissing carries that to the sequential pass, which sets the
        // visible columns.
        foundation::ObjectSet visible;
        const BarSource source{settings, zones, visible};
        if (bar.FromTextLine(line, Rules.DateLayout, Rules.TimeLayout, Rules.PrefixType,
                             Rules.Map, Rules.DayChangeHour, Rules.Y2000, source, buffers)) {
          b.What = BuiltLine::Built;
          b.CloseMissing = !visible.IsEmpty();
          bars[static_cast<size_t>(k)] = StagedOf(bar);
        } else {
          b.What = BuiltLine::Refused;
        }
      } catch (...) {
        b.What = BuiltLine::Failed;
      }
    }
  };

  bool last = false;
  try {
    while (!last) {
      if (!Source.NextRaw(raws, kLinesPerBlock, last)) break;
      const size_t n = raws.size();
      foundation::ForPieces(static_cast<int64_t>(n), static_cast<int64_t>(n) * 1024, build);
      // Points into the lines table, so it must be used before the next block overwrites the
      // strings.
      const std::string* counted = nullptr;
      for (size_t k = 0; k < n; ++k) {
        const BuiltLine& b = built[k];
        if (b.What == BuiltLine::Skipped) continue;
        const std::string& raw = lines[k];
        counted = &raw;
        ++LineCount;
        // Handling the waiting messages is what lets a click on Break be noticed during the load;
        // the flag is then tested below, after each counted line.
        if (ProgressControl && LineCount % 100 == 0) {
          ProgressControl->SetProgressText((Appending ? "Line-" : "Line ") +
                                           std::to_string(LineCount));
          platform::ProcessMessages();
        }
        // First goes by the count, so in a load blank or comment lines above a heading do not
        // matter. Last goes by position: the final line of the final block.
        const bool first = LineCount == 1;
        const bool lastLine = last && k + 1 == n;
        if (b.What != BuiltLine::Blank) {
          int r = AddRefused;
          if (b.What == BuiltLine::Failed) r = AddFailed;
          if (b.What == BuiltLine::Built) {
            if (b.CloseMissing) Staged.VisibleColumns = foundation::ObjectSet{ColClose};
            try {
              r = ApplyLineRules(Staged, Appending, bars[k], Rules);
            } catch (...) {
              r = AddFailed;
            }
          }
          // A refused first or last line is passed over silently, as a heading like "Date Open
          // High Low Close" or a closing remark would be. Any other refused line ends an append,
          // and in a load goes to the dialog unless ignore all was chosen before.
          if (r == AddRefused && !(first || lastLine || ignoreAll)) {
            quote(raw);
            if (Appending) return LoadBadLine;
            const int answer = Dialogs().AskBadLine(OwnerForm, raw, LineCount);
            if (answer == BadLineIgnoreAll)
              ignoreAll = true;
            else if (answer != BadLineIgnore)
              return LoadBadLine;
          } else if ((r == AddFull || r == AddFailed) && !first) {
            quote(raw);
            return r == AddFull ? LoadTableFull : LoadAddFailed;
          }
        }
        // The Break button sets the flag of the series shown, this one.
        if (BreakRequested) {
          quote(raw);
          return LoadBreak;
        }
      }
      // Once per block is enough, because the buffer is read only after the method returns and
      // each early return quotes its own line.
      if (counted) quote(*counted);
    }
  } catch (const std::exception&) {
    return LoadReadError;
  }
  // NextRaw may end the loop both at the end of the source and on an error, so Failed has to tell
  // them apart.
  return Source.Failed() ? LoadReadError : LoadOk;
}

// Moves the staged bars into the series. The callers come here only after LoadOk, because a load
// discards the old history first and there is no way back. Sorting comes last, over the complete
// table, and is left out when the moments never ran backwards.
void TTime_Set::TakeLoadedBars(StagedBars& Staged, bool Appending) {
  if (!Appending) {
    // The bars of the previous history go first, so their memory serves the new ones.
    std::vector<TSingle_Time_Set>().swap(bars_);
  }
  AppendStaged(Staged);
  Loaded = 1;
  FreeIndexColumns();
  if (OutOfOrderCount > 0) SortBars();
}

// Opens the file, confirms the place, stages all lines and takes them over only on LoadOk, so
// after a bad line, Break or read error the old bars and file name remain. The confirmed place has
// been stored by then and stays even if the load fails. LastDropped too is set whatever the
// result.
foundation::Outcome TTime_Set::LoadText(const std::string& FileName_, int DateLayout,
                                        int TimeLayout, int PrefixType, const ColumnMap& Map,
                                        std::string& BadLineBuffer, int BadLineMax,
                                        int32_t& LineCount, LoadProgress* ProgressControl,
                                        QObject* OwnerForm, bool ExcludeDoubles, bool Reverse,
                                        int DayChangeHour, bool IgnoreCancel, bool Y2000,
                                        bool TradeDayFilter) {
  // Captures by reference, so the message uses the buffer and line number as they are when it is
  // called, not as they were on entry.
  const auto outcome = [&](int Code) {
    return LoadOutcome(Code, false, FileName_, BadLineBuffer, LineCount);
  };
  // The file must be there and readable before anything is asked.
  PriceTextLines source;
  if (const int r = source.Open(FileName_, Reverse); r != LoadOk) return outcome(r);
  Show(ProgressControl);
  if (!ConfirmPlace(OwnerForm, TimeLayout == 0, IgnoreCancel)) {
    Hide(ProgressControl);
    return outcome(LoadPlaceCancelled);
  }
  // Cleared after the dialog and before the first line; a flag left from an earlier run would end
  // this one at its first counted line.
  BreakRequested = 0;
  LineCount = 0;
  const TextLineRules rules{DateLayout,    TimeLayout, PrefixType,     Map,
                            DayChangeHour, Y2000,      ExcludeDoubles, TradeDayFilter};
  StagedBars staged = NewStaging();
  try {
    // Only a saving of reallocations. The hint is capped at MaxBars, since no more bars than that
    // can be kept.
    staged.Bars.reserve(std::min<size_t>(source.LinesHint(), MaxBars));
  } catch (...) {
    // The bars get their room as they come.
  }
  int r = ReadLines(source, staged, false, rules, BadLineBuffer, BadLineMax, LineCount,
                    ProgressControl, OwnerForm);
  source.Close();
  LastDropped = staged.Dropped;
  // A file in which no line gave a kept bar counts as a failure, so it cannot replace the present
  // history with an empty one.
  if (r == LoadOk && staged.Bars.empty()) r = LoadNoBars;
  if (r == LoadOk) {
    Editor edit(*this);
    TakeLoadedBars(staged, false);
    FilePath = FileName_;
    FileName = FileNamePart(FileName_);
  }
  Hide(ProgressControl);
  return outcome(r);
}

// Adds the bars of a further file behind the present history, without asking for the place. Unlike
// a load it has no test for an empty result: a file with nothing new succeeds, and its name is
// still added.
foundation::Outcome TTime_Set::AppendText(const std::string& FileName_, int DateLayout,
                                          int TimeLayout, int PrefixType, const ColumnMap& Map,
                                          std::string& BadLineBuffer, int BadLineMax,
                                          int32_t& LineCount, LoadProgress* ProgressControl,
                                          QObject* OwnerForm, bool ExcludeDoubles, bool Reverse,
                                          int DayChangeHour, bool Y2000, double MaxTime,
                                          bool TradeDayFilter) {
  const auto outcome = [&](int Code) {
    return LoadOutcome(Code, true, FileName_, BadLineBuffer, LineCount);
  };
  LineCount = 0;
  BreakRequested = 0;
  PriceTextLines source;
  if (const int r = source.Open(FileName_, Reverse); r != LoadOk) return outcome(r);
  Show(ProgressControl);
  const TextLineRules rules{DateLayout, TimeLayout,     PrefixType,     Map,    DayChangeHour,
                            Y2000,      ExcludeDoubles, TradeDayFilter, MaxTime};
  StagedBars staged = StagingAfterLast();
  // Order is counted afresh, so that the staged count tells only of breaks which the new lines
  // make.
  staged.OutOfOrderCount = 0;
  const int r = ReadLines(source, staged, true, rules, BadLineBuffer, BadLineMax, LineCount,
                          ProgressControl, OwnerForm);
  source.Close();
  LastDropped = staged.Dropped;
  if (r == LoadOk) {
    Editor edit(*this);
    TakeLoadedBars(staged, true);
    if (FilePath.empty()) {
      FilePath = FileName_;
      FileName = FileNamePart(FileName_);
    } else {
      // After "a.txt", appending "b.txt" gives the name "a.txt + b.txt". FilePath is then no
      // longer a path that can be opened.
      FilePath += " + " + FileName_;
      FileName += " + " + FileNamePart(FileName_);
    }
  }
  Hide(ProgressControl);
  return outcome(r);
}

// Kept is printed as the caller gives it. Each rule gets a line only if it dropped something: with
// 100 kept and 3 non-trading bars the text has two lines.
std::string DroppedBarsMessage(int32_t Kept, const TTime_Set::DroppedBars& Dropped) {
  if (!Dropped.Any()) return {};
  std::string text = "Загружено записей: " + std::to_string(Kept);
  if (Dropped.Repeats > 0)
    text += "\r\nПропущено повторов (\"Исключить выходные\"): " + std::to_string(Dropped.Repeats);
  if (Dropped.NonTrading > 0)
    text += "\r\nПропущено вне торговых дней (\"Filter\"): " + std::to_string(Dropped.NonTrading);
  if (Dropped.SameMoments > 0)
    text += "\r\nПропущено записей с тем же моментом: " + std::to_string(Dropped.SameMoments);
  return text;
}

// ---------------------------------------------------------------------------------------------
// Imported records

foundation::Outcome TTime_Set::LoadRecords(const std::vector<foundation::TSData>& Records,
                                           LoadProgress* ProgressLabel,
                                           const std::string& FileName_, QObject* OwnerForm) {
  const auto outcome = [&](int Code) { return LoadOutcome(Code, false, FileName_, "", 0); };
  Show(ProgressLabel);
  // The first record stands for all: if it has no time, the trading start can be edited in the
  // place dialog.
  const bool noTimes = Records.empty() || foundation::IsMissing(Records.front().Time);
  if (!ConfirmPlace(OwnerForm, noTimes, false)) {
    Hide(ProgressLabel);
    return outcome(LoadPlaceCancelled);
  }
  BreakRequested = 0;
  StagedBars staged = NewStaging();
  int r = LoadOk;
  for (size_t k = 0; k < Records.size() && r == LoadOk; ++k) {
    if (ProgressLabel && k % 100 == 0) {
      ProgressLabel->SetProgressText("Line-" + std::to_string(k));
      platform::ProcessMessages();
    }
    // Only a full table or a failure stops the import. Any other result, a refused record
    // included, goes on to the next one without a question.
    const int added = TakeRecord(staged, Records[k]);
    if (added == AddFull) r = LoadTableFull;
    if (added == AddFailed) r = LoadAddFailed;
  }
  if (r == LoadOk && staged.Bars.empty()) r = LoadNoBars;
  if (r == LoadOk) {
    Editor edit(*this);
    TakeLoadedBars(staged, false);
    FilePath = FileName_;
    FileName = FileNamePart(FileName_);
  }
  Hide(ProgressLabel);
  return outcome(r);
}

// ---------------------------------------------------------------------------------------------
// Writing the history as text

foundation::Outcome TTime_Set::SaveText(const std::string& FileName_, std::string_view Separator) const {
  // Tick is compared in units of a day: daily bars exceed 0.9 and get the date alone, while hourly
  // bars, at about 0.04, keep their time. The margin allows for a tick slightly under one day.
  const bool dateOnly = Tick > 0.9 * foundation::OneDay;
  std::string out;
  out.reserve(static_cast<size_t>(Count()) * 64);
  for (const TSingle_Time_Set& bar : bars_) {
    std::string date = astro::DateTimeTextAt(1, SeriesZone, bar.Time, *environment_.Dates);
    if (dateOnly) date = foundation::ExtractWord(1, date, " ");
    out += date;
    // Relies on the column numbers running without a gap from Open to OpenInt, with Volume and
    // what follows it after the four prices.
    for (int c = ColOpen; c <= ColOpenInt; ++c) {
      const double v = bar.Values[c];
      if (c >= ColVolume && foundation::IsMissing(v)) continue;
      out += Separator;
      out += ExactNumber(v);
    }
    out += "\r\n";
  }
  // The complete text is built in memory before the file is touched, so an exception while
  // formatting leaves an existing file as it was.
  return foundation::WriteFileReplacing(FileName_, out);
}

}  // namespace prices
