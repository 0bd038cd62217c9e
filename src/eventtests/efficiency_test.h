#pragma once
// The efficiency test of one instantaneous event against the price: the mean change of the
// close at each offset k = -N..N bar steps from the event's occurrences (with a control curve
// built alike from random moments), and, for two offsets picked on that curve, the rises and
// falls between them judged against random pairs of price bars the same distance apart, with
// the distribution of the per-occurrence changes.
//
// EfficiencyTest holds the state of one test window apart from its controls; the window
// (eventtests/windows/efficiency_test_window.h) drives it. The per-occurrence changes are not
// kept for every offset (180,000 occurrences x 741 offsets would take gigabytes): the test
// keeps what its last calculation was made with, and the pair statistics evaluate the changes
// they need at the offsets they need with the calculation's own code, so they read the values
// the curve counted.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "eventtests/chi_square_verdict.h"
#include "foundation/distribution.h"
#include "foundation/random_generator.h"

class QPainter;

namespace foundation {
class TPredictorProfile;
}
namespace prices {
class TTime_Set;
class TPrice_Ev_Abstract;
}
namespace events {
struct EventRecord;
struct ScanSettings;
}
namespace models {
class TFindDynamic;
struct TraderSettings;
}

namespace eventtests {

inline constexpr int32_t MaxHalfWidth = 370;
inline constexpr int32_t OffsetSlots = 2 * MaxHalfWidth + 1;
// The half-width the "Interval" spin edit starts with.
inline constexpr int32_t DefaultHalfWidth = 10;

// EffTest.ini in the program folder: [OPTIONS] EffTest = the half-width N.
inline constexpr const char* EffTestFileName = "EffTest.ini";
// N from the file when it exists and holds it, else Default; a file that cannot be read gives
// Default.
int32_t ReadEffTestHalfWidth(int32_t Default);
// Writes N into the file (creating it); a failure is ignored, as the test has no one to tell.
void WriteEffTestHalfWidth(int32_t N);

// How the offsets are counted: in bar steps of time from the occurrence ("Absolute Time") or in
// price bars from the bar nearest to it ("Trade Days").
enum class TimeMode : int { AbsoluteTime = 0, TradeDays = 1 };

// One occurrence accepted by a pair or single-point selection.
struct TInfo {
  double WindowStart = 0;  // the moment at Offset1, or at the clicked offset
  double StartPrice = 0;
  double EndPrice = 0;
  double EventTime = 0;    // the occurrence
};

// Values at offset k are stored at index k + MaxHalfWidth.
using OffsetArray = std::array<double, OffsetSlots>;
using OffsetCounts = std::array<int32_t, OffsetSlots>;

// What a calculation of the curves reads besides the model and the test's state.
struct CurveOptions {
  int32_t N = DefaultHalfWidth;  // 1..MaxHalfWidth
  TimeMode Mode = TimeMode::TradeDays;
  int32_t ChangeMode = 0;        // 0 percent, 1 absolute (the program's change setting)
};

// What a selection reads: the time mode, the price-point alignments of the trader settings and
// the generator of the random baseline.
struct SelectionOptions {
  TimeMode Mode = TimeMode::TradeDays;
  const models::TraderSettings& Trader;
  foundation::RandomGenerator& Random;
};

class EfficiencyTest {
 public:
  // The test over Model's grid and price history; Profile (may be null) gives the training end.
  // The testing interval starts as the opening sets it (ResetTestingInterval).
  EfficiencyTest(const models::TFindDynamic& Model, const foundation::TPredictorProfile* Profile);

  // ---- The testing interval ----
  // From the model's start to the price bar nearest the training end (the last price bar
  // without a profile): the opening and every projection command.
  void ResetTestingInterval();
  // The whole model range ("All").
  void SetWholeRange();
  // A dragged interval between two moments, in either order, held within the model range.
  void SetTestingInterval(double T1, double T2);
  double TestStart() const { return test_start_; }
  double TestEnd() const { return test_end_; }
  int32_t TestFirstBar() const { return test_first_bar_; }
  int32_t TestLastBar() const { return test_last_bar_; }

  // ---- Occurrences ----
  // The occurrences' moments in list order (MissingValue for one without a moment).
  void SetOccurrences(std::vector<double> Moments);
  const std::vector<double>& Occurrences() const { return occurrences_; }
  // One random moment of the model range per occurrence, drawn from Random (the window seeds it
  // from the clock), each as its 15-character text with 10 decimals reads back.
  void MakeControlTimes(foundation::RandomGenerator& Random);
  const std::vector<double>& ControlTimes() const { return control_times_; }

