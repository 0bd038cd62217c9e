#pragma once
// TFindDynamic: the model object. It lays a uniform time grid of N bars over the price history
// (and a stretch of the future), keeps one bar record per grid point with the positions of the
// chart objects at that moment, the 52 event series of a logical model (L1..L51 and the formula)
// and the marked intervals of the grid, and draws the model's curves beside the price.
//
// The program block owns the one model object for the whole run; it is given the price history
// and the chart table it works on, and every window that works on the grid reaches the grid,
// the prices and the series through it.
//
// Bars are numbered 0..N+2: 1..N are the grid proper, bar 0 lies one step before the start,
// bars N+1 and N+2 one and two steps after the end, so that an evaluation at bar j can read the
// records j-1..j+2. The bar records are one contiguous array, rebuilt whole by AllocateBars and
// swapped in only when complete.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "astro/chart_computation.h"
#include "astro/time_axis.h"
#include "astro/value_array.h"
#include "events/event_scan.h"
#include "events/logical_model.h"
#include "events/model_formula.h"
#include "events/position_record.h"
#include "foundation/chart_record.h"
#include "foundation/model_views.h"
#include "foundation/object_set.h"
#include "foundation/outcome.h"
#include "events/event_subrecords.h"
#include "models/black_box_weights.h"
#include "models/event_series.h"
#include "models/marked_moment.h"
#include "models/model_drawing.h"
#include "models/trader_settings.h"
#include "prices/price_events.h"
#include "prices/index_definition.h"
#include "prices/price_series.h"
#include "prices/work_column.h"

#include <QStringList>

namespace events {
class TSingleEventsList;
}

namespace models {

inline constexpr int32_t MaxGridBars = 500000;
// The owner's bar count before the first grid is laid.
inline constexpr int32_t DefaultDynBarCount = 300;
inline constexpr int32_t MaxHitBlocksPerBar = 7;
inline constexpr int32_t MaxMarkedIntervals = 15000;
// The marker bar 0 holds in DynamicValue while no dynamic is computed.
inline constexpr double NoDynamicMarker = -1.0;

// Codes of the outcomes of AllocateBars.
enum GridFailure : int {
  GridOutOfMemory = 1,   // "Out of memory !"
  GridBadSize = 2,       // a bar count outside 1..500,000 or a hit-block count outside 0..7
};
inline constexpr const char* OutOfMemoryMessage = "Out of memory !";

// The 24-byte hit block of a bar (two object slots, an aspect and a direction that the
// magnifying window looks up in the black-box weights). Nothing fills them yet, so the grid
// takes their memory (all zero) only when they are first reached.
struct HitBlock {
  std::array<uint8_t, 24> Bytes{};
};
static_assert(sizeof(HitBlock) == 24);

#pragma pack(push, 1)
struct BarAstroRecord {
  events::PositionRecord Position;                // the positions of the bar's moment
  double BarPrice = foundation::MissingValue;     // the close interpolated at the bar moment
  double DynamicValue = 0;                        // the dynamic of the hypothesis tests
};
#pragma pack(pop)
static_assert(sizeof(BarAstroRecord) == 1217);

// A marked interval of grid bars, First <= Last.
struct MarkedInterval {
  int32_t First = 0;
  int32_t Last = 0;
};

// What ComputePositions reads besides the model: the chart computation's settings and the
// trading calendar that decides NonTrading.
struct PositionSettings {
  astro::ChartSettings Chart;
  const astro::TradingTimeSettings& Trading;
};

// What the time texts read: the program's zone history and date options.
struct ModelTextSettings {
  const astro::T_TZ& Zones;
  const foundation::DateOptions& Dates;
};

// What the model's chart drawing reads besides the model.
struct ModelDrawSettings {
  ModelViewOptions View;
  const events::EventOptions& Events;
  const astro::T_TZ& Zones;
  astro::TimeAxisSettings Axis;  // the date options and the trading calendar
  ModelTextSettings Texts() const { return {Zones, Axis.Dates}; }
};

// The change from A to B: Mode 0 in percent, 1 the difference; 0 when A is 0 or for another
// mode. (In the header: the event tests call it for every occurrence at every offset.)
inline double PriceChange(double A, double B, int32_t Mode) {
  if (A == 0) return 0;
  switch (Mode) {
    case 0: return (B / A - 1) * 100;
    case 1: return B - A;
    default: return 0;
  }
}

// Codes of the outcomes of the event calculations.
enum EventsFailure : int {
  EventsFormulaFailed = 1,  // the formula cannot be evaluated (the evaluator's message)
  EventsKindRefused = 2,    // an event of a kind that is not evaluated (the scan's message)
  EventsStopped = 3,        // Break was pressed or the grid changed meanwhile (no message)
};

// The results of TradeBySignals; ratios in percent.
struct TradeResult {
  double TotalGain = 0;
  int32_t LossCount = 0;
  int32_t WinCount = 0;
  double MeanTradeDays = 0;
  int32_t TradeCount = 0;
  double ShareGain = 0;
  double AnnualGain = 0;
  double BuyAndHold = 0;
};

class TFindDynamic : public foundation::ModelGridView {
 public:
  // A grid of DefaultDynBarCount bars without hit blocks over the moment 0, and 52 series that
  // hold no values yet. PriceSet and Charts belong to the owner and outlive the model; entry 4
  // of Charts is the model's work chart, overwritten by ComputePositions.
  TFindDynamic(prices::TTime_Set& PriceSet, foundation::ChartTableArray& Charts);
  TFindDynamic(const TFindDynamic&) = delete;
  TFindDynamic& operator=(const TFindDynamic&) = delete;

