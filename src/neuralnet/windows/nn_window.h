#pragma once
// TTQV_NN_Window: the working surface of one neural-net forecast, held by its host window
// TWWQV_NN. The user builds the forecast in three steps: the outputs (price events or curves the
// net learns), the criteria (an events model whose events become the inputs) and the training on
// the bars before the learning-bound cursor, with its forecast up to the end of the grid. The
// results show in the main window's results panel; the host draws the forecast on the main chart.
//
// The training runs in the click handler in slices: it lets pending messages run every few
// steps (platform::ProcessMessages), so that "Stop", "Pause" and the paints answer at once. The
// forecasts are computed into work lines and put in place whole, so that whatever paints
// meanwhile reads a complete forecast. The flags below keep the handlers that run inside a loop
// from starting a second computation.
//
// The implementation is split by area: nn_window.cpp (controls, set-up, structure, rules),
// nn_window_training.cpp (training, forecasts, stop test), nn_window_drawing.cpp (results panel,
// mouse, view hooks) and nn_window_files.cpp (files and the commands of steps 1 and 2).

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <array>

#include "foundation/bit_array.h"
#include "neuralnet/nn_workspace.h"
#include "neuralnet/windows/nn_window_links.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolButton;

namespace foundation {
class ServePanelShape;
}
namespace prices {
class NumberInput;
}

namespace neuralnet {

class NNPaintBox;
class TQV_NN_InfoWindow;
class TWWQV_NN;

// The texts the window shows.
inline constexpr const char* CalculatingEventsText = "Calculating Events ...";
inline constexpr const char* CalculatingResultText = "Calculating NN result ...";
inline constexpr const char* OpenedNetStepsText = "Reading NN ... 10 training steps compute the inputs";
inline constexpr const char* LinearUnstableText = "Linear model is unstable!";
inline constexpr const char* LeftOutCriteriaText =
    "These criteria need objects whose positions the model does not compute; they are left out:";

// LeftOutCriteriaText, then a line for each criterion left out: its number and the objects.
std::string LeftOutText(const std::vector<LeftOutInput>& LeftOut,
                        const std::array<std::string, foundation::NumObjectSlots>& ObjectNames);

class TTQV_NN_Window : public QWidget {
  Q_OBJECT
 public:
  explicit TTQV_NN_Window(QWidget* parent = nullptr);
  ~TTQV_NN_Window() override;

  // ---- Set-up (nn_window.cpp) ----
  // Once, by the host: the captions, the fields, the viewed range around the cursor, the results
  // boxes' hooks. Then BuildTimeAxis.
  void Setup(const NNWindowLinks& Links, TWWQV_NN* Host);
  // Frees what the window computes with; the main chart is repainted.
  void Release();
  void BuildTimeAxis();
  // A new net for the criteria and outputs (nothing without either); a refused build is shown.
  void RebuildNet();
  void RefreshOutputList();
  void ClearOutputs();
  // Every input at every index; false when stopped or refused (the refusal is shown).
  bool CalculateEvents();
  void ShowSizeInfo();
  void ShowTopology();
  // The button rules (Timer1).
  void Timer1Timer();

  // After the criteria changed: new inputs over them and a new net, unless the net is locked or
  // a computation runs (the rule of "NN Criteria Master", which then stays disabled).
  void RebuildInputs();
  QMenu* InputsMenu() const { return popup_menu3_; }

  NNWorkspace& Workspace() { return *ws_; }
  const NNWorkspace& Workspace() const { return *ws_; }
  const NNWindowLinks& Links() const { return links_; }
  std::string ModelName;   // the host's caption at opening, the results panel's title
  int32_t FrameColor = -1;
  int32_t DefaultSteps = 10;
  QLabel* ProgressLabel = nullptr;  // set by the solution runner
  double VerifyCorrelation = foundation::MissingValue;
  std::string NetFileName;

