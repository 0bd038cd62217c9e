#pragma once
// TTime_Set: the price history of one security, up to 500,000 bars in time order, and the table
// of its 13 value columns (PriceColumnTable, VisibleColumns).
//
// The bars are kept by value in one contiguous array; a slot number 1..Count is a bar number
// everywhere in the program, and a bar's neighbours are slot numbers too. Besides the bars the
// series keeps per-column value ranges, the segments where the bar spacing breaks (nights,
// weekends, gaps) and answers the lookups by moment that the model makes once per grid point:
// each starts from a linear estimate of the slot and scans locally.
//
// Every change of the bars goes through a TTime_Set::Editor, whose end runs AfterLoad (time
// range, value ranges, links and the bar statistics), so that lookups and the derived values
// always describe the bars as they are.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/object_set.h"
#include "foundation/outcome.h"
#include "foundation/program_files.h"
#include "prices/index_definition.h"
#include "prices/price_bar.h"
#include "prices/price_settings.h"

class QObject;
class QPainter;

namespace foundation {
class TCorvaDoubleList;
struct ScreenRect;
}

namespace prices {

class PriceTextLines;
class TTempArray;
struct TActive_Rect;

inline constexpr int32_t MaxBars = 500000;

// ---------------------------------------------------------------------------------------------
// The column table

struct PriceColumnEntry {
  std::string ColumnName;  // at most 50 characters; empty marks a free index column
  IndexDefinition ColumnDefinition;
  // 0 own range, 1..99 a range shared by the columns of the group (1 the price scale), 100 the
  // fixed range 0..100.
  uint8_t ColumnScaleGroup = 0;
  int32_t ColumnColor = 0;        // blue-green-red
  int32_t ColumnSelectColor = 0;  // blue-green-red
  uint8_t ColumnWidth = 1;
};

inline constexpr int ColumnNameMax = 50;
inline constexpr uint8_t PriceScaleGroup = 1;
inline constexpr uint8_t FixedScaleGroup = 100;

// The columns as the program starts with them.
std::array<PriceColumnEntry, NumValueColumns> DefaultPriceColumnTable();

// ---------------------------------------------------------------------------------------------
// Text loading, shared with price_import.h

// What a loader shows its progress in (the open dialog's progress panel); may be absent.
class LoadProgress {
 public:
  virtual ~LoadProgress() = default;
  virtual void ShowProgress() = 0;
  virtual void SetProgressText(const std::string& Text) = 0;
  virtual void HideProgress() = 0;
};

// Result codes of the loaders: the code of the outcome a load returns.
enum LoadResult : int {
  LoadOk = 0,
  LoadFileMissing = 1,
  LoadBadLine = 2,       // LoadText: Exit in the bad-line dialog; AppendText: a bad line
  LoadTableFull = 3,
  LoadAddFailed = 4,     // an exception while a bar was added
  LoadReadError = 5,
  LoadNoBars = 6,        // a load that kept no bar
  LoadBreak = 12,
  LoadPlaceCancelled = 13,
};

// Results of adding one bar.
enum AddResult : int {
  AddOk = 0,
  AddRefused = 1,   // the record or line does not make a bar
  AddFull = 2,      // 500,000 bars
  AddFailed = 3,    // an exception while building the bar
  AddEarlier = 4,   // a typed bar earlier than the last bar: not added
};

// The message of a typed bar earlier than the last bar.
inline constexpr const char* EarlierBarMessage =
    "The record is earlier than the last record of the price history; it was not added.";

// ---------------------------------------------------------------------------------------------

class TTime_Set {
 public:
  // A series with the bar step Tick that works with Environment (every record in it given).
  TTime_Set(double Tick, const PriceEnvironment& Environment);

  const PriceEnvironment& Environment() const { return environment_; }
  const PriceSettings& Settings() const { return *environment_.Settings; }
  // What building a bar of this series reads and changes.
  BarSource BarSourceOf() { return {*environment_.Settings, *environment_.Zones, VisibleColumns}; }

  // ---- The column table ----
  std::array<PriceColumnEntry, NumValueColumns> PriceColumnTable = DefaultPriceColumnTable();
  // The columns drawn as lines (members 0..12).
  foundation::ObjectSet VisibleColumns;
  // Back to the defaults, no column visible.
  void ResetPriceColumnTable();

  class Editor;