  // The price history (PriceSet of the model).
  prices::TTime_Set& Prices() { return price_set_; }
  const prices::TTime_Set& Prices() const { return price_set_; }
  foundation::ChartTableArray& Charts() { return charts_; }
  const foundation::ChartTableArray& Charts() const { return charts_; }

  // ---- The grid ----
  // N: the number of grid bars, shared by every bar loop of the program.
  int32_t DynBarCount() const { return dyn_bar_count_; }
  int32_t HitBlocksPerBar() const { return hit_blocks_per_bar_; }
  double StartTime = 0;  // first grid moment (T)
  double EndTime = 0;    // last grid moment (T)
  // The place of the positions, packed D.MMSS.
  double WorkLatitude = 0;
  double WorkLongitude = 0;
  // 1 for every object slot computed for the model.
  std::array<int16_t, foundation::NumObjectSlots> ModelObjectFlags{};
  bool PositionsValid = false;  // the bar records hold positions for the current grid
  bool EventsValid = false;     // the event series hold the current model
  int32_t PriceFillFirst = 0;   // the bars whose BarPrice the owner's Calculate fills
  int32_t PriceFillLast = 0;
  int32_t MemoryInUse = 0;      // bytes, as last computed by MemoryUsed

  // Rebuilds the bar records for N bars with BlocksPerBar hit blocks each: new records with
  // cleared positions, HourRuler 100, HourStart 1e10, NonTrading 0, no price and no dynamic,
  // built apart and put in place only when complete. Empties the marked intervals. On failure
  // (OutOfMemoryMessage when the memory runs out) the previous grid stays as it was. Either
  // way MemoryInUse is recomputed and PositionsValid cleared.
  foundation::Outcome AllocateBars(int32_t N, int32_t BlocksPerBar);
  // Bytes in use: the price history's memory size and (N + 3) bar records with their hit
  // blocks.
  int32_t MemoryUsed() const;

  // Bar record I, 0..N+2 (a caller error outside).
  BarAstroRecord& Bar(int32_t I) { return bars_[static_cast<size_t>(I)]; }
  const BarAstroRecord& Bar(int32_t I) const { return bars_[static_cast<size_t>(I)]; }
  // The hit blocks of bar I (those of every bar are made, zero, at the first call after
  // AllocateBars).
  std::span<HitBlock> HitBlocks(int32_t I);