  // ---- Flags ----
  bool Training() const { return training_; }
  bool StopRequested = false;
  bool Cancel = false;
  bool CalcBreak = false;
  bool ViewBusy = false;
  bool Closing = false;
  bool CloseRequested = false;
  bool HostClosing = false;
  bool BackTesting = false;
  bool BackTestStop = false;
  // A computation with the progress panel runs ("Panel4 shows").
  bool Calculating() const { return calculating_ > 0; }
  // A computation runs that keeps the user's commands waiting. The view forecasts that the
  // training loop refreshes are not one: "Stop" and "View All Test Points" stay enabled.
  bool BusyForCommands() const { return calculating_ - training_refreshes_ > 0; }
  // A loop of this window is on the stack (training, events, a forecast).
  bool InLoop() const { return loops_ > 0; }

  // ---- Training and forecasts (nn_window_training.cpp) ----
  // "Training"; FromCode for a run started by code (DefaultSteps steps).
  void SpeedButton1Click(bool FromCode = false);
  void SpeedButton2Click();   // "Stop"
  void SpeedButton7Click();   // "NN Criteria Master"
  void SpeedButton18Click();  // "Stop" of the progress panel
  void SpeedButton19Click();  // "Randomize NN"
  void SpeedButton8Click();   // "Randomize Suboptimization Parameters"
  void WaitForViewCalculation();
  // "Main Window" and "Recalculate": the forecast of every output at every index.
  void CalculateFullForecast();
  // The forecast over the grid points of Range into groups NNGroup and LinGroup, with the
  // correlation grid when WithGrid; First and Last the indices covered.
  void CalculateViewForecast(GridRange Range, int NNGroup, int LinGroup, bool WithGrid);
  // Script operation: DefaultSteps := Steps for one run from code, then the results panel.
  void TrainSteps(int32_t Steps);
  void ClearStopHistory();
  void RecordStopCorrelations();
  void FillStopCheckList();
  int64_t StepsOfLastRun() const { return last_run_steps_; }
  int64_t RefreshesOfLastRun() const { return last_run_refreshes_; }

  // ---- Results panel, drawing and mouse (nn_window_drawing.cpp) ----
  void SpeedButton9Click();
  void M1Paint(QPainter& Canvas, const QRect& Client);
  void M2Paint(QPainter& Canvas, const QRect& Client);
  void DrawForecastChart(QPainter& Canvas, const foundation::ScreenRect& Rect, bool Erase);
  // Box 1 the diagram, 2 the forecast chart.
  void BoxMouseDown(int Box, int X, int Y);
  void BoxMouseMove(int Box, int X, int Y);
  void BoxMouseUp(int Box, int X, int Y);
  void ExpandView();
  void NarrowView();
  void ShiftViewRight();
  void ShiftViewLeft();
  void Interval_Manipulation_Set_All_Testing_Points();
  // Tracking lines reset, both results boxes and the stop diagram drawn anew.
  void RepaintViews();
  void PaintStopDiagram(QPainter& Canvas, const QRect& Client);
  // The moment under X of a box's range.
  double BoxMoment(int Box, int X) const;
  // The forecast on the main chart (the host's projection).
  void DrawProjection(QPainter& Canvas, const foundation::ScreenRect& Rect, bool StripDown,
                      bool* AnyLine);

  // ---- Files and commands (nn_window_files.cpp) ----
  void SaveNet();
  void OpenNet();
  // OpenNet after the browser: the chosen net's .nn1 file and "As Template".
  void OpenNetFile(const std::string& Nn1File, bool AsTemplate);
  void SpeedButton13Click();  // "Read NN Price Events"
  void SpeedButton14Click();  // "Save NN Price Events"
  void SpeedButton15Click();  // "Read NN Criteria"
  void SpeedButton16Click();  // "Save NN Criteria"
  void SpeedButton3Click();   // "NN Outputs Master"
  void SpeedButton4Click();   // "Delete Price Events"
  void SpeedButton5Click();   // "Delete All Price Events"
  void SetOutput(const OutputEventDefinition& Definition);
  // Criteria := a copy of the events clipboard, then the criteria reset.
  void TakeCriteriaFromGlobalList();
  // Criteria := Model, then the criteria reset.
  void TakeCriteria(const models::TEvList& Model);
  void SetHiddenUnits(int32_t Count);
  void ApplyOutputColors();
  void ShowOutputColor();
  // The cursor one bar back or ahead.
  void ShiftLbc(int32_t Bars);
  // After the cursor moved: the status bar's "LBC:" text, the main chart, and the windows told
  // (the chart's colours and every net's cursor index and test points follow).
  void LbcMoved();
  // The autosave of the training loop; its failure is shown in the status line.
  void AutoSaveNet();
  // The net's header facts of a save from the "Save Neural Net" window's values.
  void SaveNetTo(const std::string& Base);

