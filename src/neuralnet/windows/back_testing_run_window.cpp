/*
 * Runs a back-testing scenario in the neural net window: models are trained at a series of cursor
 * positions, their forecasts are measured against the targets, and the results are shown at the
 * end. The work stays on the calling thread, and a small progress window is kept alive by pumping
 * messages between steps; its buttons set flags that the run polls, so a stop or skip takes effect
 * at the next check. The run borrows the window's cursor, criteria and outputs and puts the cursor
 * back when done. Spectral and astronomical models get their inputs by driving an analysis window
 * at each position.
 */
#include "neuralnet/windows/back_testing_run_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>

#include "foundation/bare_file_name.h"
#include "foundation/file_replace.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/progress.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "neuralnet/neuralnet_context.h"
#include "neuralnet/nn_time_axis.h"
#include "neuralnet/windows/back_testing_picker.h"
#include "neuralnet/windows/back_testing_results_window.h"
#include "neuralnet/windows/nn_window.h"
#include "platform/memory_status.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "platform/window_messages.h"
#include "prices/price_series.h"
#include "prices/work_column.h"
#include "spectrum/windows/astro_cycles_window.h"
#include "spectrum/windows/spectrum_analyzer_window.h"

namespace neuralnet {

using foundation::MakeControl;

inline constexpr const char* BreakQuestion = "Do you really want to break the Back Testing procedure?";

// The window does not steer the run directly: Break and Skip write to the caller's flags, Pause is
// read back through Paused, and Preview calls back. Stop and Skip are held by reference and must
// outlive the window.
TWWQV_NN_BT_3::TWWQV_NN_BT_3(bool& Stop, bool& Skip, std::function<void()> Preview, QWidget* parent)
    : TCorvaFontForm(parent), stop_(Stop), skip_(Skip), preview_(std::move(Preview)) {
  setObjectName("WWQV_NN_BT_3");
  setWindowTitle("Back Testing");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeControl<QLabel>(this, "StaticText1", "Back Testing in Progress ..."));
  gauge1_ = MakeControl<QProgressBar>(this, "Gauge1");
  gauge1_->setRange(0, 100);
  layout->addWidget(gauge1_);
  auto* group = MakeControl<QGroupBox>(this, "GroupBox1", "Current Model");
  auto* gv = new QVBoxLayout(group);
  label1_ = MakeControl<QLabel>(group, "Label1");
  label2_ = MakeControl<QLabel>(group, "Label2");
  progress_bar1_ = MakeControl<QProgressBar>(group, "ProgressBar1");
  progress_bar1_->setRange(0, 100);
  gv->addWidget(label1_);
  gv->addWidget(label2_);
  gv->addWidget(progress_bar1_);
  layout->addWidget(group);
  panel1_ = MakeControl<QLabel>(this, "Panel1");
  layout->addWidget(panel1_);
  auto* row = new QHBoxLayout;
  speed_button1_ = MakeControl<QToolButton>(this, "SpeedButton1", "Pause");
  speed_button1_->setCheckable(true);
  bit_btn1_ = MakeControl<QPushButton>(this, "BitBtn1", "Break");
  bit_btn3_ = MakeControl<QPushButton>(this, "BitBtn3", "Skip");
  bit_btn2_ = MakeControl<QPushButton>(this, "BitBtn2", "Preview");
  bit_btn2_->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{speed_button1_, bit_btn1_, bit_btn3_, bit_btn2_}) row->addWidget(w);
  layout->addLayout(row);
  connect(bit_btn1_, &QPushButton::clicked, this, [this] {
    if (platform::MessageBox(BreakQuestion, "", platform::PromptButtons::YesNo) == platform::PromptAnswer::Yes) {
      stop_ = true;
      platform::ProcessMessages();
    }
  });
  connect(bit_btn3_, &QPushButton::clicked, this, [this] {
    skip_ = true;
    platform::ProcessMessages();
  });
  connect(bit_btn2_, &QPushButton::clicked, this, [this] {
    if (preview_) preview_();
  });
  resize(420, 230);
  CompleteCreation();
}