  // ---- The curves ----
  // The mean change at every offset of the occurrences inside the testing interval whose whole
  // window lies in the model range, and of their control moments. Shows the progress window and
  // lets messages run (input to other windows held) while the offsets are computed on several
  // cores. With 2N beyond the grid the curves stay 0.
  void Calculate(const CurveOptions& Options);
  int32_t N() const { return n_; }
  double MeanChange(int32_t K) const { return mean_change_[Slot(K)]; }
  int32_t MeanCount(int32_t K) const { return mean_count_[Slot(K)]; }
  double ControlChange(int32_t K) const { return control_change_[Slot(K)]; }
  int32_t ControlCount(int32_t K) const { return control_count_[Slot(K)]; }
  // The change of occurrence M at offset K as the last calculation counted it; MissingValue
  // where it counted none (or when K lies outside that calculation's window).
  double SeriesValue(int32_t M, int32_t K) const;
  // The linear trend taken out of the curve ("Smoothed"): with D = MeanChange(N) -
  // MeanChange(-N), MeanChange(k) loses (N + k) D / (2N + 1), so that MeanChange(-N) keeps its
  // value and MeanChange(N) ends D / (2N + 1) above it.
  void RemoveTrend();
  // The number of occurrences when the curves were last computed.
  int32_t OccurrenceCount() const { return series_.Built ? static_cast<int32_t>(occurrences_.size()) : 0; }

  // ---- Selection ----
  // A press on curve point K: Offset1 := K, no Offset2.
  void Press(int32_t K);
  // A release on point K (NoOffset off the curve): the pair from Offset1 to K, or the one-bar
  // moves at K when released where pressed; then the statistics.
  void Release(int32_t K, const SelectionOptions& Options);
  // "ReCalculate" and the price-chart button drop the pair.
  void DropPair() { offset1_ = NoOffset; }
  int32_t Offset1() const { return offset1_; }
  int32_t Offset2() const { return offset2_; }
  const std::vector<TInfo>& PairList() const { return pair_list_; }
  // The details lines, one per record of PairList.
  const std::vector<std::string>& Details() const { return details_; }

  // ---- Statistics of the pair ----
  // Rises and falls of the listed records, the distribution of the per-occurrence changes from
  // Offset1 to Offset2, the baseline odds and the verdict. Nothing while no pair is selected.
  void ComputeStatistics(const SelectionOptions& Options);
  int32_t Ups() const { return chi_.Ups; }
  int32_t Downs() const { return chi_.Downs; }
  int32_t ExpectedUps() const { return chi_.ExpectedUps; }
  int32_t ExpectedDowns() const { return chi_.ExpectedDowns; }
  double RisePercent() const { return rise_percent_; }
  double FallPercent() const { return fall_percent_; }
  const ChiSquareResult& ChiResult() const { return chi_; }
  // The verdict text of the last statistics ("" before any).
  const std::string& VerdictText() const { return verdict_; }
  // "If you invest $1000 , ..." for the records of the last pair; "" when none.
  const std::string& TradeSummary() const { return trade_summary_; }
  const foundation::TSpecDistribution& Distribution() const { return distribution_; }
  foundation::TSpecDistribution& Distribution() { return distribution_; }
  // The change of each occurrence between the offsets (MissingValue for none), and their range.
  const std::vector<float>& PairChanges() const { return pair_change_; }
  float PairChangeMin() const { return pair_change_min_; }
  float PairChangeMax() const { return pair_change_max_; }

  // The format of a details line: F "$->" F "$=" F "$" with F the price history's label
  // format of the close.
  const std::string& PriceFormat() const { return price_format_; }
  // A details line for a move from Start to End.
  std::string DetailsLine(double Start, double End) const;

 private:
  static size_t Slot(int32_t K) { return static_cast<size_t>(K + MaxHalfWidth); }