  // ---- Training regime, learning rate, options and colours (nn_window_regime.cpp) ----
  void TrainingRegimeCommand();  // "Training Regime"
  void LearningRateCommand();    // "Set Learning Rate"
  void NNOptionsCommand();       // "NN Options"
  void OutputColoursCommand();   // "Colors" of the selected output

  // ---- Operations for scripts and training runs (nn_window_operations.cpp) ----
  // Criteria := the events of an events file, or of a model text whose lines are separated by
  // character 1, then the criteria reset; false (nothing changed) when the file is missing or
  // either cannot be read.
  bool LoadCriteriaFile(const std::string& FileName);
  bool LoadCriteriaText(const std::string& Text);
  // The outputs of an outputs file, when it exists and reads; false otherwise.
  bool LoadOutputsFile(const std::string& FileName);
  // Output i is drawn (checked) when i is in Items.
  void SetCheckedItems(const std::vector<int32_t>& Items);
  // The first output's net and linear line colours, each unless -1; the host told the colour.
  void SetOutputColors(int32_t NNColor, int32_t LinColor);
  void SetAllBarsRegime();
  // The last N bars before the cursor, Fallback when not -1 and N reaches the cursor's index.
  void SetLastBarsRegime(int32_t N, int32_t Fallback);
  // Multiframe training, with the memory unless it is missing (1e10).
  void SetMultiframeRegime(double Memory);
  // The hidden units and the regime's kind, bars and memory at once.
  void SetRegime(int32_t Kind, int32_t Bars, double Memory, int32_t HiddenUnits);
  // Only the linear model trains and shows.
  void UseLinearModelOnly();
  // Trains Steps1 steps with the cursor moved BarsBack bars back, keeps the correlation of the
  // net's forecast of output 0 with its target over the bars moved over (VerifyCorrelation),
  // puts the cursor back and trains Steps2 steps; the stages after a Stop are skipped.
  void TrainVerifyRetrain(int32_t Steps1, int32_t BarsBack, int32_t Steps2);
  // ---- Buy/sell signals (nn_window_signals.cpp) ----
  // The marks of the ranges Which (SignalRange flags) recomputed, the signal text refilled.
  void RecalcSignals(int Which);
  // Checks or unchecks "Buy/Sell Signals" as a click would.
  void ShowBuySellSignals(bool On);
  void BitBtnBuySellSignalsClick();  // "Buy/Sell Signals Algorithm Editor"
  void BitBtnBuySellReportClick();   // "Buy/Sell Strategy Report"
  void SpeedButton27Click();         // "st": the forecast to the strategy table
  QCheckBox* BuySellBox() const { return check_box_show_buysell_; }
  QTextEdit* SignalText() const { return rich_edit_bss_; }

  // ---- Controls the host and the tests reach ----
  QToolButton* TrainingButton() const { return speed_button1_; }
  QToolButton* StopButton() const { return speed_button2_; }
  QToolButton* PauseButton() const { return speed_button25_; }
  QToolButton* ResultsButton() const { return speed_button9_; }
  QToolButton* OpenNetButton() const { return speed_button10_; }
  QToolButton* CriteriaMasterButton() const { return speed_button7_; }
  QToolButton* CalculationStopButton() const { return speed_button18_; }
  QPushButton* MainWindowButton() const { return bit_btn1_; }
  QListWidget* OutputList() const { return check_list_box1_; }
  QCheckBox* ShowNNBox() const { return check_box_show_nn_; }
  QCheckBox* ShowLinearBox() const { return check_box_show_bb_; }
  QCheckBox* ZonesBox() const { return check_box3_; }
  QSpinBox* ForecastWidth() const { return spin_edit3_; }
  QSpinBox* HighlightSpin() const { return spin_edit6_; }
  foundation::ServePanelShape* Shape1() const { return shape1_; }
  QComboBox* TrainCombo() const { return combo_box1_; }
  QLabel* StatusPanel() const { return panel1_; }
  bool OutputChecked(int32_t K) const;
  // "Astro Box": the criteria weighted by the linear model to the Bradley barometer.
  void BitBtn4Click();

