#pragma once
// NNWorkspace: the working state of one neural-net forecast, what a neural-net window computes
// with and draws from: the time axis (every price bar, then the future up to the grid's end),
// the outputs, the criteria with the inputs built from them, the net with its linear model and
// training regime, and the forecast series per output. The window drives it (the training loop,
// the message pumping, the progress) and owns one.
//
// Series are kept per output in 13 groups (SeriesGroupCode); a missing value is 1e10. The view
// groups hold one value per time-axis index once a view forecast ran; the whole-axis groups only
// after the full forecast.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/bit_array.h"
#include "foundation/double_list.h"
#include "foundation/outcome.h"
#include "foundation/random_generator.h"
#include "models/events_model_list.h"
#include "neuralnet/input_calculation.h"
#include "neuralnet/net_inputs.h"
#include "neuralnet/net_outputs.h"
#include "neuralnet/neural_net.h"
#include "neuralnet/nn_settings.h"
#include "neuralnet/nn_time_axis.h"
#include "neuralnet/training_regime.h"

namespace models {
class TFindDynamic;
}

namespace neuralnet {

inline constexpr int32_t MaxNetOutputs = 24;
inline constexpr int NumSeriesGroups = 13;

enum SeriesGroupCode : int {
  SeriesNNView = 0,        // the net's forecast over the viewed range
  SeriesNNAxis = 1,        // the net's forecast over the whole axis
  SeriesNNViewMarks = 2,   // buy/sell marks
  SeriesNNAxisMarks = 3,
  SeriesLinView = 4,       // the linear model's forecast over the viewed range
  SeriesLinAxis = 5,
  SeriesLinViewMarks = 6,
  SeriesLinAxisMarks = 7,
  SeriesNNStop = 8,        // the forecasts over the stop-test interval
  SeriesLinStop = 9,
  SeriesZones = 10,        // predictable zones (output 0)
  SeriesNNStopHistory = 11,  // correlations of the stop test
  SeriesLinStopHistory = 12,
};

using SeriesLine = std::vector<double>;
using SeriesLines = std::array<SeriesLine, MaxNetOutputs>;

// The texts of the message a stop test ends a training with.
std::string StopMessage(double R, const std::string& OutputName, bool NetModel);

// The fit of a forecast to an output's target over an index range.
struct ForecastFit {
  double R = foundation::MissingValue;           // correlation
  double Determination = foundation::MissingValue;  // its square
  double Deviation = foundation::MissingValue;   // normalised deviation
  int32_t Pairs = 0;                             // pairs with both values present
};
// Column 1 of a row of the correlation grid: "***", or r ("%4.3f"), with the coefficient of
// determination and the normalised deviation when asked and present, then the stop history's
// text.
std::string FitText(const ForecastFit& Fit, bool WithDetermination, bool WithDeviation,
                    const std::string& HistoryText);

class NNWorkspace {
 public:
  // Model (the grid over the price series) and Random outlive the workspace. No criteria, no
  // outputs, an empty net.
  NNWorkspace(models::TFindDynamic& Model, foundation::RandomGenerator& Random);

  models::TFindDynamic& Model() { return model_; }
  const models::TFindDynamic& Model() const { return model_; }
  foundation::RandomGenerator& Random() { return random_; }

  foundation::TCorvaDoubleList TimeAxis;
  std::vector<int32_t> BarHits;
  OutputList Outputs;
  models::TEvList Criteria;
  std::unique_ptr<TInputs> Inputs;   // never null
  std::unique_ptr<TNeuroNet> Net;    // never null
  TTrainingRegime Regime;
  std::array<SeriesLines, NumSeriesGroups> Series;
  std::vector<int32_t> StopSteps;
  int32_t StepsSinceReset = 0;
  // The vectors of one bar: the outputs of both models, the targets, the factors per input.
  std::vector<double> NNOut, LinOut, Targets, TrainFactors, ForecastFactors;
  GridRange View;           // the viewed grid points
  int32_t ViewFirst = 0;    // the time-axis indices that cover View
  int32_t ViewLast = 0;
  int32_t LbcIndex = 0;
  int32_t FirstBar = 0;     // the lowest index a training step may pick
  int32_t WarmUp = -1;
  int32_t StepsSinceBuild = 0;
  int32_t LinearResets = 0;
  bool EventsReady = false;
  // The net was read from a file, which keeps no presence flags: once its inputs are computed
  // they are marked over the bars a training could pick (the first bar to the cursor), as the
  // training that made the net had marked them.
  bool PresenceFromInputs = false;
  // The inputs the last CalculateEvents left out: their events need objects the grid has no
  // positions of.
  std::vector<LeftOutInput> LeftOutInputs;

  SeriesLine& Line(int Group, int32_t Output) { return Series[static_cast<size_t>(Group)][static_cast<size_t>(Output)]; }
  const SeriesLine& Line(int Group, int32_t Output) const {
    return Series[static_cast<size_t>(Group)][static_cast<size_t>(Output)];
  }
  int32_t OutputCount() const { return static_cast<int32_t>(Outputs.size()); }

