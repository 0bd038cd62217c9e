#pragma once
// TTime_Set: the price history of one security, up to 500,000 bars in time order, and the
// program-wide table of its 13 value columns (PriceColumnTable, VisibleColumns).
//
// The bars are kept by value in one contiguous array; a slot number 1..Count is a bar number
// everywhere in the program, and a bar's neighbours are slot numbers too. Besides the bars the
// series keeps per-column value ranges, the segments where the bar spacing breaks (nights,
// weekends, gaps) and answers the lookups by moment that the model makes once per grid point:
// each starts from a linear estimate of the slot and scans locally.
//
// Every change of the bars ends in AfterLoad (time range, value ranges, links and the bar
// statistics), so that lookups and the derived values always describe the bars as they are.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/object_set.h"
#include "foundation/outcome.h"
#include "foundation/program_files.h"
#include "prices/index_definition.h"
#include "prices/price_bar.h"

class QObject;
class QPainter;

namespace foundation {
class TCorvaDoubleList;
struct ScreenRect;
}

namespace prices {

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
inline std::array<PriceColumnEntry, NumValueColumns> PriceColumnTable = DefaultPriceColumnTable();
// The columns drawn as lines (members 0..12).
inline foundation::ObjectSet VisibleColumns;
// Back to the defaults, no column visible.
void ResetPriceColumnTable();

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

// Result codes of the loaders.
enum LoadResult : int {
  LoadOk = 0,
  LoadFileMissing = 1,
  LoadBadLine = 2,       // LoadText: Exit in the bad-line dialog; AppendText: a bad line
  LoadTableFull = 3,
  LoadAddFailed = 4,     // an exception while a bar was added
  LoadReadError = 5,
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

// The message shown when a typed bar is earlier than the last bar.
inline constexpr const char* EarlierBarMessage =
    "The record is earlier than the last record of the price history; it was not added.";

// ---------------------------------------------------------------------------------------------

class TTime_Set {
 public:
  explicit TTime_Set(double Tick);

  // ---- Bars ----
  int32_t Count() const { return static_cast<int32_t>(bars_.size()); }
  // Count x 4, what the model reports as the memory of the series.
  int32_t MemorySize() const { return Count() * 4; }
  bool HasBar(int32_t I) const { return I >= 1 && I <= Count(); }
  // Bar I, 1..Count (a caller error outside).
  TSingle_Time_Set& Bar(int32_t I) { return bars_[static_cast<size_t>(I - 1)]; }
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
  // Appends the bar of an imported record (AddResult). No order check: records arrive in time
  // order. Callers finish a run of records with AfterLoad.
  int AddRecord(const foundation::TSData& Record);
  // Appends the bar of a typed line (AddResult). A bar earlier than the last one is not added:
  // AddEarlier, with EarlierBarMessage shown. An equal moment is kept.
  int AddTextBar(std::string_view Line, int DateLayout, int TimeLayout);
  // Loads a list of imported records after the place dialog (LoadResult).
  int LoadRecords(const std::vector<foundation::TSData>& Records, LoadProgress* ProgressLabel,
                  const std::string& FileName, QObject* OwnerForm);
  // Sorts the bars by moment (stable; bars without a moment keep their slots and split the
  // series into runs sorted on their own), then AfterLoad.
  void SortByTime();
  // ComputeTimeRange, ComputeRanges and ComputeBarStatistics: the one routine every change of
  // the bars ends in.
  void AfterLoad();
  // Keeps bars First..Last (clamped to 1..Count), then AfterLoad.
  void KeepRange(int32_t First, int32_t Last);
  // Keeps the bars between the pairs that bracket TFrom and TTo; returns their distance in
  // slots (0 with one bar) and changes nothing when it is below 2.
  int32_t TrimToInterval(double TFrom, double TTo);
  // Aligns an interval to a grid of Step (on the first bar when loaded); true when it spans
  // 2..MaxSteps steps.
  bool SnapInterval(double& TFrom, double& TTo, double Step, int32_t MaxSteps) const;

  // ---- Columns and ranges ----
  // Frees index column Col (> 6) and closes one gap among the index columns 7..12.
  void ClearColumn(int Col);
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
  int LoadText(const std::string& FileName, int DateLayout, int TimeLayout, int PrefixType,
               const ColumnMap& Map, std::string& BadLineBuffer, int BadLineMax,
               int32_t& LineCount, LoadProgress* ProgressControl, QObject* OwnerForm,
               bool ExcludeDoubles, bool Reverse, int DayChangeHour, bool IgnoreCancel,
               bool Y2000, bool TradeDayFilter);
  int AppendText(const std::string& FileName, int DateLayout, int TimeLayout, int PrefixType,
                 const ColumnMap& Map, std::string& BadLineBuffer, int BadLineMax,
                 int32_t& LineCount, LoadProgress* ProgressControl, QObject* OwnerForm,
                 bool ExcludeDoubles, bool Reverse, int DayChangeHour, bool Y2000,
                 double MaxTime, bool TradeDayFilter);
  int AddTextLine(std::string_view Line, int DateLayout, bool TradeDayFilter, bool Y2000,
                  int DayChangeHour, bool ExcludeDoubles, const ColumnMap& Map, int PrefixType,
                  int TimeLayout);
  int AddTextLineAppend(std::string_view Line, int DateLayout, bool TradeDayFilter,
                        double MaxTime, bool Y2000, int DayChangeHour, bool ExcludeDoubles,
                        const ColumnMap& Map, int PrefixType, int TimeLayout);
  // Writes the history as a price text file: per bar the date and time (only the date when
  // Tick is above 0.9 day) in the series' zone, then Separator before each of Open, High, Low
  // and Close and, when present, Volume and Open Int, each with the digits that read back the
  // same value. The outcome of foundation::WriteFileReplacing.
  foundation::Outcome SaveText(const std::string& FileName, std::string_view Separator) const;

  // ---- State ----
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
  // Appends a built bar unless the series is full; clears CloseOnly for a bar with a body.
  int Append(const TSingle_Time_Set& Bar, bool TrackCloseOnly);
  // SortByTime without the recomputation (the loaders recompute once at their end).
  void SortBars();
  // The first slot estimated for t (may lie outside 1..Count).
  int32_t Estimate(double t) const;
  // Step 5 and 6 of the lookups: whether the pair (A, B) around t may answer.
  bool PairAnswers(double t, int32_t A, int32_t B) const;
  // The line loop shared by LoadText and AppendText.
  struct LineSource;
  int ReadLines(LineSource& Source, bool Appending, int DateLayout, int TimeLayout,
                int PrefixType, const ColumnMap& Map, std::string& BadLineBuffer,
                int BadLineMax, int32_t& LineCount, LoadProgress* ProgressControl,
                QObject* OwnerForm, bool ExcludeDoubles, int DayChangeHour, bool Y2000,
                double MaxTime, bool TradeDayFilter);
  // The end of a successful load or append.
  void FinishLoad();
  // Lets the place dialog confirm TradingStart, PriceTimeZone and the event chart's place.
  bool ConfirmPlace(QObject* OwnerForm, bool TradingStartEnabled, bool IgnoreCancel);
  // Drops a bar the trade-day filter excludes.
  bool OutsideTrading(const TSingle_Time_Set& Bar) const;

  std::vector<TSingle_Time_Set> bars_;
  std::vector<int32_t> segment_;          // per bar
  std::vector<int32_t> index_in_segment_; // per bar
};

// The whole-series range of the Close column.
void PriceScaleRange(const TTime_Set& Series, double& Lo, double& Hi);

}  // namespace prices