  // ---- Bars ----
  int32_t Count() const { return static_cast<int32_t>(bars_.size()); }
  // Count x 4, what the model reports as the memory of the series.
  int32_t MemorySize() const { return Count() * 4; }
  bool HasBar(int32_t I) const { return I >= 1 && I <= Count(); }
  // Bar I, 1..Count (a caller error outside). Bars change only through an Editor.
  const TSingle_Time_Set& Bar(int32_t I) const { return bars_[static_cast<size_t>(I - 1)]; }
  // The linked neighbours of bar I; 0 when none (or when the link does not name a bar).
  int32_t PrevSlot(int32_t I) const;
  int32_t NextSlot(int32_t I) const;
  // Segment number of bar I (0 for the first segment), from the last ComputeTimeRange.
  int32_t Segment(int32_t I) const;

  // Frees every bar: Loaded 0, paths empty, no bars, empty ranges.
  void Clear();
  // Removes bar I; the bars after it move down one slot.
  void Delete(int32_t I);
  // Appends the bar of a typed line (its year read with the Y2000 option). The code is an
  // AddResult, with the message to show: "Format Error !" for a line that does not read,
  // "Range Error !" for a full series, EarlierBarMessage for a bar earlier than the last one
  // (not added; an equal moment is kept).
  foundation::Outcome AddTextBar(std::string_view Line, int DateLayout, int TimeLayout,
                                 bool Y2000);
  // Loads a list of imported records after the place dialog; the code is a LoadResult. Only a
  // load that keeps some bar replaces the series; any other leaves it as it was.
  foundation::Outcome LoadRecords(const std::vector<foundation::TSData>& Records,
                                  LoadProgress* ProgressLabel, const std::string& FileName,
                                  QObject* OwnerForm);
  // Sorts the bars by moment (stable; bars without a moment keep their slots and split the
  // series into runs sorted on their own), then AfterLoad.
  void SortByTime();
  // ComputeTimeRange, ComputeRanges and ComputeBarStatistics: the one routine every change of
  // the bars ends in.
  void AfterLoad();
  // Keeps bars First..Last (clamped to 1..Count), then AfterLoad.
  void KeepRange(int32_t First, int32_t Last);
  // Keeps the bars from the last one at or before TFrom (the first bar when none) to the last
  // one at or before TTo (the last bar when TTo lies beyond the series); a moment within a
  // millionth of a day of a bar is on it. Returns their distance in slots (0 with one bar) and
  // changes nothing when it is below 2.
  int32_t TrimToInterval(double TFrom, double TTo);
  // Aligns an interval to a grid of Step (on the first bar when loaded); true when it spans
  // 2..MaxSteps steps.
  bool SnapInterval(double& TFrom, double& TTo, double Step, int32_t MaxSteps) const;

  // ---- Columns and ranges ----
  // Frees index column Col (> 6) and closes one gap among the index columns 7..12.
  void ClearColumn(int Col);
  // Frees all six index columns 7..12.
  void FreeIndexColumns();
  // Column Col of bar i := Values[i - 1] for every bar (missing beyond Values); then what
  // depends on it is recomputed: everything (AfterLoad) for the price columns 0..5, the ranges
  // for the index columns 6..12.
  void StoreColumn(int Col, std::span<const double> Values);
  // TimeMin, TimeMax, AverageStep, the segments and MaxBarsInSegment.
  void ComputeTimeRange();
  // Min and Max per column after scale grouping, and the bar links.
  void ComputeRanges();
  // WinMin and WinMax over the bars with TFrom <= t <= TTo.
  void ComputeWindowRanges(double TFrom, double TTo);
  void SaveRanges();
  void RestoreRanges();
  // How many bars directly before bar I share its segment; -1 outside 1..Count.
  int32_t BarIndexInSegment(int32_t I) const;

  // ---- Lookups by moment ----
  // Mode 1: the last bar at or before t; mode 0: the nearer bar of the pair around t. 1 before
  // the series, Count after it.
  int32_t IndexAtOrBefore(int Mode, double t) const;
  // The nearer bar of the pair around t, or -1 outside the series, across a hole (Close -1), a
  // segment break or a gap above 1.5 average steps (unless t is practically on a bar). Mode 1
  // clamps an estimate outside the series.
  int32_t NearestIndex(int Mode, double t) const;
  // Column Col interpolated at t, 1e10 where NearestIndex would refuse.
  double ValueAt(int Col, double t) const;
  // Column Col of bar IndexAtOrBefore(Mode, t); 1e10 on an empty series.
  double ValueAtTime(int Col, int Mode, double t) const;
  // Column Col of bar IndexAtOrBefore(Mode, t) + N (Col -1 its moment, -2 its slot number);
  // 1e10 outside 1..Count.
  double ValueAtOffset(int Col, int Mode, double t, int32_t N) const;
  // The bar that belongs to grid point t of spacing Step, or -1.
  int32_t IndexForGridTime(double t, double Step) const;
  // The same over a list of moments indexed from 0.
  int32_t ListIndexForGridTime(const foundation::TCorvaDoubleList& Moments, double t,
                               double Step) const;

