#pragma once
// The common ground of the projection windows (neural net, MESA, resistance lines, Bradley,
// turning points), which draw their forecasts straight onto the main window's price chart:
//
// - TPredictorProfile, the split of the price history into a training, a verifying and a
//   testing interval that every analysis window reads to know where learning ends;
// - the registry of projection windows, in creation order, through which the main window draws
//   them on each repaint, and the choice of a projection colour no open window uses yet;
// - TIntervalsStack, the bounded undo stack of chart intervals;
// - FitCycleWindow, the fitting and verifying windows of a cycle before the training end.
//
// The windows themselves (TPredictorForm, the serve panel) are foundation/windows/
// predictor_form.h. Colours are blue-green-red values (red in the low byte).

#include <QPainter>
#include <cstdint>
#include <vector>

#include "foundation/missing_value.h"
#include "foundation/model_views.h"
#include "foundation/screen_mapping.h"
#include "foundation/solution_style.h"
#include "foundation/typed_lists.h"

namespace foundation {

// ---------------------------------------------------------------------------------------------
// The settings of the profile (edited in the options window)

struct PredictorProfileOptions {
  // The share of the time between the training end and the last price date that the verifying
  // interval takes, in percent.
  int32_t VerifyingPercent = 50;
  // The training colour RGB(TrainingColorRed, TrainingColorGreen, 255), light cyan.
  uint8_t TrainingColorRed = 189;
  uint8_t TrainingColorGreen = 255;
  // The testing colour RGB(255, TestingColorGreen, TestingColorBlue), light pink.
  uint8_t TestingColorGreen = 193;
  uint8_t TestingColorBlue = 255;
  // Where the verifying colour lies between the training and the testing colour, in percent.
  int32_t VerifyingBlendPercent = 70;
  // The least number of price bars a verifying interval should hold.
  int32_t MinVerifyingBars = 15;
  // "Time Grid" of the options window; chooses where the model's time grid is drawn.
  uint8_t TimeGridOption = 1;

  int32_t TrainingColor() const;
  int32_t VerifyingColor() const;
  int32_t TestingColor() const;

  friend bool operator==(const PredictorProfileOptions&, const PredictorProfileOptions&) = default;
};

// ---------------------------------------------------------------------------------------------
// The training, verifying and testing split

// The interval modes of IntervalBars and CountBarsIn.
enum IntervalMode : uint8_t {
  IntervalTraining = 0,
  IntervalVerifying = 1,
  IntervalTrainingAndVerifying = 2,
  IntervalTesting = 3,
  IntervalVerifyingAndTesting = 4,
  IntervalFirstGiven = 5,
  IntervalSecondGiven = 6,
};

// Moments are Julian centuries; MissingValue marks a moment not set. A "bar" in the integer
// results is a point of the model's time grid, 1..N: moment T maps to
// clamp(1, N, ValueToPixel(1, N, grid start, grid end, T)). A "price bar" is an index into the
// model's price series. The profile works with the options it is given (not owned): it reads
// their percent and colours, and DropVerifying and FitVerifyingBars set VerifyingPercent.
class TPredictorProfile {
 public:
  // Model (not owned) may be null: then there are no prices and every moment stays unset.
  TPredictorProfile(const ModelGridView* Model, PredictorProfileOptions& Options);

  const PredictorProfileOptions& Options() const { return *options_; }

  const ModelGridView* Model() const { return model_; }
  void SetModel(const ModelGridView* Model) { model_ = Model; }

  double TrainingEnd() const { return trainingEnd_; }
  double VerifyingEnd() const { return verifyingEnd_; }
  // The first price date when the training percent was last set.
  double Start() const { return start_; }

  void SetTrainingEnd(double Date);
  // Training end := the point Percent of the way from the first to the last price date.
  void SetTrainingPercent(double Percent);
  // Where the training end lies between the first and the last price date, in percent;
  // MissingValue when it is not set or the prices span no time.
  double TrainingPercent() const;
  // Verifying end := VerifyingPercent of the way from the training end to the last date (the
  // training end itself when that is the last date); unset while the training end is.
  void UpdateVerifyingEnd();
  // The verifying interval joins the training interval (VerifyingPercent := 0).
  void DropVerifying();
  // Training and verifying end := the last price date.
  void UseAllForTraining();
  // Training and verifying end := the time of price bar Count - N - 1, when that is above 1.
  void SetTestingLastBars(int32_t N);
  // Moves the training end by Bars bar steps, at most to the last price date. Always true.
  bool ShiftTrainingEnd(int32_t Bars);

  // Grid points of the training end, the verifying end and the last price date; 1 when unset.
  int32_t TrainingEndBar() const;
  int32_t VerifyingEndBar() const;
  int32_t LastBar() const;
  // The highest price-bar index whose time is at or before the training end; -1 when the
  // training end is unset or no bar qualifies.
  int32_t TrainingEndIndex() const;

  // The grid interval of a mode (IntervalMode); X, A give mode 5's interval, B, C mode 6's.
  // Any other mode leaves First and Last as they are.
  void IntervalBars(uint8_t Mode, int32_t X, int32_t A, int32_t B, int32_t C, int32_t& First,
                    int32_t& Last) const;
  // The price bars whose time lies between the moments of the interval's grid points, both
  // ends included; 0 for an unknown mode.
  int32_t CountBarsIn(uint8_t Mode, int32_t X = 0, int32_t A = 0, int32_t B = 0,
                      int32_t C = 0) const;
  // Steps the training share down from 100 - 2 Start (Mode 0, VerifyingPercent 50) or
  // 100 - Start (Mode 1, VerifyingPercent 100) until the verifying interval holds MinBars price
  // bars or the share falls below 50. Other modes change nothing.
  void FitVerifyingBars(int32_t MinBars, uint8_t Mode, double Start);