void TWWQV_NN_BT_3::SetModelText(const std::string& Text) { label1_->setText(QString::fromStdString(Text)); }
void TWWQV_NN_BT_3::SetLbcText(const std::string& Text) { label2_->setText(QString::fromStdString(Text)); }
void TWWQV_NN_BT_3::SetOverall(int Percent) {
  gauge1_->setValue(Percent);
  // Preview opens once 2 percent is reached. With 100 passes of equal cost the run reports 0, 1
  // and 2 percent on its first three, so the button works from the third.
  bit_btn2_->setEnabled(Percent >= 2);
}
void TWWQV_NN_BT_3::SetPositions(int Percent, bool Visible) {
  progress_bar1_->setVisible(Visible);
  progress_bar1_->setValue(Percent);
}
void TWWQV_NN_BT_3::SetEstimate(const std::string& Text) { panel1_->setText(QString::fromStdString(Text)); }
bool TWWQV_NN_BT_3::Paused() const { return speed_button1_->isChecked(); }

namespace {

// The run's state beside the window's.
class BackTestRun {
 public:
  BackTestRun(TTQV_NN_Window& Frame, TBack_Testing_Info& Scenario, BackTestResults& Results, const BTRunLinks& Links)
      : frame_(Frame), ws_(Frame.Workspace()), scenario_(Scenario), results_(Results), links_(Links) {}

  void Run();

 private:
  // 0 loaded, -1 to be skipped.
  int LoadInputModel(const TBT_Model_Info& Model);
  // The cycles of a spectral or astronomical model at the cursor as the criteria.
  void LoadCycleModel(const TBT_Model_Info& Model);
  void MoveCursor(int32_t Index);
  void SetViewRange();
  std::string DateText(int32_t Index) const;
  std::string LbcText() const;
  bool SavePicture(const std::string& Path);
  void Pump(int Times = 1);
  void Preview();
  std::function<double(int32_t)> Oscillator();