  // ---- Statistics of the series ----
  bool IsIntraday() const;
  // The trading calendar marks moment T (universal) non-trading, on its local date and hour in
  // the series' zone; intraday data are judged by the hour, others by the whole day.
  bool IsNonTradingMoment(double T) const;
  // -1 fewer than 10 bars, 0 daily, 1 intraday sessions, 2 sessions longer than a day.
  int SessionKind(double Tick) const;
  // Some pair of consecutive nonzero closes moves by at least P percent of their mean.
  bool HasJumpsAbove(uint8_t P) const;
  // The share in percent of rises and falls of column Col over Lag bars at random bars of
  // First..Last, drawn from Generator.
  void RandomChangeOdds(int32_t First, int32_t Last, int Col, int32_t Lag, double& RisePercent,
                        double& FallPercent, std::mt19937& Generator) const;
  // Fills the 32 derived values of every bar (bar_quantities.h).
  void ComputeBarStatistics();
  // The same ChunkBars bars at a time (at least one; the one above takes 65,536): the slots do
  // not depend on it, only the work memory held while they are computed does.
  void ComputeBarStatistics(int32_t ChunkBars);

  // ---- Index columns (index_computation.h, index_definition.h) ----
  int32_t CalcIndex(const IndexDefinition& Definition, TTempArray* Out);
  void SetColumnIndex(int Col, const IndexDefinition& Definition);
  void ResetIndexColumns();
  void DeriveColumn(int Col, int32_t Lag);
  double SlopeValue(int32_t A, int32_t B, int32_t SubKind, double Exponent, int32_t J, double VB,
                    double VA) const;
  bool AnyOscillatorShown() const;

  // ---- Drawing (series_drawing.h) ----
  void DrawPrice(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t LineColor,
                 double TFrom, double TTo) const;
  void DrawPriceInWindow(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t LineColor,
                         double TFrom, double TTo) const;
  void DrawColumn(QPainter& Canvas, const foundation::ScreenRect& Rect, int Col, int32_t Color,
                  int Type, double TFrom, double TTo) const;
  void DrawColumnInWindow(QPainter& Canvas, const foundation::ScreenRect& Rect, int Col,
                          int32_t Color, int Type, double TFrom, double TTo) const;
  void DrawColumns(QPainter& Canvas, const foundation::ScreenRect& Rect,
                   const foundation::ObjectSet& Columns,
                   const std::array<int32_t, NumValueColumns>& Colors, int Type, double TFrom,
                   double TTo) const;
  void DrawColumnsInWindow(QPainter& Canvas, const foundation::ScreenRect& Rect,
                           const foundation::ObjectSet& Columns,
                           const std::array<int32_t, NumValueColumns>& Colors, int Type,
                           double TFrom, double TTo) const;
  void DrawScale(QPainter& Canvas, const foundation::ScreenRect& Rect,
                 const foundation::ObjectSet& Columns) const;
  void DrawScaleInWindow(QPainter& Canvas, const foundation::ScreenRect& Rect,
                         const foundation::ObjectSet& Columns) const;
  void DrawLegend(QPainter& Canvas, const foundation::ScreenRect& Rect,
                  std::vector<TActive_Rect>* ActiveRects,
                  const foundation::ObjectSet& Columns) const;
  std::string ColumnLabelFormat(int Col) const;