  // The strip "Training" / "Verifying" / "Testing" across Rect over the price dates.
  void DrawStrip(QPainter& Canvas, const ScreenRect& Rect) const;
  // The verifying interval over a chart whose edges are the moments TimeLeft and TimeRight,
  // with dash-dot lines at its ends.
  void DrawIntervalsOnChart(QPainter& Canvas, const ScreenRect& Rect, double TimeLeft,
                            double TimeRight) const;
  // The training-end marker: a teal line with two arrow heads and "!/?" at its foot, or a red
  // "?" (the end lies left of the chart) or a blue "!" (right of it).
  void DrawTrainingEndMarker(QPainter& Canvas, const ScreenRect& Rect, double TimeLeft,
                             double TimeRight) const;

 private:
  const PriceSeriesView* Prices() const;
  double FirstDate() const;
  double LastDate() const;
  int32_t GridPoint(double T) const;

  const ModelGridView* model_;
  PredictorProfileOptions* options_;
  double verifyingEnd_ = MissingValue;
  double start_ = MissingValue;
  double trainingEnd_ = MissingValue;
};

// ---------------------------------------------------------------------------------------------
// Projection windows

// A window whose projection the main window draws on its price chart (TPredictorForm). Each is
// listed from its construction to its destruction, in construction order.
class ProjectionWindow {
 public:
  ProjectionWindow();
  virtual ~ProjectionWindow();
  ProjectionWindow(const ProjectionWindow&) = delete;
  ProjectionWindow& operator=(const ProjectionWindow&) = delete;

  // Draws the projection into Rect of the main chart; the main window passes Flag 1.
  virtual void DrawProjection(QPainter& Canvas, const ScreenRect& Rect, uint8_t Flag) = 0;
  // The projection is to be drawn.
  virtual bool IsUsed() = 0;
  // The projection gets a strip of its own below the chart.
  virtual bool IsServeButtonDown() = 0;
  virtual int32_t ProjectionColor() = 0;
  // The window is closing (tagged 1000); the main window passes over it.
  virtual bool IsClosing() const = 0;
};

// Every projection window, in construction order.
std::vector<ProjectionWindow*> ProjectionWindows();

// The bands of the main chart area when StripCount projections draw in strips of their own:
// the area is divided into StripCount + 3 equal units, the price chart takes the first two, the
// indicators the third and strip k (from 0) the unit k + 3; every band leaves 3 % of its height
// free at its top.
struct ProjectionBands {
  ScreenRect Price;
  ScreenRect Indicators;
  std::vector<ScreenRect> Strips;
};
ProjectionBands SplitChartArea(const ScreenRect& Area, int32_t StripCount);
// The used projections (not closing) whose serve button is down.
int32_t CountStripProjections();
// The repaint of the price chart, after the price, indicators and markers: each used window
// with its serve button down draws into its strip (in order) followed by a black line along the
// strip's bottom; every other used window draws into the price band.
void DrawProjections(QPainter& Canvas, const ProjectionBands& Bands);
// The alternative chart view: every used window draws into Chart.
void DrawProjectionsInChart(QPainter& Canvas, const ScreenRect& Chart);

// Red, blue, green RGB(0, 163, 0), magenta or navy: the one the fewest projection windows use,
// the earlier on a tie.
int32_t LeastUsedPredictorColor();

// ---------------------------------------------------------------------------------------------
// The zoom history of the main chart

struct TIntervalsStackValue {
  int32_t First = 0;
  int32_t Last = 0;
};

// Owns its items; pushing onto a full stack drops the oldest.
class TIntervalsStack : public TCorvaStack {
 public:
  explicit TIntervalsStack(int32_t Capacity) : TCorvaStack(Capacity) {}
  ~TIntervalsStack() override;

  // Nothing when the newest item holds the same interval.
  void PushInterval(int32_t First, int32_t Last);
  // The newest interval, removed; false when the stack is empty.
  bool PopInterval(int32_t& First, int32_t& Last);
};

// ---------------------------------------------------------------------------------------------
// Cycle windows before the training end

// With d the period, E the training end, V and S the criteria's cycles to verify and to compute
// with: VerifyEnd is the price bar nearest E - V d Shift, FitEnd the one nearest
// E - V d (Shift + 1) and FitStart the one nearest that less S d (bar 1 for algorithm 0). True
// when all three exist, FitEnd - FitStart > 24, VerifyEnd - FitEnd > 9 and the fitting window
// spans at least two periods. False when PeriodDays is missing or not positive.
bool FitCycleWindow(const CompositeCriteria& Criteria, const ModelGridView& Model,
                    const TPredictorProfile& Profile, double PeriodDays, int32_t Shift,
                    int32_t& FitStart, int32_t& FitEnd, int32_t& VerifyEnd);
// The same on the model's grid points (TimeToBar, BarTime).
bool FitCycleWindowModel(const CompositeCriteria& Criteria, const ModelGridView& Model,
                         const TPredictorProfile& Profile, double PeriodDays, int32_t Shift,
                         int32_t& FitStart, int32_t& FitEnd, int32_t& VerifyEnd);

// Where the model's time grid is drawn: nowhere (TimeGridOption 0), R1 (1) or R2.
template <typename Rect>
Rect* SelectRectByMode(uint8_t TimeGridOption, Rect* R1, Rect* R2) {
  if (TimeGridOption == 0) return nullptr;
  return TimeGridOption == 1 ? R1 : R2;
}

}  // namespace foundation