  TTQV_NN_Window& frame_;
  NNWorkspace& ws_;
  TBack_Testing_Info& scenario_;
  BackTestResults& results_;
  const BTRunLinks& links_;
  foundation::TPredictorProfile* profile_ = nullptr;
  models::TEvList start_criteria_;
  std::vector<std::string> report_;
  bool skip_ = false;
  TWWQV_NN_BT_3* progress_ = nullptr;
  prices::TTempArray oscillator_;
};

// The loop is what Pause does: messages are still handled, with 5 ms of sleep a turn to spare the
// processor, but the run goes no further. Break ends the wait as well; Skip only sets its flag and
// takes effect after Pause is released.
void BackTestRun::Pump(int Times) {
  for (int k = 0; k < Times; ++k) platform::ProcessMessages();
  while (progress_ && progress_->Paused() && !frame_.BackTestStop) {
    platform::ProcessMessagesNow();
    QThread::msleep(5);
  }
}

// Called from the Preview button while the run is handling messages, so the run is halted until
// the modal window closes. The statistics cover the results so far, and Run computes them again at
// the end.
void BackTestRun::Preview() {
  results_.ComputeStatistics(scenario_);
  BTResultsLinks l{links_.Glyphs, links_.Report, frame_.Links().Model->Prices().FileName};
  ShowBackTestingResults(scenario_, results_, l, progress_);
}

std::string BackTestRun::DateText(int32_t Index) const {
  if (Index < 0 || Index >= ws_.TimeAxis.Count() || !frame_.Links().TimeToText) return {};
  return frame_.Links().TimeToText(ws_.TimeAxis.Get(Index));
}

std::string BackTestRun::LbcText() const { return DateText(ws_.LbcIndexOf(profile_->TrainingEnd())); }

// CurrentModel must be set before, since the model's regime decides the first bar. Regime 1 starts
// ModelBars before the cursor: at index 1000 with 300 bars FirstBar is 700, at index 200 it is 0.
// Regime 2 leaves FirstBar alone.
void BackTestRun::MoveCursor(int32_t Index) {
  profile_->SetTrainingEnd(ws_.TimeAxis.Get(Index) + 1e-18);
  ws_.LbcIndex = Index;
  const TBT_Model_Info& model = scenario_.Models[size_t(scenario_.CurrentModel)];
  if (model.ModelRegime == 0) ws_.FirstBar = 0;
  if (model.ModelRegime == 1) ws_.FirstBar = std::max(0, Index - model.ModelBars);
}

void BackTestRun::SetViewRange() {
  const int32_t H = scenario_.MaxForecastBars();
  const int32_t L = ws_.LbcIndexOf(profile_->TrainingEnd());
  const int32_t n = ws_.TimeAxis.Count();
  if (n == 0) return;
  // The cursor sits about a third of the way into the view. With H = 20 and the cursor at 500 the
  // axis indices run from 500 - 12 = 488 to 525; they are clamped to the axis and then turned into
  // price bars.
  const int32_t a = std::clamp(L - (H + 5) / 2, 0, n - 1), b = std::clamp(L + H + 5, 0, n - 1);
  models::TFindDynamic& model = *frame_.Links().Model;
  ws_.View = GridRange{model.TimeToBarClamped(ws_.TimeAxis.Get(a)), model.TimeToBarClamped(ws_.TimeAxis.Get(b))};
  frame_.CalculateViewForecast(ws_.View, SeriesNNView, SeriesLinView, false);
  frame_.RepaintViews();
}

int BackTestRun::LoadInputModel(const TBT_Model_Info& Model) {
  if (IsSpecialModel(Model)) {
    LoadCycleModel(Model);
  } else if (Model.ModelFile == CurrentModelName) {
    frame_.TakeCriteria(start_criteria_);
  } else {
    const foundation::Result<std::string> file =
        foundation::FileInFolder(foundation::ProgramFolder(foundation::LibFolder), Model.ModelFile);
    if (!file.ok() || !frame_.LoadCriteriaFile(file.value())) return -1;
  }
  // By now the criteria are already replaced, so a -1 here leaves the window holding the list of
  // the model that is skipped.
  if (ws_.Criteria.Count() <= 1) return -1;
  frame_.SetHiddenUnits(Model.HiddenUnits);
  // Kind 1 trains the net alone, kind 2 the linear model alone, any other kind both.
  ws_.Net->Header.TrainNet = Model.ModelKind != 2;
  ws_.Net->Header.TrainLinear = Model.ModelKind != 1;
  return 0;
}

void BackTestRun::LoadCycleModel(const TBT_Model_Info& Model) {
  const bool spectral = IsSpectralModel(Model);
  const NNWindowLinks& l = frame_.Links();
  models::TEvList cycles;
  if ((spectral ? bool(l.RunSpectrumCycles) : bool(l.RunAstroCycles)) && links_.Style && !ws_.Outputs.empty()) {
    // The model's options are in force for this load only.
    const foundation::T_QV_All_Options kept = *links_.Style;
    if (spectral)
      links_.Style->SpectrumModel = Model.RangeOptions;
    else
      links_.Style->AstroCriteria = Model.TrainingOptions;
    const prices::IndexDefinition& target = ws_.Outputs[0]->Definition.Index;
    if (spectral) {
      // The trader looks at the analyzer of each position before the run goes on.
      const auto preview = [] { platform::MessageBox("Back Testing Preview", "", platform::PromptButtons::Ok); };
      l.RunSpectrumCycles(&frame_, target, cycles, scenario_.Preview ? std::function<void()>(preview) : nullptr);
    } else {
      l.RunAstroCycles(&frame_, target, cycles);
    }
    Pump(3);
    *links_.Style = kept;
  }
  // The static cycle is ensured: a load that found no cycle holds it alone and is skipped.
  frame_.TakeCriteria(cycles);
}

}  // namespace

// Opens the analyzer, calculates, has it add its cycles to Context.CycleBox and appends that box's
// content to Cycles. Without a model, a profile or a cycle box Cycles is left as it was.
void SpectrumCyclesAtCursor(QWidget* Parent, const spectrum::SpectrumAnalyzerContext& Context, models::TEvList& Cycles,
                            const std::function<void()>& WhileShown) {
  if (!Context.Model || !Context.Profile || !Context.CycleBox) return;
  // Messages are handled while the analyzer is open, so it can be closed and deleted meanwhile;
  // the guarded pointer turns null then, which is why it is tested again further down.
  QPointer<spectrum::TSS_S29N1> analyzer = new spectrum::TSS_S29N1(Context, Parent);
  if (Parent) analyzer->setFont(Parent->font());
  analyzer->SetOkCancelVisible(false);
  // Shown without calculating, with the calculation subset of the saved settings (never their
  // target); then the style's options, and the calculation.
  analyzer->LoadAllSettings = false;
  analyzer->Loading = true;
  analyzer->show();
  analyzer->ApplyStyleOptions();
  analyzer->Loading = false;
  analyzer->SpeedButton2Click();  // "Recalculate"
  platform::ProcessMessages();
  // A count above 0 takes that many of the strongest cycles; 0, or no style, extracts the cycles
  // and adds them all.
  const int32_t strongest = Context.SolutionStyle ? Context.SolutionStyle->SpectrumModel.WaveletCycles : 0;
  if (analyzer && strongest > 0) {
    analyzer->AddStrongestCycles(strongest);
  } else if (analyzer) {
    analyzer->BitBtn1Click();  // "Extract"
    analyzer->BitBtn7Click();  // "Add All Cycles"
  }
  platform::ProcessMessages();
  Cycles.Append(Context.CycleBox->CycleBoxModel);
  if (WhileShown) WhileShown();
  if (!analyzer) return;
  analyzer->close();
  // close may already have deleted the window, and it may also be refused; only a window that
  // still exists and is hidden is deleted here.
  if (analyzer && !analyzer->isVisible()) delete analyzer.data();
}