  // The time zone of the price history, decimal hours east.
  double TimeZone() const { return price_set_.SeriesZone; }
  // The moment of bar I (BarTime of the grid view: StartTime + (I - 1)(EndTime -
  // StartTime)/(N - 1); StartTime for every bar when N = 1).
  using foundation::ModelGridView::BarTime;
  // The grid bar of moment T, taking the grid as N cells of equal width: -1 outside
  // [StartTime, EndTime] and for EndTime itself (TimeToBar of the grid view).
  using foundation::ModelGridView::TimeToBar;
  // The same cell without the range tests, held within 1..N.
  int32_t TimeToBarClamped(double T) const;
  // The nearest bar: -1 outside [StartTime, EndTime], else 1 + Round((T - StartTime)(N - 1) /
  // (EndTime - StartTime)) (1 when that cannot be computed).
  int32_t TimeToNearestBar(double T) const;
  // The spacing of the bars in days (EndTime - StartTime)/(N - 1), the step the event scan
  // gets; 0 for a grid of one bar.
  double StepDays() const;

  // The object slots computed for the model: the Sun to Pluto and the extra bodies (without
  // UseAsteroids none of these five), the north node, the White and Black Moon, the eclipse
  // points with UseEclipsePoints, the lunation and the planetary picture, and for intraday
  // prices the house cusps and the points 38 and 39.
  void SelectObjects(bool UseAsteroids, bool UseEclipsePoints);
  // The slots whose flag is 1.
  foundation::ObjectSet ObjectSet() const;

  // The positions of every bar 0..N+2 from the work chart (entry 4 of the chart table) at the
  // work place and zone, with the progress window and its Break. The bars are computed in
  // blocks on the worker threads (UseWorkerThreads) or on the calling thread, with the same
  // result; progress, message processing and Break stay on the calling thread, between blocks.
  // True when every bar was computed (PositionsValid); false after Break, or when the grid was
  // reallocated while messages ran (the bars not reached keep their contents).
  bool ComputePositions(bool UsePlanetaryHours, const PositionSettings& Settings);
  // The positions of one moment as ComputePositions stores them: Chart (a prepared work chart)
  // computed at T into Position. A pure function of its arguments.
  static void PositionsAt(foundation::ChartRecord& Chart, double T, bool UsePlanetaryHours,
                          const PositionSettings& Settings, events::PositionRecord& Position);
  // Tests and benchmarks set this to false to compare with the serial computation.
  bool UseWorkerThreads = true;

  // ---- Event series and dynamics ----
  // Series 0..50 hold the events L1..L51, series 51 the formula. A series takes its memory when
  // it is first reached for writing or drawing: the changeable one holds at least the grid's N
  // bars (0 where nothing was computed), the constant one reads 0 at a bar it does not hold.
  EventSeries& Series(int I) {
    EventSeries& s = series_[static_cast<size_t>(I)];
    s.Cover(dyn_bar_count_);
    return s;
  }
  const EventSeries& Series(int I) const { return series_[static_cast<size_t>(I)]; }
  // Bars 1..N get Value, bar 0 the marker NoDynamicMarker.
  void SetDynamicValues(double Value);