  // ---- The axis ----
  // The axis for the model's price series and grid end (BuildForecastTimeAxis with the series'
  // bar step), the regime's weights, BarHits zero, LbcIndex for Lbc, WarmUp -1.
  void BuildTimeAxis(double Lbc, const std::function<bool(double T)>& NonTrading);
  int32_t LbcIndexOf(double Lbc) const { return neuralnet::LbcIndexOf(TimeAxis, Lbc); }
  // The last index at or before the last price bar, else the last index.
  int32_t LastPriceIndex() const;
  // Price bars after the cursor: PriceBars - LbcIndex - 1 when positive, else 0.
  int32_t TestPointCount() const;

  // ---- Structure ----
  // A new input set over Criteria, attached to the net.
  void NewInputs(const InputSettings& Settings);
  // With criteria and outputs: a new net of the header's topology (its weights drawn anew),
  // the view and training series cleared; nothing otherwise. The build's refusal (too large)
  // is the outcome, with the net left empty.
  foundation::Outcome RebuildNet();
  // Criteria := the events of Model with the static cycle ensured and the default orbs, new
  // inputs, both models on, the net rebuilt.
  foundation::Outcome ResetCriteria(const models::TEvList& Model, const InputSettings& Settings,
                                    const foundation::GlyphSettings& Glyphs);
  // "n inp-> h h->m out" and its kin; nothing for a net of another layer count.
  std::optional<std::string> TopologyText() const;
  // "N. Inp/N. Out=" with the cursor's grid point per criterion, and "NN Weight=" with the
  // links in thousands.
  std::string InputsPerCriterionText(int32_t LbcGridPoint) const;
  std::string WeightText() const;

  // ---- Inputs ----
  // Every input at every index (CalculateNetInputs with the axis, LbcIndex and Run's other
  // fields), WarmUp from the price events, LeftOutInputs; EventsReady on success. A net read from
  // a file gets its inputs' presence marked.
  foundation::Outcome CalculateEvents(prices::TPrice_Ev_Abstract* PriceEvents,
                                      int32_t MinOccurrences, bool UseWorkerThreads,
                                      const events::ScanSettings& Settings,
                                      std::function<bool(int Stage, int Percent)> Progress);

  // Every input with a value (neither missing nor 0) at an index from FirstBar to LbcIndex is
  // marked present in the net.
  void MarkPresenceBeforeCursor();

  // ---- Training ----
  // Before a run: the vectors sized, TrainFactors 1, the inputs attached, orb learning reset,
  // BarHits zero.
  void BeginTraining();
  // One step on a bar picked before the cursor at index L; the bar. Mask (sized to the inputs)
  // is filled for multiframe training. Status gets the orb-learning line at checkpoints.
  int32_t TrainStep(int32_t L, foundation::TCorvaBits& Mask, const NNTrainingSettings& Training,
                    const NNOrbOptions& Orbs, std::string* Status);

  // ---- Forecasts ----
  // Lines of the given groups, one value per index, all missing.
  void ResetLines(SeriesLines& Lines) const;
  // The forecast of the models that are on (both with Both) at indices First..Last into
  // NNLines and LinLines (each may be none), the cursor at Lbc, on several threads. Progress
  // (may be empty) is told the last index done after each round of bars and stops the forecast
  // by answering false; false then.
  bool ForecastRange(int32_t First, int32_t Last, int32_t Lbc, SeriesLines* NNLines,
                     SeriesLines* LinLines, bool Both, const NNTrainingSettings& Training,
                     const std::function<bool(int32_t Index)>& Progress);
  // The fit of Forecast to output K's target over First..Last.
  ForecastFit FitOf(const SeriesLine& Forecast, int32_t K, int32_t First, int32_t Last) const;
  // The predictable zones of output 0 from its whole-axis forecast (group 10).
  void ComputePredictableZones(int32_t Window, int32_t Resolution, double Filter);

  // ---- Stop test ----
  void ClearStopHistory();
  // After the stop-interval forecast (groups 8 and 9) over First..Last: each output's two
  // correlations appended to its histories (with two indices or more), the step count noted.
  void AppendStopCorrelations(int32_t First, int32_t Last);
  // The first output whose last net (then linear) correlation exceeds Threshold: its message.
  std::optional<std::string> StopConditionMet(double Threshold) const;
  // " (av=...; var=...; N=...)" of grid row Row (2k the net's history of output k, 2k + 1 the
  // linear one); empty when the mean or deviation is missing.
  std::string StopHistoryText(int32_t Row) const;

  // ---- Files ----
  // The three files of a saved net at Base + ".nn1", ".nn2", ".nn3": the outputs, the inputs'
  // events (with their learned orbs, which also become Criteria) and the net with its regime.
  // The first failure is the outcome.
  foundation::Outcome SaveNetFiles(const std::string& Base);
  // Reads the three files into new objects and puts them in place only when all three read;
  // the inputs are built anew and attached, EventsReady false.
  foundation::Outcome OpenNetFiles(const std::string& Base, const InputSettings& Settings);

 private:
  void SizeVectors();

  models::TFindDynamic& model_;
  foundation::RandomGenerator& random_;
  std::vector<double> raw_;  // the inputs of a training step's bar
};

}  // namespace neuralnet