void AstroCyclesAtCursor(QWidget* Parent, const spectrum::AstroCyclesContext& Context,
                         const prices::IndexDefinition& Target, models::TEvList& Cycles, int32_t MinTerms) {
  if (!Context.Model || !Context.Profile || !Context.ModelClipboard) return;
  // What the clipboard held before is not this position's cycles.
  Context.ModelClipboard->Clear();
  spectrum::ShowAstroCyclesWindow(Parent, Context, Target, false, false, false, true, MinTerms);
  for (int k = 0; k < 3; ++k) platform::ProcessMessages();
  Cycles.Append(*Context.ModelClipboard);
}

namespace {

// Computed once per run, into oscillator_, for LBCShiftMode 1. The first output's own index serves
// when its Kind is 2, otherwise a fixed one with windows 1, 20 and 20. The returned function reads
// the member through this, so it must not outlive the run; it counts bars from 1 and gives
// MissingValue outside. A failed calculation returns an empty function.
std::function<double(int32_t)> BackTestRun::Oscillator() {
  prices::TTime_Set& prices = frame_.Links().Model->Prices();
  prices::IndexDefinition index;
  if (!ws_.Outputs.empty() && ws_.Outputs[0]->Definition.Kind == 2) {
    index = ws_.Outputs[0]->Definition.Index;
  } else {
    index.Kind = 3;
    index.RpoWindow1 = 1;
    index.RpoWindow2 = 20;
    index.RpoWindow3 = 20;
    index.RpoMethod = 1;
    index.RpoField = 3;
  }
  oscillator_ = prices::TTempArray(prices.Count());
  if (prices.CalcIndex(index, &oscillator_) == -1) return {};
  return [this](int32_t B) { return B >= 1 && B <= oscillator_.Count() ? oscillator_[B] : foundation::MissingValue; };
}

bool BackTestRun::SavePicture(const std::string& Path) {
  // One pixel is added each way, so a set size of 800 by 600 gives 801 by 601. A new QImage holds
  // undefined pixels, hence the white fill.
  QImage picture(links_.Report.PictureWidth + 1, links_.Report.PictureHeight + 1, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    // The painter lives in its own block because it must have finished with the image before save.
    QPainter p(&picture);
    frame_.DrawForecastChart(p, {0, 0, links_.Report.PictureWidth, links_.Report.PictureHeight}, true);
  }
  return picture.save(QString::fromStdString(Path), "JPG", links_.Report.PictureQuality);
}

std::string FreeMemoryText() {
  const double bytes = double(platform::QueryMemoryStatus().AvailableBytes);
  return "  Memory: " + foundation::FormatFixed(bytes / 1e6, 7, 3) + " Mb free";
}

// Break and Skip leave the loops below by break and not by return, so the lines that restore the
// cursor, close the progress window and enable the main window are still reached. Only the check
// at the top returns, before anything is changed.
void BackTestRun::Run() {
  profile_ = frame_.Links().Profile;
  if (!profile_ || ws_.TimeAxis.Count() == 0) return;
  // A Break in an earlier run leaves the flag set, and the model loop would then not start.
  frame_.BackTestStop = false;
  if (links_.MainWindow) {
    links_.MainWindow->setEnabled(false);
    platform::SendMessage(links_.MainWindow.data(), foundation::MsgShowMainPanels, 0, 0);
  }
  // The results must be allocated before the progress window exists, whose Preview reads them, and
  // before IncrementLabels is written by position.
  results_.AllocateResults(scenario_);
  auto progress = std::make_unique<TWWQV_NN_BT_3>(frame_.BackTestStop, skip_, [this] { Preview(); });
  progress_ = progress.get();
  progress->setWindowTitle(QString::fromStdString("Neural Net BackTesting: " +
                                                  QFileInfo(QString::fromStdString(scenario_.ScenarioFile)).fileName().toStdString()));
  progress->setFont(frame_.font());
  progress->move(1, 1);
  progress->show();
  // Pumping messages lets other commands in while the test runs; RunBackTesting turns a second
  // start away by this flag.
  frame_.BackTesting = true;

  // The scenario's outputs become the window's, through a file of the Temp folder.
  const std::string temp = foundation::ProgramFolder(foundation::TempFolderName);
  QDir().mkpath(QString::fromStdString(temp));
  const std::string outputs = temp + "$$$Temp1234.$$$";
  if (WriteOutputsFile(outputs, scenario_.Outputs).ok()) frame_.LoadOutputsFile(outputs);
  QFile::remove(QString::fromStdString(outputs));

  const double keptLbc = profile_->TrainingEnd();
  const int32_t keptFirst = ws_.FirstBar;
  const int32_t startLbc = ws_.LbcIndexOf(keptLbc);
  scenario_.ReportFile = ReportFileOf(links_.Report);
  QDir().mkpath(QString::fromStdString(foundation::ProgramFolder(foundation::ReportsFolder)));
  if (scenario_.CreatePictures) report_.push_back(ReportTitleLine());
  // LoadInputModel replaces the window's criteria, so the list found at the start is kept for
  // models named CurrentModelName.
  start_criteria_ = ws_.Criteria;
  const std::string criteriaFile = temp + "Qv_Inp_1$.SSS";
  (void)start_criteria_.SaveToFile(criteriaFile, "");
  Pump();

  // IncrementLBCTimes counts the positions after the first: 4 gives 5 positions, 0 or less gives
  // one.
  const int32_t I = std::max(0, scenario_.IncrementLBCTimes);
  const int32_t models = static_cast<int32_t>(scenario_.Models.size());
  std::vector<int64_t> cost(size_t(models), 0);
  int64_t total = 0, done = 0;
  for (int32_t m = 0; m < models; ++m) {
    // Progress is weighted by work rather than by passes. Models of cost 100 and 400 at two
    // positions each total 1000, and the passes begin at 0, 10, 20 and 60 percent.
    cost[size_t(m)] = scenario_.ModelWorkEstimate(scenario_.Models[size_t(m)]);
    total += cost[size_t(m)] * (I + 1);
  }
  foundation::TWaitAbout estimate;
  estimate.Start(0, total);
  progress->SetOverall(0);
  progress->SetPositions(0, I >= 2);
  frame_.ShowBuySellSignals(false);
  foundation::RandomGenerator random(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::function<double(int32_t)> oscillator = scenario_.LBCShiftMode == 1 ? Oscillator() : nullptr;

  // Counts each position begun, also one whose model then fails to load, so the numbers in the
  // picture names can have gaps.
  int32_t pass = 0;
  for (int32_t m = 0; m < models && !frame_.BackTestStop; ++m) {
    // Skip applies to one model, so the flag is cleared for the next.
    skip_ = false;
    std::vector<int32_t> used;
    const TBT_Model_Info& model = scenario_.Models[size_t(m)];
    bool loaded = false;
    for (int32_t i = 0; i <= I; ++i) {
      const int percent = total > 0 ? int(foundation::Round(100.0 * double(done) / double(total))) : 0;
      Pump();
      done += cost[size_t(m)];
      ++pass;
      // MoveCursor looks the model up through CurrentModel, so this comes before the cursor is
      // placed.
      scenario_.CurrentModel = m;
      scenario_.CurrentIncrement = i;
      if (model.ModelRegime == 0) frame_.SetAllBarsRegime();
      if (model.ModelRegime == 1) frame_.SetLastBarsRegime(model.ModelBars, model.ModelBars);
      if (model.ModelRegime == 2) frame_.SetMultiframeRegime(model.ModelSmoothing);
      const std::string label = "Model : " + ModelInfoText(model, 100, links_.Glyphs) + "  (" + std::to_string(m + 1) +
                                "/" + std::to_string(models) + ")";
      progress->SetModelText(label);
      progress->SetOverall(percent);
      if (I >= 2) progress->SetPositions(int(foundation::Round(100.0 * i / I)), true);
      Pump();
      if (i == 0 && scenario_.CreatePictures) {
        report_.push_back(ReportModelHeadLine(label));
        report_.push_back(ReportModelDescriptionLine(ModelInfoText(model, 108, links_.Glyphs)));
      }
      CursorRequest request{scenario_.LBCShiftMode, startLbc, i, scenario_.IncrementShift, ws_.LastPriceIndex(),
                            ws_.TimeAxis.Count(), scenario_.MaxForecastBars(), oscillator};
      const CursorPlace place = PlaceCursor(request, used, random);
      if (place.Index >= 0) MoveCursor(place.Index);
      SetViewRange();
      Pump(5);
      if (place.ErrorText.empty()) progress->SetLbcText("LBC : " + LbcText());
      // An error text from PlaceCursor, like Skip, ends this model: its later positions are not
      // tried.
      if (!place.ErrorText.empty() || skip_) break;
      const std::string interval = DateText(ws_.FirstBar) + " - " + DateText(place.Index);
      // An ordinary model is loaded once, at its first position, and kept for the others. The
      // cycles of a spectral or astronomical model belong to the cursor, so they are found anew
      // each time.
      if (!frame_.BackTestStop && (i == 0 || IsSpecialModel(model))) {
        if (LoadInputModel(model) != 0) {
          // A model that does not load is skipped at every position.
          if (scenario_.CreatePictures) report_.push_back(ReportSkippedLine(ModelInfoText(model, 100, links_.Glyphs)));
          results_.IncrementLabels[size_t(i)] = foundation::CutToChars(LbcText(), 30);
          // The cycles of the next position may load.
          if (IsSpecialModel(model)) continue;
          break;
        }
        loaded = true;
        frame_.CalculateEvents();
      }
      if (!loaded || skip_) break;
      SetViewRange();
      results_.IncrementLabels[size_t(i)] = foundation::CutToChars(LbcText(), 30);
      // In shift modes 1 and 2 these two commands run at each position even when the scenario does
      // not ask for randomizing.
      if (!frame_.BackTestStop && (scenario_.RandomizeBeforeTraining || scenario_.LBCShiftMode == 1 ||
                                   scenario_.LBCShiftMode == 2)) {
        frame_.SpeedButton19Click();
        frame_.SpeedButton8Click();
      }
      std::string performance;
      if (skip_) break;
      if (!frame_.BackTestStop) {
        frame_.DefaultSteps = scenario_.StepsForCurrentModel();
        frame_.SpeedButton1Click(true);
      }
      // Skip pressed during the training ends the model here, and this position gets neither
      // results nor a picture.
      if (skip_) break;
      if (!frame_.BackTestStop) {
        PassSeries series;
        series.Lbc = ws_.LbcIndexOf(profile_->TrainingEnd());
        series.Count = ws_.TimeAxis.Count();
        SeriesLines nn, lin;
        // Forecast fills both line sets and Value only reads them, so Value gives MissingValue
        // until Forecast has run. The three functions refer to locals of this block and serve only
        // the EvaluateCriteria call below.
        series.Forecast = [&](int32_t First, int32_t Last) {
          ws_.ResetLines(nn);
          ws_.ResetLines(lin);
          ws_.ForecastRange(First, Last, series.Lbc, &nn, &lin, true, *frame_.Links().Training, {});
        };
        series.Target = [this](int32_t K, int32_t B) { return ws_.Outputs[size_t(K)]->TargetAt(B); };
        series.Value = [&](int32_t K, int32_t Side, int32_t B) {
          const SeriesLines& lines = Side == 0 ? nn : lin;
          if (size_t(K) >= lines.size() || B < 0 || size_t(B) >= lines[size_t(K)].size()) return foundation::MissingValue;
          return lines[size_t(K)][size_t(B)];
        };
        performance = EvaluateCriteria(scenario_, m, i, series, results_);
      }
      if (scenario_.CreatePictures) {
        const std::string picture = PictureNameOf(scenario_.ReportFile, pass);
        // The view was last calculated before the training, so it is made again for the picture. A
        // position broken off by Break during the training still gets its picture, but no
        // performance line.
        frame_.CalculateViewForecast(ws_.View, SeriesNNView, SeriesLinView, false);
        const bool saved = SavePicture(foundation::ProgramFolder(foundation::ReportsFolder) + picture);
        report_.push_back(saved ? ReportPictureLine(picture) : ReportPictureNotSavedLine(picture));
        report_.push_back(ReportLbcLine("LBC : " + LbcText()));
        report_.push_back(ReportIntervalLine(interval));
        if (!performance.empty()) report_.push_back(ReportPerformanceLine(performance));
      }
      if (frame_.BackTestStop) break;
      if (pass > 5) estimate.Update(done);
      std::string eta;
      estimate.Text(eta);
      progress->SetEstimate(eta + FreeMemoryText());
    }
  }
  progress->SetPositions(100, I >= 2);
  progress->SetOverall(100);
  Pump();
  frame_.BackTesting = false;
  // Training end, first bar and index are put back together, as MoveCursor changed them, and
  // before LbcMoved is called.
  profile_->SetTrainingEnd(keptLbc);
  ws_.FirstBar = keptFirst;
  ws_.LbcIndex = startLbc;
  if (scenario_.CreatePictures) {
    std::string text;
    for (const std::string& line : report_) text += line + "\n";
    text += ReportEndText();
    if (const foundation::Outcome o = foundation::WriteFileReplacing(scenario_.ReportFile, text); !o.ok())
      platform::MessageBox(o.message());
    Pump(3);
  }
  QFile::remove(QString::fromStdString(criteriaFile));
  results_.ComputeStatistics(scenario_);
  progress->hide();
  if (links_.MainWindow) {
    links_.MainWindow->setEnabled(true);
    platform::SendMessage(links_.MainWindow.data(), foundation::MsgShowMainPanels, 1, 0);
  }
  frame_.LbcMoved();
  // Pump looks at progress_, so it is cleared before the window is destroyed.
  progress_ = nullptr;
  progress.reset();
  BTResultsLinks l{links_.Glyphs, links_.Report, frame_.Links().Model->Prices().FileName};
  ShowBackTestingResults(scenario_, results_, l, links_.MainWindow ? links_.MainWindow.data() : nullptr);
}

}  // namespace

// Does nothing while a test or a training is under way. Frame's links must hold a model, which
// ExecuteBackTestingScenario checks.
void RunBackTesting(TTQV_NN_Window& Frame, TBack_Testing_Info& Scenario, BackTestResults& Results,
                    const BTRunLinks& Links) {
  if (Frame.BackTesting || Frame.Training()) return;
  BackTestRun run(Frame, Scenario, Results, Links);
  run.Run();
}

// Lets the user pick a scenario file and runs it. The scenario is read into Net and stays there
// after the run, and its ScenarioFile is what the picker opens with next time.
void ExecuteBackTestingScenario(TTQV_NN_Window& Frame, NeuralNetContext& Net, QWidget* MainWindow) {
  NNWorkspace& ws = Frame.Workspace();
  const NNWindowLinks& l = Frame.Links();
  if (!l.Model || !l.Profile) return;
  BTPickerLinks links;
  links.Prices = &l.Model->Prices();
  links.TimeAxis = &ws.TimeAxis;
  links.Profile = l.Profile;
  links.ProfileOptions = &Net.foundation.predictor;
  links.Spectrum = Net.foundation.solution_style.SpectrumModel;
  links.Astro = Net.foundation.solution_style.AstroCriteria;
  links.Report = &Net.bt_report;
  links.AvailablePoints = AvailableTestPoints(*links.Prices, ws.TimeAxis, *l.Profile);
  TBack_Testing_Info& scenario = Net.bt_scenario;
  const std::string file = PickBackTestScenario(scenario.ScenarioFile, links, MainWindow);
  if (file.empty()) return;
  const foundation::Outcome read = scenario.LoadScenario(file, *links.Prices, ws.TimeAxis, links.Spectrum, links.Astro);
  if (!read.ok()) {
    platform::MessageBox(read.message());
    return;
  }
  // The results live here because the results window only refers to them; it is modal and closes
  // before RunBackTesting returns.
  BackTestResults results;
  RunBackTesting(Frame, scenario, results, {Net.bt_report, Net.foundation.glyphs, MainWindow, &Net.foundation.solution_style});
}

}  // namespace neuralnet