 private:
  friend class TWWQV_NN;

  // nn_window.cpp
  void BuildControls();
  void ConnectHandlers();
  void SetRussianCaptions();
  bool DataReady() const;
  double Lbc() const;
  void RepaintChart();
  std::string Status(int Panel) const;
  void SetStatus(int Panel, const std::string& Text);
  void ShowProgressPanel(bool On);
  // Gauge and the panel's deferred showing while a computation runs.
  void Progress(int Percent);
  // ListBox1: each input's event with its orb; Whole lists them anew, else only the orbs that
  // learn are brought up to date.
  void RefreshInputList(bool Whole = false);
  // The current input settings and scan settings.
  InputSettings CurrentInputSettings() const;
  void OutputsChanged();
  void CriteriaChanged();

  // nn_window_training.cpp
  bool RefreshDuringTraining();
  void WaitWhilePaused();
  void RandomizeParameters(bool NetToo);
  void FillCorrelationGrid(int32_t First, int32_t Last);

  // nn_window_inputs.cpp: the inputs menu and the "Experimental" page.
  void BuildInputTools();
  void ConnectInputTools();
  void EnableInputTools();
  bool CriteriaEditable() const;
  void TakeIntoCriteria(const models::TEvList& Source, bool Replace);
  void BitBtn23Click();  // "Non Linear Spectrum"
  void SpeedButton22Click();  // "Save to Excel File": the selected output's forecast
  // nn_window_signals.cpp
  void BuildSignalControls(QWidget* View);
  void ConnectSignalHandlers();
  void RepaintSignals();
  // The arrows of output K's line of Group (its marks in MarksGroup) when "Buy/Sell Signals"
  // is checked.
  void DrawOutputMarks(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t K, int Group,
                       int MarksGroup, int32_t First, int32_t Last, double TLeft, double TRight,
                       double Min, double Max) const;

  // nn_window_drawing.cpp
  void HookResultsPanel();
  void EndDrag(int Box);
  void SetView(GridRange Range);
  // The viewed range asked for by a view command: at once, or after the view forecast under
  // way (the command is not lost).
  void RequestView(GridRange Range);
  void ApplyPendingView();
  // A view button's move of the range, unless refused or a view forecast runs.
  void MoveView(std::optional<GridRange> (*Move)(GridRange, int32_t));
  void AfterViewChange();
  NNPaintBox* Box(int Box) const;
  int32_t BoxGridPoint(int Box, int X) const;

  NNWindowLinks links_;
  QPointer<TWWQV_NN> host_;
  std::unique_ptr<foundation::RandomGenerator> own_random_;
  std::unique_ptr<NNWorkspace> ws_;
  NNTrainingSettings own_training_;
  NNOrbOptions own_orbs_;
  std::unique_ptr<foundation::TCorvaBits> mask_;
  std::string step_status_;
  bool training_ = false;
  bool chart_note_trained_ = false;
  bool inputs_listed_ = false;  // ListBox1 holds the current inputs  // the main chart was last drawn with "Press ..."
  bool drag_active_ = false;
  int32_t drag_x0_ = foundation::NoTrackLine, drag_y0_ = 0, drag_x1_ = 0, drag_y1_ = 0;
  int calculating_ = 0;
  int training_refreshes_ = 0;  // of calculating_, the view forecasts inside the training loop
  std::optional<GridRange> pending_view_;
  int loops_ = 0;
  int64_t last_run_steps_ = 0;
  int64_t last_run_refreshes_ = 0;
  qint64 progress_started_ = 0;
  std::string kept_status_;
  // The forecasts in the making.
  SeriesLines work_nn_, work_lin_;