  // Series 0..n-1 of the model's events (n the highest used slot + 1; an empty slot's series
  // stays 0) and, with ComputeFormula, series 51: the formula at every bar (0 where it cannot be
  // evaluated), marked as a series of exact moments when CheckFormula gives 0. Nothing happens
  // for a model without events. The formula is tried first with every event at 1 and each
  // event's kind checked, so that a wrong formula or kind costs nothing: the failure (with the
  // evaluator's text, lines broken) leaves the series 0 and EventsValid false. The bars are
  // scanned on the worker threads (UseWorkerThreads) with the same result as on one; progress
  // and Break stay on the calling thread. EventsValid is set when every series is complete.
  foundation::Outcome CalculateEvents(const events::TEventsList& Events, bool ComputeFormula,
                                      prices::TPrice_Ev_Abstract* PriceEvents,
                                      std::string_view Formula,
                                      const events::ScanSettings& Settings);
  // The formula over the events (L1.. by slot, a null slot empty) at every bar of
  // FirstBar..LastBar (held within 1..N) into Out,
  // without touching the series: 0 where it cannot be evaluated. A failed formula test (shown
  // by the caller only when it wants) leaves Out 0 over the range; so does a Break.
  foundation::Outcome EvaluateFormulaRange(events::ModelEventSlots Events,
                                           std::string_view Formula, astro::TDArray& Out,
                                           bool ShowProgress, int32_t FirstBar, int32_t LastBar,
                                           const events::ScanSettings& Settings);
  // Every event at every bar of FirstBar..LastBar that lies in 1..N, its occurrences into List.
  void FindEventsInRange(const events::TEventsList& Events, int32_t FirstBar, int32_t LastBar,
                         events::TSingleEventsList& List, const events::ScanSettings& Settings);
  // One event at bars 1..N, its occurrences into List (emptied first with ClearFirst).
  foundation::Outcome FindEventOccurrences(const events::EventRecord& Event,
                                           events::TSingleEventsList& List,
                                           prices::TPrice_Ev_Abstract* PriceEvents,
                                           bool ClearFirst, bool ShowProgress,
                                           const events::ScanSettings& Settings);
  // One event at bars FromBar..ToBar (ordered, held within 1..N).
  foundation::Outcome FindEventOccurrencesInRange(const events::EventRecord& Event,
                                                  events::TSingleEventsList& List,
                                                  bool ClearFirst, int32_t FromBar,
                                                  int32_t ToBar, bool ShowProgress,
                                                  const events::ScanSettings& Settings);
  // Whether the event holds at bar Bar (1..N): a static cycle of sub-kind 0 always does.
  bool EventHappensAt(int32_t Bar, const events::EventRecord& Event,
                      const prices::TPrice_Ev_Abstract* PriceEvents,
                      const events::ScanSettings& Settings) const;
  // Whether the angle from ObjectA to ObjectB (the longitude of ObjectA when they are one),
  // geocentric (Coordinate 0) or heliocentric (2), passes V1 or V2 between two neighbouring
  // bars 0..N+1. False for any other coordinate.
  bool AngleCrossedInGrid(uint8_t ObjectA, uint8_t ObjectB, uint8_t Coordinate, double V1,
                          double V2) const;

  // The indicator computed over the price history and taken at every grid bar from its nearest
  // price bar into Out (N values; 1e10 where no price bar is near). The code of CalcIndex; Out
  // stays 1e10 for the code -1.
  int32_t SampleIndicator(const prices::IndexDefinition& Definition, prices::TTempArray& Out);
  // A wave in time of the period Period (days) fitted to the values of FirstBar..LastBar (1e10
  // skipped): harmonic k (1..min(12, Count)) gets the sums of value x sin and value x cos of
  // k x 360 t/Period (t the bar moment in days) and N = k; a harmonic whose period is at most
  // MinPeriod gets 0.
  void FitHarmonics(const prices::TTempArray& Values, int32_t FirstBar, int32_t LastBar,
                    int32_t Count, double MinPeriod, double Period, events::UserWave& Wave) const;
  // The two price bars and values of an event test from BeginMoment to EndMoment, in Column (or
  // the trader settings' columns for -1; their alignments place the bars). The begin bar steps back while its value equals the end
  // value or is missing. False when a bar lies beyond the history, the begin bar reaches bar 1
  // or equals the end bar, or a value is missing.
  bool GetInvolvedPrices(double BeginMoment, double EndMoment, int32_t Column,
                         const TraderSettings& Settings, int32_t& BeginBar,
                         int32_t& EndBar, double& BeginValue, double& EndValue) const;