  // What a calculation was made with; the series values are evaluated from it.
  struct SeriesState {
    bool Built = false;
    int32_t N = 0;
    TimeMode Mode = TimeMode::TradeDays;
    int32_t ChangeMode = 0;
    double LowT = 0, HighT = 0;       // the occurrences whose window lies in the model range
    double TestStart = 0, TestEnd = 0;
  };
  // The price bar and close of a moment, read once per moment for every offset.
  struct Anchor {
    double T = 0;
    int32_t NearestBar = 0;  // Trade Days: the bar nearest to T
    double P0 = 0;           // the close at offset 0
    double T0 = 0;           // the moment that close belongs to (Trade Days: its bar's)
  };
  Anchor AnchorOf(double T, TimeMode Mode) const;
  // The close at offset K of an anchor when the moments involved lie in [Lo, Hi]: false when
  // they do not; P missing when the prices have none. Walk (Absolute Time, offsets taken in
  // rising order, bar moments rising strictly) holds the bar of the last offset, from which the
  // bar of the next is found by stepping on: the bar IndexAtOrBefore gives.
  bool CloseAtOffset(const Anchor& A, int32_t K, TimeMode Mode, double Lo, double Hi, double& P,
                     int32_t* Walk) const;
  // An occurrence counts in the curves: it has a moment inside the testing interval and its
  // whole window lies in the model range.
  bool OccurrenceCounts(double T, const SeriesState& S) const;
  // The change from the anchor's close to the close at K, when both are known; Counted when the
  // anchor's close is not 0 (then it enters the count and the series).
  bool ChangeAt(const Anchor& A, int32_t K, TimeMode Mode, int32_t ChangeMode, double Lo,
                double Hi, double& Change, bool& Counted, int32_t* Walk = nullptr) const;
  // The price bars' moments rise strictly (so a walk finds the bars of rising moments).
  bool BarMomentsRise() const;

  void PairStep(const SelectionOptions& Options);
  void SinglePointStep(int32_t P, const SelectionOptions& Options);
  void AddRecord(const TInfo& Info, std::string Line);

  const models::TFindDynamic& model_;
  const foundation::TPredictorProfile* profile_;
  double tick_ = 0;

  OffsetArray mean_change_{};
  OffsetCounts mean_count_{};
  OffsetArray control_change_{};
  OffsetCounts control_count_{};
  int32_t n_ = DefaultHalfWidth;
  SeriesState series_;

  std::vector<double> occurrences_;
  std::vector<double> control_times_;

  int32_t test_first_bar_ = 1, test_last_bar_ = 1;
  double test_start_ = 0, test_end_ = 0;

  int32_t offset1_ = NoOffset, offset2_ = NoOffset;
  std::vector<TInfo> pair_list_;
  std::vector<std::string> details_;

  std::vector<float> pair_change_;
  float pair_change_min_ = 0, pair_change_max_ = 0;
  foundation::TSpecDistribution distribution_;
  double rise_percent_ = 0, fall_percent_ = 0;
  ChiSquareResult chi_;
  std::string verdict_;
  std::string trade_summary_;
  std::string price_format_;
};

// The moments of the grid points inside [Start, End] at which Event (one that lasts) holds, in
// grid order, with the progress window: the occurrences of an interval event.
std::vector<double> HoldingGridMoments(const models::TFindDynamic& Model, const events::EventRecord& Event,
                                       const prices::TPrice_Ev_Abstract* PriceEvents,
                                       const events::ScanSettings& Scan, double Start, double End);

// Each known moment replaced by one drawn uniformly from [Start, End) (the random test of the
// astrological events); a missing moment stays missing.
std::vector<double> RandomMoments(const std::vector<double>& Moments, double Start, double End,
                                  foundation::RandomGenerator& Random);

// The verdict on Ups and Downs from Offset1 to Offset2 against the odds (RisePercent,
// FallPercent) of rises and falls over as many bars at random price bars from Start to End.
ChiSquareResult JudgePair(const prices::TTime_Set& P, double Start, double End, int32_t Offset1,
                          int32_t Offset2, int32_t Ups, int32_t Downs,
                          foundation::RandomGenerator& Random, double& RisePercent,
                          double& FallPercent);

// A details line for a move of the close from Start to End: F "$->" F "$=" F "$" with F the
// price history's label format of the close.
std::string PriceMoveLine(const prices::TTime_Set& Prices, double Start, double End);
// "If you invest $1000 , ..." for Count trades compounding to the ratio R; "" for none.
std::string TradeSummaryText(double R, int32_t Count);
// The changes (MissingValue skipped) into D over their range widened by a tenth each way (1 for
// a single value), grouped into columns of Width fine cells; no change gives an empty range
// about 0.
void FillChangeDistribution(foundation::TSpecDistribution& D, const std::vector<float>& Changes,
                            double Width);

// The distribution of an efficiency test in Rect (white): coloured columns of its grouped
// counts in the top 65 % of a frame 5..95 % across and 5..90 % down, the axis of the changes in
// per cent under them and a blue line at change 0; D's drawn rectangle becomes the frame.
void DrawSpecDistribution(foundation::TSpecDistribution& D, QPainter& Canvas,
                          const foundation::ScreenRect& Rect);

}  // namespace eventtests