  // Step 1.
  QLabel* static_text1_;
  QListWidget* check_list_box1_;
  QToolButton* speed_button3_;
  QToolButton* speed_button4_;
  QToolButton* speed_button5_;
  QToolButton* speed_button13_;
  QToolButton* speed_button14_;
  QToolButton* speed_button17_;
  // Step 2.
  QLabel* static_text2_;
  QToolButton* speed_button7_;
  QToolButton* speed_button26_;
  QMenu* popup_menu3_ = nullptr;
  QPushButton* bit_btn4_ = nullptr;
  QPushButton* bit_btn23_ = nullptr;
  QToolButton* speed_button15_;
  QToolButton* speed_button16_;
  QToolButton* speed_button6_;
  // Step 3.
  QLabel* static_text3_;
  QToolButton* speed_button1_;
  QToolButton* speed_button2_;
  QToolButton* speed_button25_;
  QToolButton* speed_button19_;
  QToolButton* speed_button8_;
  QPushButton* bit_btn1_;
  QPushButton* bit_btn3_;
  QPushButton* bit_btn2_;
  QToolButton* speed_button28_;
  QToolButton* speed_button24_;
  QLabel* panel1_;
  QLabel* panel2_;
  QLabel* panel5_;
  QLabel* panel8_;
  QLabel* panel9_;
  QLabel* panel11_;
  QFrame* panel4_;
  QProgressBar* gauge3_;
  QToolButton* speed_button18_;
  // Files, results panel, back testing, lock.
  QToolButton* speed_button10_;
  QToolButton* speed_button12_;
  QToolButton* speed_button9_;
  QToolButton* speed_button21_;
  QToolButton* speed_button11_;
  QCheckBox* check_box1_;
  QToolButton* lbc_back_;
  QToolButton* lbc_ahead_;
  foundation::ServePanelShape* shape1_;
  QLabel* image3_;
  QTabWidget* pages_;
  // View.
  QLabel* label1_;
  QLabel* label2_;
  QLabel* label3_;
  QLabel* label4_;
  QLabel* label13_;
  QLabel* label14_;
  QSpinBox* spin_edit1_;
  QSpinBox* spin_edit3_;
  QSpinBox* spin_edit_prl_;
  QSpinBox* spin_edit6_;
  QCheckBox* check_box_prch_;
  QCheckBox* check_box_mp_;
  QCheckBox* check_box_ssc_;
  QCheckBox* check_box_show_nn_;
  QCheckBox* check_box_show_bb_;
  QCheckBox* check_box_prevent1_;
  QCheckBox* check_box_show_buysell_;
  QCheckBox* check_box8_;
  QCheckBox* check_box5_;
  QCheckBox* check_box6_;
  QCheckBox* check_box7_;
  QComboBox* combo_box_bss_;
  QPushButton* bit_btn_buysell_signals_;
  QPushButton* bit_btn_buysell_report_;
  QComboBox* combo_box3_ = nullptr;
  QTextEdit* rich_edit_bss_ = nullptr;
  QToolButton* speed_button27_ = nullptr;
  QToolButton* speed_button22_;
  // Training.
  QGroupBox* group_box2_;
  QLabel* label5_;
  QComboBox* combo_box1_;
  QGroupBox* group_box1_;
  QSpinBox* spin_edit2_;
  QCheckBox* check_box4_;
  QSpinBox* spin_edit7_;
  QCheckBox* check_box3_;
  QLabel* label8_;
  QLabel* label9_;
  QLabel* label10_;
  QLabel* label11_;
  QLabel* label12_;
  QSpinBox* spin_edit4_;
  QSpinBox* spin_edit5_;
  prices::NumberInput* num_inp2_;
  // Stop options.
  QLabel* label6_;
  QLabel* label7_;
  QComboBox* combo_box2_;
  QCheckBox* check_box2_;
  prices::NumberInput* num_inp1_;
  QListWidget* check_list_box2_;
  NNPaintBox* paint_box1_;
  QToolButton* speed_button20_;
  // Inputs.
  QListWidget* list_box1_;
  QTimer* timer1_;
};

}  // namespace neuralnet