  // ---- Marked intervals (at most MaxMarkedIntervals, numbered from 1) ----
  int32_t MarkedCount() const { return static_cast<int32_t>(marked_.size()); }
  // Interval K, 1..MarkedCount.
  const MarkedInterval& Marked(int32_t K) const { return marked_[static_cast<size_t>(K - 1)]; }
  // Appends an interval (First and Last ordered); false when the table is full.
  bool AddMarkedInterval(int32_t First, int32_t Last);
  void ClearMarkedIntervals() { marked_.clear(); }
  bool IsBarMarked(int32_t Bar) const;
  // False outside [StartTime, EndTime], else IsBarMarked of the nearest bar.
  bool IsTimeMarked(double T) const;
  // MaxGridBars bytes, byte I - 1 for bar I: 1 for the bars 1..N that lie in a marked interval.
  std::vector<uint8_t> MarkedMask() const;
  // Every maximal run of non-zero bytes over bars 1..N (a run opened by a byte 1) becomes one
  // interval. Runs beyond the table's MaxMarkedIntervals are dropped and reported once, in the
  // outcome (MarkedTableFullMessage).
  foundation::Outcome SetMarkedFromMask(std::span<const uint8_t> Mask);
  // Each interval over the full height of Rect in Color (a vertical line when it is one pixel
  // wide): bar 1 at the left edge, bar N at the right, or the shown bars First..Last.
  void DrawMarkedIntervals(QPainter& Canvas, const foundation::ScreenRect& Rect,
                           int32_t Color) const;
  void DrawMarkedIntervalsRange(QPainter& Canvas, const foundation::ScreenRect& Rect,
                                int32_t FirstShownBar, int32_t LastShownBar,
                                int32_t Color) const;

  // ---- Trading signals on the grid (a value rounding to -1 buys, another non-zero value
  // sells, 0 is no signal) ----
  // Keeps alternating buy and sell signals from the first buy with a price, dropping those
  // whose price moved less than MinChangePercent from the last kept one.
  void FilterSignals(astro::TDArray& Signals, double MinChangePercent) const;
  // Trades one unit of capital on the closes nearest to the signal bars; Journal (when given)
  // lists the trades from the second on.
  TradeResult TradeBySignals(const astro::TDArray& Signals, QStringList* Journal,
                             const ModelTextSettings& Texts) const;

  // ---- Time texts ----
  // The moment in the zone of the zone history at T (the price history's zone where it has
  // none): with WithZone a suffix " GMT" or two blanks, the zone and "E" or "W"; in the date
  // style when DateOnlyForDaily is set and the bars are at least half a day apart, else with
  // the clock time.
  std::string TimeToText(double T, bool WithWeekday, bool WithZone, bool DateOnlyForDaily,
                         const ModelTextSettings& Texts) const;
  // The same zone, no weekday, no suffix; the date alone for bars half a day apart or more.
  std::string TimeToTextPlain(double T, const ModelTextSettings& Texts) const;
  // The zone in force at T.
  double ZoneAt(double T, const ModelTextSettings& Texts) const;

  // ---- Drawing ----
  // The model chart: with FillBackground Rect filled with Color; the formula series (with
  // DrawFormula) under the price and the shown columns, the volume in its own area. Layout 0
  // gives the chart (and the volume) the whole rectangle, Layout 1 keeps its lowest quarter for
  // the time axis.
  void DrawModelChart(QPainter& Canvas, const foundation::ScreenRect& Rect, bool FillBackground,
                      bool DrawFormula, int Layout, int32_t Color,
                      const ModelDrawSettings& Settings);
  // The price's value scale at the right edge of Rect, over the whole history or (Scaled) over
  // the viewed interval.
  void DrawPriceAxis(QPainter& Canvas, const foundation::ScreenRect& Rect,
                     const ModelViewOptions& View) const;
  void DrawPriceAxisScaled(QPainter& Canvas, const foundation::ScreenRect& Rect,
                           const ModelViewOptions& View) const;
  // The caption box at the canvas's top left: the price file's name and, with WithChartName,
  // the name of chart 1 unless it is a "No Name" chart. Only with "Show Header".
  void DrawCaptionBox(QPainter& Canvas, const foundation::ScreenRect& Rect, bool WithChartName,
                      const ModelViewOptions& View) const;
  // The time axis of [StartT, EndT] in local time by the zone history (the price history's zone
  // where it has none); grid lines into GridRect when given.
  void DrawTimeAxis(QPainter& Canvas, const foundation::ScreenRect& Rect, double StartT,
                    double EndT, const foundation::ScreenRect* GridRect,
                    const ModelDrawSettings& Settings) const;
  // The marked moment as a teal line with two red dots, the moments of FirstBar and LastBar at
  // the edges; nothing without a moment or outside Rect.
  void DrawMomentLine(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t FirstBar,
                      int32_t LastBar, const MarkedMoment& Marked) const;
  // The dynamic of the hypothesis tests over bars 1..N, as colour columns (AsBars) or a line,
  // around the base 1 (Mode 0, multiplied) or 0 (Mode 1, summed); nothing while bar 0 holds the
  // marker.
  void DrawDynamic(QPainter& Canvas, const foundation::ScreenRect& Rect, bool AsBars,
                   int Mode) const;

