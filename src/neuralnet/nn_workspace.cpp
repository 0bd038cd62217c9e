/*
 * Joins the time axis, the criteria with their inputs, the outputs, the net with its linear
 * companion and the forecast lines into one working state. The axis comes first, then inputs and
 * net are made or loaded and the event values calculated; training steps and forecasts read those
 * values bar by bar. Forecast lines are compared with the outputs' targets to give correlations,
 * which feed the stop test and the displayed texts. The net keeps a pointer to the current inputs,
 * so whatever replaces either of them has to link the two again.
 */
#include "neuralnet/nn_workspace.h"

#include <algorithm>
#include <cmath>

#include "events/event_kinds.h"
#include "foundation/pair_lists.h"
#include "foundation/text_toolbox.h"
#include "models/find_dynamic.h"
#include "neuralnet/training_picks.h"
#include "prices/price_series.h"

namespace neuralnet {

using foundation::MissingValue;
using foundation::Outcome;

std::string StopMessage(double R, const std::string& OutputName, bool NetModel) {
  return "Correlation = " + foundation::FormatFixed(R, 4, 3) +
         (NetModel ? " for Neural Net model " : " for Linear model ") + "\"" + OutputName + "\"";
}

std::string FitText(const ForecastFit& Fit, bool WithDetermination, bool WithDeviation,
                    const std::string& HistoryText) {
  // Without a correlation the history text is dropped as well.
  if (Fit.R == MissingValue) return "***";
  std::string text = foundation::FormatFixed(Fit.R, 4, 3);
  // This form starts the text afresh with a label before the correlation; the deviation and the
  // history are then appended to whichever form stands.
  if (WithDetermination && Fit.Determination != MissingValue)
    text = "r=" + foundation::FormatFixed(Fit.R, 4, 3) + "  R\u00B2=" +
           foundation::FormatFixed(Fit.Determination, 5, 4);
  if (WithDeviation && Fit.Deviation != MissingValue)
    text += " N. Dev=" + foundation::FormatFixed(Fit.Deviation, 6, 4);
  return text + HistoryText;
}

// Starts with an empty input set and a net that has no inputs, so the methods can dereference both
// before a model is chosen.
NNWorkspace::NNWorkspace(models::TFindDynamic& Model, foundation::RandomGenerator& Random)
    : Inputs(std::make_unique<TInputs>(models::TEvList{}, InputSettings{})),
      Net(std::make_unique<TNeuroNet>(3, nullptr, Random)),
      model_(Model),
      random_(Random) {}

// ---------------------------------------------------------------------------------------------
// The axis

void NNWorkspace::BuildTimeAxis(double Lbc, const std::function<bool(double T)>& NonTrading) {
  const prices::TTime_Set& prices = model_.Prices();
  // The axis has to be rebuilt before the steps below: the uniform weights, the cursor index and
  // the hit counters all refer to its indices, and those of an earlier axis would point at other
  // moments.
  BuildForecastTimeAxis(prices, prices.Tick, model_.EndTime, NonTrading, TimeAxis);
  Regime.SetUniformWeights(TimeAxis);
  LbcIndex = LbcIndexOf(Lbc);
  WarmUp = -1;
  BarHits.assign(static_cast<size_t>(TimeAxis.Count()), 0);
}

int32_t NNWorkspace::LastPriceIndex() const {
  const prices::TTime_Set& prices = model_.Prices();
  // Without prices the whole axis counts, the same fallback LastIndexOrEnd uses.
  if (prices.Count() == 0) return TimeAxis.Count() - 1;
  return LastIndexOrEnd(TimeAxis, prices.Bar(prices.Count()).Time);
}

int32_t NNWorkspace::TestPointCount() const {
  // Bars fill the axis indices 0..Count - 1, so 100 bars with the cursor at index 79 leave 20 test
  // points. A cursor on or after the last bar gives 0.
  return std::max(model_.Prices().Count() - LbcIndex - 1, 0);
}

// ---------------------------------------------------------------------------------------------
// Structure

void NNWorkspace::NewInputs(const InputSettings& Settings) {
  // The assignment frees the old inputs while the net still points at them, so SetInputs must
  // follow before the net is used. The new inputs have no calculated values yet, hence EventsReady
  // goes back to false.
  Inputs = std::make_unique<TInputs>(Criteria, Settings);
  Net->SetInputs(Inputs.get());
  EventsReady = false;
}

Outcome NNWorkspace::RebuildNet() {
  // Both counts are needed to size the layers. Without them the present net and its lines stay as
  // they are and the default outcome is returned.
  if (Criteria.Count() == 0 || Outputs.empty()) return {};
  LinearResets = 0;
  StepsSinceBuild = 0;
  PresenceFromInputs = false;  // a new net learns its inputs' presence in training
  auto net = std::make_unique<TNeuroNet>(Net->Header.LayerCount, Inputs.get(), random_);
  // The header carries the layer count, hidden sizes and training switches over to the new net;
  // the weights of the old one are not taken along.
  net->Header = Net->Header;
  const NeuralNetHeader& h = net->Header;
  const int32_t n = Criteria.Count(), m = OutputCount();
  Outcome built;
  if (h.LayerCount == 3) {
    net->SetLayerCount(3);
    built = net->Build3Layer(n, h.Hidden1, m);
  } else if (h.LayerCount == 4) {
    net->SetLayerCount(4);
    built = net->Build4Layer(n, h.Hidden1, h.Hidden2, m);
  }
  // The new net takes over whatever the build returned; the caller sees a failure only through the
  // outcome.
  Net = std::move(net);
  // These lines were computed by the net just replaced, and its stop correlations say nothing
  // about the new one.
  for (int group : {SeriesNNView, SeriesNNAxis, SeriesNNViewMarks, SeriesNNAxisMarks, SeriesLinView,
                    SeriesLinAxis, SeriesLinViewMarks, SeriesLinAxisMarks, SeriesNNStopHistory,
                    SeriesLinStopHistory})
    for (SeriesLine& line : Series[static_cast<size_t>(group)]) line.clear();
  return built;
}

Outcome NNWorkspace::ResetCriteria(const models::TEvList& Model, const InputSettings& Settings,
                                   const foundation::GlyphSettings& Glyphs) {
  // Criteria must be complete before NewInputs, which builds the inputs from them, and the inputs
  // must exist before RebuildNet, which hands them to the new net.
  Criteria.Assign(Model);
  Criteria.EnsureStaticCycleEvent(Glyphs);
  Criteria.SetDefaultOrbs(1, Settings.Events, Settings.OrbFigure.OrbFigureExpCoef);
  NewInputs(Settings);
  // Set before the rebuild, which copies the header, so the new net starts with both models
  // learning.
  Net->Header.TrainNet = 1;
  Net->Header.TrainLinear = 1;
  Outcome o = RebuildNet();
  Net->SetInputs(Inputs.get());
  return o;
}

std::optional<std::string> NNWorkspace::TopologyText() const {
  const std::string n = std::to_string(Criteria.Count()), m = std::to_string(OutputCount());
  // An empty first layer means that no net has been built yet, so the text gives just the counts a
  // build would use.
  if (Net->Size(1) == 0) return n + " inputs -> " + m + " outputs";
  const NeuralNetHeader& h = Net->Header;
  if (Net->LayerCount() == 3) return n + " inp-> " + std::to_string(h.Hidden1) + " h->" + m + " out";
  if (Net->LayerCount() == 4)
    return n + " inp-> " + std::to_string(h.Hidden1) + " h-> " + std::to_string(h.Hidden2) + " h-> " + m +
           " out";
  return std::nullopt;
}

std::string NNWorkspace::InputsPerCriterionText(int32_t LbcGridPoint) const {
  if (Criteria.Count() == 0) return "";
  // Grid point 500 with 25 criteria gives 20.
  return "N. Inp/N. Out=" + foundation::FormatFixed(static_cast<double>(LbcGridPoint) / Criteria.Count(), 0, 1);
}

std::string NNWorkspace::WeightText() const {
  return "NN Weight=" + foundation::FormatFixed(static_cast<double>(Net->LinkCount()) / 1000, 0, 2) + " K";
}

// ---------------------------------------------------------------------------------------------
// Inputs

Outcome NNWorkspace::CalculateEvents(prices::TPrice_Ev_Abstract* PriceEvents, int32_t MinOccurrences,
                                     bool UseWorkerThreads, const events::ScanSettings& Settings,
                                     std::function<bool(int Stage, int Percent)> Progress) {
  // Cleared first, so a calculation that fails leaves the values marked as not ready.
  EventsReady = false;
  // The price events look back at most so many bars; half of the longest look marks the
  // warm-up beyond the cursor.
  WarmUp = -1;
  int32_t longest = -1;
  for (const models::ModelEventItem& item : Criteria.Items()) {
    const events::EventRecord& e = item.Event;
    if (e._T == events::KindPriceRegression) longest = std::max(longest, e.PriceRegression.PRICE0);
    if (e._T == events::KindBarProportions) longest = std::max(longest, e.BarProportions.PRICE1);
  }
  // A longest look of 41 bars gives a warm-up of 20; with neither kind of price event among the
  // criteria it stays -1.
  if (longest >= 0) WarmUp = longest / 2;
  LeftOutInputs = InputsNeedingUncomputedObjects(*Inputs, model_);
  NetInputsRun run{model_, TimeAxis, PriceEvents, LbcIndex, MinOccurrences, UseWorkerThreads,
                   std::move(Progress)};
  Outcome o = CalculateNetInputs(*Inputs, run, Settings);
  if (!o) return o;
  EventsReady = true;
  // Set after a net was opened from files. The marks can be made only now that the inputs have
  // values, and the flag is dropped so that later recalculations do not repeat the pass.
  if (PresenceFromInputs) {
    MarkPresenceBeforeCursor();
    PresenceFromInputs = false;
  }
  return o;
}

// Goes through the bars from FirstBar up to the cursor and lets the net mark the inputs present
// there, as TrainStep does for each bar it picks. Bars after the cursor are not consulted.
void NNWorkspace::MarkPresenceBeforeCursor() {
  Net->SetInputs(Inputs.get());
  const int32_t inputs = std::min(Inputs->Count(), Net->Size(1));
  auto allPresent = [&] {
    for (int32_t i = 0; i < inputs; ++i)
      if (!Net->Present(i)) return false;
    return true;
  };
  const int32_t last = std::min(LbcIndex, TimeAxis.Count() - 1);
  std::vector<double> raw;
  for (int32_t bar = std::max(FirstBar, 0); bar <= last; ++bar) {
    Net->ReadInputs(bar, LbcIndex, raw);
    Net->MarkPresentFrom(raw);
    // Checking every input costs a loop of its own, so it is done once in 256 bars, first at bar
    // 255 if the run reaches it; when all are marked, further bars can add nothing.
    if (bar % 256 == 255 && allPresent()) return;
  }
}

// ---------------------------------------------------------------------------------------------
// Training

void NNWorkspace::SizeVectors() {
  // Inputs and net may differ in size while one of them is being replaced, so the larger count is
  // taken, and at least 1 keeps the vectors from being empty.
  const size_t n = static_cast<size_t>(std::max({Inputs->Count(), Net->Size(1), 1}));
  const size_t m = static_cast<size_t>(std::max({OutputCount(), Net->Size(Net->LayerCount()), 1}));
  NNOut.assign(std::max(n, m), 0.0);
  LinOut.assign(m, 0.0);
  Targets.assign(m, MissingValue);
  // Both factor vectors return to 1.0 here, so factors set by a caller have to be set after this
  // call.
  TrainFactors.assign(n, 1.0);
  ForecastFactors.assign(n, 1.0);
}

// Call it before the first TrainStep of a run: it sizes the vectors the step writes to and
// restarts orb learning and the hit counts. The weights and the step counters are left alone.
void NNWorkspace::BeginTraining() {
  SizeVectors();
  Net->SetInputs(Inputs.get());
  Net->ResetOrbLearning();
  std::fill(BarHits.begin(), BarHits.end(), 0);
}

// Trains on one picked bar and returns its index. Each enabled model runs forward first, then the
// targets and the mask are set up, and last each model learns from its own output.
int32_t NNWorkspace::TrainStep(int32_t L, foundation::TCorvaBits& Mask,
                               const NNTrainingSettings& Training, const NNOrbOptions& Orbs,
                               std::string* Status) {
  ++StepsSinceBuild;
  ++StepsSinceReset;
  const int32_t g = PickTrainingBar(Regime, random_, FirstBar, L);
  if (g >= 0 && static_cast<size_t>(g) < BarHits.size()) ++BarHits[static_cast<size_t>(g)];
  LbcIndex = L;
  // The bar's inputs read once for the marks and both models' passes.
  Net->ReadInputs(g, L, raw_);
  Net->MarkPresentFrom(raw_);
  // Counted once per bar even when both models learn from it; OrbRecalcSteps is compared with
  // global steps.
  ++Net->Orbs.GlobalSteps;
  const bool net = Net->Header.TrainNet != 0, linear = Net->Header.TrainLinear != 0;
  if (net) Net->ForwardFrom(raw_, NNOut, TrainFactors, true, Training);
  if (linear) {
    Net->LinearForwardFrom(raw_, LinOut, TrainFactors);
    // The linear model has run away when its first output leaves -3..3. It is shrunk once and run
    // again on the same inputs, so that the learning below starts from the output of the shrunken
    // weights.
    if (!LinOut.empty() && std::fabs(LinOut[0]) > 3) {
      Net->LinearShrink();
      ++LinearResets;
      Net->LinearForwardFrom(raw_, LinOut, TrainFactors);
    }
  }
  // Places without an output of their own keep the missing value instead of a target from the
  // previous step.
  std::fill(Targets.begin(), Targets.end(), MissingValue);
  for (size_t k = 0; k < Outputs.size() && k < Targets.size(); ++k)
    Targets[k] = Outputs[k]->TargetAt(g);
  MultiframeMask(Mask, Regime, *Inputs, TimeAxis, g, L);
  // The mask is filled in any case, but the models receive it in the multiframe regime alone;
  // otherwise they get null.
  const foundation::TCorvaBits* mask = Regime.RegimeKind == RegimeMultiframe ? &Mask : nullptr;
  if (net)
    Net->TrainStep(Regime, g, mask, Status, Targets, NNOut, Training.NNMomentum, Training.NNLearningRate,
                   Training, Orbs);
  // With the default settings the linear rate is 0.03 x 0.1 = 0.003.
  if (linear)
    Net->LinearTrainStep(Regime, g, mask, Status, Targets, LinOut, L, Training.NNMomentum,
                         Training.NNLinearFactor * Training.NNLearningRate, Orbs);
  return g;
}

// ---------------------------------------------------------------------------------------------
// Forecasts

void NNWorkspace::ResetLines(SeriesLines& Lines) const {
  const size_t n = static_cast<size_t>(TimeAxis.Count());
  for (size_t k = 0; k < Lines.size(); ++k)
    if (k < Outputs.size()) Lines[k].assign(n, MissingValue);
    else Lines[k].clear();
}

// Fills the given lines over First..Last, held to the axis. A null line set skips its model, and
// unless Both is set, so does a switched-off training flag. The lines should have been sized by
// ResetLines, since pointers to them are handed to the net.
bool NNWorkspace::ForecastRange(int32_t First, int32_t Last, int32_t Lbc, SeriesLines* NNLines,
                                SeriesLines* LinLines, bool Both,
                                const NNTrainingSettings& Training,
                                const std::function<bool(int32_t Index)>& Progress) {
  // Sized here only when needed, because sizing also resets the forecast factors.
  if (ForecastFactors.size() < static_cast<size_t>(Inputs->Count()) || NNOut.empty()) SizeVectors();
  Net->SetInputs(Inputs.get());
  const bool net = NNLines && (Both || Net->Header.TrainNet != 0) && Net->Size(1) > 0;
  const bool linear = LinLines && (Both || Net->Header.TrainLinear != 0);
  const int32_t m = std::min(OutputCount(), Net->Size(Net->LayerCount()));
  std::vector<SeriesLine*> nn, lin;
  for (int32_t k = 0; k < m; ++k) {
    if (net) nn.push_back(&(*NNLines)[static_cast<size_t>(k)]);
    if (linear) lin.push_back(&(*LinLines)[static_cast<size_t>(k)]);
  }
  First = std::max(First, 0);
  Last = std::min(Last, TimeAxis.Count() - 1);
  return Net->ForecastBars(First, Last, Lbc, ForecastFactors, Training, nn, lin, [&](int32_t Done) {
    // Done counts bars from 1, so with First = 10 the first report names index 10. Without a
    // Progress function the answer is true; otherwise its own answer is passed on.
    return !Progress || Progress(First + Done - 1);
  });
}

// Compares one forecast line with the targets of output K over First..Last, cut to the axis and
// the line's length. An output number out of range gives a default fit.
ForecastFit NNWorkspace::FitOf(const SeriesLine& Forecast, int32_t K, int32_t First,
                               int32_t Last) const {
  ForecastFit fit;
  if (K < 0 || K >= OutputCount()) return fit;
  const TStockEventStruct& out = *Outputs[static_cast<size_t>(K)];
  foundation::TCorvaDoubleAndDoubleList pairs;
  for (int32_t i = std::max(First, 0); i <= Last && static_cast<size_t>(i) < Forecast.size(); ++i) {
    const double f = Forecast[static_cast<size_t>(i)], t = out.TargetAt(i);
    // Future bars and gaps have no target or no forecast, and a missing value taken as a number
    // would spoil the measures.
    if (f == MissingValue || t == MissingValue) continue;
    pairs.Add(f, t);
  }
  fit.Pairs = pairs.ValidPairCount();
  fit.R = pairs.FitMeasure(0);
  fit.Determination = pairs.FitMeasure(2);
  fit.Deviation = pairs.FitMeasure(1);
  return fit;
}

void NNWorkspace::ComputePredictableZones(int32_t Window, int32_t Resolution, double Filter) {
  if (Outputs.empty()) return;
  const SeriesLine& nn = Line(SeriesNNAxis, 0);
  foundation::TCorvaDoubleAndDoubleList pairs;
  // Missing values are added too, unlike in FitOf: pair i has to stay at axis index i, because the
  // range passed to LocalCorrelation is given in axis indices.
  for (int32_t i = 0; i < TimeAxis.Count(); ++i)
    pairs.Add(Outputs[0]->TargetAt(i), static_cast<size_t>(i) < nn.size() ? nn[static_cast<size_t>(i)] : MissingValue);
  foundation::TCorvaDoubleList zones;
  pairs.LocalCorrelation(LbcIndex, LastPriceIndex(), Window, foundation::ObjectSet{2, 4, 8, 16},
                         Resolution, zones);
  SeriesLine& out = Line(SeriesZones, 0);
  out.assign(static_cast<size_t>(TimeAxis.Count()), MissingValue);
  for (int32_t i = 0; i < zones.Count() && i < TimeAxis.Count(); ++i) {
    const double v = zones.Get(i);
    // With a filter of 0.3 a correlation of 0.2 is blanked while -0.4 stays, as the size counts
    // and not the sign.
    out[static_cast<size_t>(i)] = v != MissingValue && std::fabs(v) < Filter ? MissingValue : v;
  }
}

// ---------------------------------------------------------------------------------------------
// Stop test

void NNWorkspace::ClearStopHistory() {
  StopSteps.clear();
  // Restarted with the history because StopSteps records this count; StepsSinceBuild runs on.
  StepsSinceReset = 0;
  for (SeriesLine& line : Series[SeriesNNStopHistory]) line.clear();
  for (SeriesLine& line : Series[SeriesLinStopHistory]) line.clear();
}

void NNWorkspace::AppendStopCorrelations(int32_t First, int32_t Last) {
  if (Last - First + 1 >= 2)
    for (int32_t k = 0; k < OutputCount(); ++k) {
      // The stop lines must already hold forecasts for First..Last. A missing correlation is
      // stored like any other, and StopConditionMet passes over it.
      Line(SeriesNNStopHistory, k).push_back(FitOf(Line(SeriesNNStop, k), k, First, Last).R);
      Line(SeriesLinStopHistory, k).push_back(FitOf(Line(SeriesLinStop, k), k, First, Last).R);
    }
  StopSteps.push_back(StepsSinceReset);
}

std::optional<std::string> NNWorkspace::StopConditionMet(double Threshold) const {
  for (int32_t k = 0; k < OutputCount(); ++k) {
    for (int group : {SeriesNNStopHistory, SeriesLinStopHistory}) {
      const SeriesLine& h = Line(group, k);
      // One measurement alone does not stop the training; a second must be there, though just the
      // latest is compared.
      if (h.size() < 2 || h.back() == MissingValue) continue;
      // Strictly above the threshold: at 0.8 a correlation of 0.8 goes on, and so does a strongly
      // negative one. The first match ends the search, the net being asked before the linear model
      // of the same output.
      if (h.back() > Threshold)
        return StopMessage(h.back(), Outputs[static_cast<size_t>(k)]->FullName, group == SeriesNNStopHistory);
    }
  }
  return std::nullopt;
}

std::string NNWorkspace::StopHistoryText(int32_t Row) const {
  const int32_t k = Row / 2;
  // Rows alternate between net and linear model, so row 5 is the linear model of output 2. The
  // sign is tested on Row because -1 / 2 is 0 and would pass as output 0.
  if (Row < 0 || k >= OutputCount()) return "";
  const SeriesLine& h = Line(Row % 2 == 0 ? SeriesNNStopHistory : SeriesLinStopHistory, k);
  foundation::TCorvaDoubleList list;
  for (double v : h) list.Add(v);
  const double mean = list.Mean(), deviation = list.StdDev();
  if (mean == MissingValue || deviation == MissingValue) return "";
  return " (av=" + foundation::FormatFixed(mean, 4, 3) + "; var=" + foundation::FormatFixed(deviation, 4, 3) +
         "; N=" + std::to_string(list.Count()) + ")";
}

// ---------------------------------------------------------------------------------------------
// Files

Outcome NNWorkspace::SaveNetFiles(const std::string& Base) {
  // The three files are written in turn and the first failure ends the save, leaving those already
  // written in place.
  if (Outcome o = WriteOutputsFile(Base + ".nn1", Outputs); !o) return o;
  // The inputs' events as they stand after training, their learned orbs included.
  models::TEvList trained;
  trained.Header = Criteria.Header;
  for (int32_t i = 0; i < Inputs->Count(); ++i) trained.AddItem(Inputs->At(i).Item);
  if (Outcome o = trained.SaveToFile(Base + ".nn2", ""); !o) return o;
  // Reached once the events are on disk: the criteria take over the learned orbs, so inputs built
  // from them later start with these and not with the earlier ones.
  Criteria.Clear();
  for (int32_t i = 0; i < Inputs->Count(); ++i) Criteria.AddItem(Inputs->At(i).Item);
  return Net->SaveToFile(Base + ".nn3", Regime);
}

Outcome NNWorkspace::OpenNetFiles(const std::string& Base, const InputSettings& Settings) {
  // All three files are read into local objects first, so a file that cannot be read leaves the
  // present outputs, criteria and net untouched. The time axis must exist already, since the
  // outputs are read against it.
  OutputList outputs;
  if (Outcome o = ReadOutputsFile(Base + ".nn1", model_.Prices(), TimeAxis, outputs); !o)
    return o;
  models::TEvList criteria;
  if (foundation::Result<int32_t> read = criteria.LoadFromFile(Base + ".nn2", ""); !read) return read.outcome();
  auto net = std::make_unique<TNeuroNet>(3, nullptr, random_);
  TTrainingRegime regime;
  regime.ErrorKind = Regime.ErrorKind;  // a version-5 file keeps the window's error kind
  if (Outcome o = net->LoadFromFile(Base + ".nn3", regime); !o) return o;
  Outputs = std::move(outputs);
  Criteria.Assign(criteria);
  Net = std::move(net);
  Regime.AssignStored(regime);
  // The regime's per-bar weights belong to this window's axis, not to the saved one.
  Regime.SetUniformWeights(TimeAxis);
  // Comes after the criteria and the net were replaced: it builds the inputs from the former and
  // links them to the latter, which was created without any.
  NewInputs(Settings);
  LinearResets = 0;
  PresenceFromInputs = true;
  return {};
}

}  // namespace neuralnet