  // ---- Text files (price_import.h) ----
  // The code of the outcome is a LoadResult, with the message the user is to see (empty for
  // Exit in the bad-line dialog, Break and a cancelled place dialog). The bars are read apart
  // from the series: it changes only when the load or append succeeds, and then frees its index
  // columns 7..12. A load that keeps no bar fails (LoadNoBars).
  foundation::Outcome LoadText(const std::string& FileName, int DateLayout, int TimeLayout,
                               int PrefixType, const ColumnMap& Map, std::string& BadLineBuffer,
                               int BadLineMax, int32_t& LineCount, LoadProgress* ProgressControl,
                               QObject* OwnerForm, bool ExcludeDoubles, bool Reverse,
                               int DayChangeHour, bool IgnoreCancel, bool Y2000,
                               bool TradeDayFilter);
  foundation::Outcome AppendText(const std::string& FileName, int DateLayout, int TimeLayout,
                                 int PrefixType, const ColumnMap& Map,
                                 std::string& BadLineBuffer, int BadLineMax, int32_t& LineCount,
                                 LoadProgress* ProgressControl, QObject* OwnerForm,
                                 bool ExcludeDoubles, bool Reverse, int DayChangeHour,
                                 bool Y2000, double MaxTime, bool TradeDayFilter);
  // Writes the history as a price text file: per bar the date and time (only the date when
  // Tick is above 0.9 day) in the series' zone, then Separator before each of Open, High, Low
  // and Close and, when present, Volume and Open Int, each with the digits that read back the
  // same value. The outcome of foundation::WriteFileReplacing.
  foundation::Outcome SaveText(const std::string& FileName, std::string_view Separator) const;

  // ---- State ----
  // The bars the last text load or append left out by each rule: a repeat of the bar before
  // (the exclusion switch), the trading-day filter, a moment the bar before already has.
  struct DroppedBars {
    int32_t Repeats = 0, NonTrading = 0, SameMoments = 0;
    bool Any() const { return Repeats + NonTrading + SameMoments > 0; }
    bool operator==(const DroppedBars&) const = default;
  };
  DroppedBars LastDropped;
  uint8_t CloseOnly = 1;  // every bar so far has Open = High = Low = Close
  uint8_t ChartStyle = 2;  // 0 close line, 1 bars, 2 candles
  std::array<double, NumValueColumns> Min{}, Max{}, WinMin{}, WinMax{};
  std::array<std::array<double, NumValueColumns>, 4> SavedRanges{};
  double TimeMin = foundation::MissingValue;
  double TimeMax = foundation::MissingValue;
  uint8_t Loaded = 0;
  std::string FilePath, FileName;
  uint8_t BreakRequested = 0;  // set by the open dialog's Break button
  double AverageStep = 0;
  double Tick = 0;        // the bar step of the model grid, in T
  double SeriesZone = 0;  // hours east of the event chart's place
  int32_t OutOfOrderCount = 0;
  int32_t MaxBarsInSegment = 0;

 private:
  // A bar read from a file line or a record until it joins the series: its moment and the
  // seven columns the readers fill (a quarter of a bar, so that a history read apart costs
  // little beside the one it may replace).
  struct StagedBar {
    double Time;
    std::array<double, 7> Values;
  };
  // Bars read apart from the series, by a load, an append or an editor.
  struct StagedBars {
    std::vector<StagedBar> Bars;
    std::optional<StagedBar> Before;  // the series' last bar, when the bars go after it
    int32_t Room = MaxBars;           // how many more bars fit
    uint8_t CloseOnly = 1;
    int32_t OutOfOrderCount = 0;
    DroppedBars Dropped;
    foundation::ObjectSet VisibleColumns;  // the series' visible columns once the bars are in
    const StagedBar* Last() const {
      return !Bars.empty() ? &Bars.back() : Before ? &*Before : nullptr;
    }
  };
  // What decides over each line of a text file.
  struct TextLineRules {
    int DateLayout = 0, TimeLayout = 0, PrefixType = 0;
    ColumnMap Map{};
    int DayChangeHour = 0;
    bool Y2000 = false, ExcludeDoubles = false, TradeDayFilter = false;
    double MaxTime = 1e11;  // appending: later bars are dropped
  };
  // The staged form of a built bar.
  static StagedBar StagedOf(const TSingle_Time_Set& Bar);
  // Keeps a built bar at the end of Staged unless it is full (AddResult); clears CloseOnly for
  // a bar with a body when TrackCloseOnly.
  static int Keep(StagedBars& Staged, const StagedBar& Bar, bool TrackCloseOnly);
  // Nothing staged yet; the visible columns as the series has them.
  StagedBars NewStaging() const;
  // What building a staged bar reads, and the staged visible columns it changes.
  BarSource BarSourceFor(StagedBars& Staged) const {
    return {*environment_.Settings, *environment_.Zones, Staged.VisibleColumns};
  }
  // The bar of one imported record kept in Staged (AddResult).
  int TakeRecord(StagedBars& Staged, const foundation::TSData& Record) const;
  // The bar of one line of a text file kept in Staged unless the rules drop it (AddResult).
  int TakeLine(StagedBars& Staged, bool Appending, std::string_view Line,
               const TextLineRules& Rules, PriceLineBuffers& Buffers) const;
  // The rules over a bar built from a line: kept in Staged or dropped (AddResult).
  int ApplyLineRules(StagedBars& Staged, bool Appending, const StagedBar& Bar,
                     const TextLineRules& Rules) const;
  // A staging for bars after the series' last one, with its CloseOnly and OutOfOrderCount.
  StagedBars StagingAfterLast() const;
  // The staged bars after the series' last bar, with the staging's CloseOnly and
  // OutOfOrderCount.
  void AppendStaged(StagedBars& Staged);
  // Puts loaded bars in place of the series' bars (or after them when appending), frees the
  // index columns and sorts when some bar came out of order; the caller's editor recomputes.
  void TakeLoadedBars(StagedBars& Staged, bool Appending);
  // Prev and Next of every bar: its neighbours' slots.
  void LinkBars();
  // SortByTime without the recomputation (the loaders recompute once at their end).
  void SortBars();
  // The first slot estimated for t (may lie outside 1..Count).
  int32_t Estimate(double t) const;
  // Step 5 and 6 of the lookups: whether the pair (A, B) around t may answer.
  bool PairAnswers(double t, int32_t A, int32_t B) const;
  // The line loop shared by LoadText and AppendText: the lines of Source into Staged.
  int ReadLines(PriceTextLines& Source, StagedBars& Staged, bool Appending,
                const TextLineRules& Rules, std::string& BadLineBuffer, int BadLineMax,
                int32_t& LineCount, LoadProgress* ProgressControl, QObject* OwnerForm);
  // Lets the place dialog confirm TradingStart, PriceTimeZone and the event chart's place.
  bool ConfirmPlace(QObject* OwnerForm, bool TradingStartEnabled, bool IgnoreCancel);
  // Drops a bar (at universal moment T) the trade-day filter excludes.
  bool OutsideTrading(double T) const;
  // The trading calendar at universal moment T, by the hour or by the whole day.
  bool NonTradingAt(double T, bool ByHours) const;