  // ---- The grid view ----
  const foundation::PriceSeriesView* PriceSet() const override { return price_view_; }
  double GridStart() const override { return StartTime; }
  double GridEnd() const override { return EndTime; }
  int32_t GridCount() const override { return dyn_bar_count_; }
  // The price history as the projection framework sees it (none until the owner offers it).
  void SetPriceView(const foundation::PriceSeriesView* View) { price_view_ = View; }

  // The price data list of the portfolio tools.
  TPortfolio Portfolio;

  // Changes with every AllocateBars: long loops that let messages run stop when it moved.
  uint64_t GridGeneration() const { return generation_; }
  // The scan's moment at bar J (1..N): the records J-1..J+2, chart 1 as the natal side (the
  // moment every scan over the grid takes).
  events::ScanMoment MomentAt(int32_t J, const prices::TPrice_Ev_Abstract* PriceEvents) const;

 private:
  // The occurrences of one prepared event at bars From..To, with progress when asked.
  foundation::Outcome ScanIntoList(const events::EventScan& Scan, events::TSingleEventsList& List,
                                   const prices::TPrice_Ev_Abstract* PriceEvents, int32_t From,
                                   int32_t To, bool ShowProgress,
                                   const events::ScanSettings& Settings);

  prices::TTime_Set& price_set_;
  foundation::ChartTableArray& charts_;
  const foundation::PriceSeriesView* price_view_ = nullptr;
  int32_t dyn_bar_count_ = 0;
  int32_t hit_blocks_per_bar_ = 0;
  std::vector<BarAstroRecord> bars_;
  std::vector<HitBlock> hit_blocks_;
  std::vector<EventSeries> series_;
  std::vector<MarkedInterval> marked_;
  uint64_t generation_ = 0;
};

// The two halves of TFindDynamic::GetInvolvedPrices, for callers that place the bars of many
// moments once. The price bar of a moment by an alignment: -1 the last bar at or before it, 0 the
// nearest bar, 1 the bar after the one at or before (Count + 1 beyond the last).
int32_t InvolvedPriceBar(const prices::TTime_Set& Prices, double Moment, int32_t Alignment);
// The values at two placed bars, the begin bar stepping back while its value equals the end
// value or is missing; false when a bar lies beyond the history, the begin bar reaches bar 1 or
// the end bar, or a value is missing.
bool InvolvedPricesAtBars(const prices::TTime_Set& Prices, int32_t& BeginBar, int32_t EndBar,
                          int32_t BeginColumn, int32_t EndColumn, double& BeginValue,
                          double& EndValue);

// Before events are scanned over many moments, on the calling thread: the price events get
// ready for the events that read them, and the planetary-time tables the events read load (their
// first use may show a window and build their file), so that the scans may run on several
// threads.
void PreparePriceEvents(prices::TPrice_Ev_Abstract* PriceEvents, events::ModelEventSlots Events);
void LoadPlanetaryTimes(events::ModelEventSlots Events, const events::ScanSettings& Settings,
                        double T);

// The message of SetMarkedFromMask when the runs do not fit the table.
inline constexpr int MarkedTableFullCode = 1;
inline constexpr const char* MarkedTableFullMessage =
    "The mask holds more than 15000 intervals; only the first 15000 were marked.";

}  // namespace models