  PriceEnvironment environment_;
  std::vector<TSingle_Time_Set> bars_;
  std::vector<int32_t> segment_;          // per bar
  std::vector<int32_t> index_in_segment_; // per bar
};

// The one way to change the bars of a series. An editor works on the series it is opened on;
// when it ends, the series recomputes everything it derives from its bars (AfterLoad: time
// range, segments, value ranges, links and bar statistics), so no change can leave them behind.
//
//   {
//     TTime_Set::Editor edit(Series);
//     edit.Bar(3).Values[ColClose] = 10.5;
//     edit.AddRecord(Record);
//   }  // recomputed here
class TTime_Set::Editor {
 public:
  explicit Editor(TTime_Set& Series) : s_(Series) {}
  ~Editor() { s_.AfterLoad(); }
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  int32_t Count() const { return s_.Count(); }
  // Bar I, 1..Count (a caller error outside).
  TSingle_Time_Set& Bar(int32_t I) { return s_.bars_[static_cast<size_t>(I - 1)]; }
  // Appends the bar of an imported record (AddResult). No order check: records arrive in time
  // order.
  int AddRecord(const foundation::TSData& Record);
  // One line of a price file into the next slot (AddResult): a line that does not read is
  // AddRefused; a bar outside trading (TradeDayFilter) or at the moment of the bar before, or
  // with the prices of the bar before (ExcludeDoubles), is dropped with AddOk; an earlier bar is
  // kept and counted in OutOfOrderCount.
  int AddTextLine(std::string_view Line, int DateLayout, bool TradeDayFilter, bool Y2000,
                  int DayChangeHour, bool ExcludeDoubles, const ColumnMap& Map, int PrefixType,
                  int TimeLayout);
  // The same for an append: bars before the series' last moment, and bars (but the first)
  // after MaxTime, are dropped; ExcludeDoubles also drops a bar at the moment of the one before;
  // CloseOnly stays.
  int AddTextLineAppend(std::string_view Line, int DateLayout, bool TradeDayFilter,
                        double MaxTime, bool Y2000, int DayChangeHour, bool ExcludeDoubles,
                        const ColumnMap& Map, int PrefixType, int TimeLayout);
  // Removes bar I; the bars after it move down one slot.
  void Delete(int32_t I);

 private:
  TTime_Set& s_;
};

// The whole-series range of the Close column.
void PriceScaleRange(const TTime_Set& Series, double& Lo, double& Hi);

}  // namespace prices
