#pragma once
// The program's main window TForm1: its main tool panel, the chart tool panel beside the price
// chart, the pages under the chart ("Solutions", "VazidAdezod"), the menus and the status bar;
// the opening of a price history and the sizing of the model's grid to it; the chart, its mouse,
// the viewed interval with its zoom history and the learning-bound cursor; the link to the
// companion program; and the messages through which other windows drive it.
//
// The window works on the program's state, which the program block owns and hands to it
// (MainFormInputs). Commands whose windows are not built yet are shown disabled with their hint.

#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/message_codes.h"
#include "astro/aspects.h"
#include "astro/chart_computation.h"
#include "astro/planetary_time.h"
#include "chartdata/option_arrays.h"
#include "foundation/chart_record.h"
#include "foundation/predictor_profile.h"
#include "foundation/solution_style.h"
#include "foundation/windows/picture_dialog.h"
#include "foundation/windows/predictor_form.h"
#include "chartdata/object_use.h"
#include "chartdata/wheel_context.h"
#include "chartdata/wheel_drawing.h"
#include "mainwin/chart_pointer.h"
#include "mainwin/golden_mean.h"
#include "mainwin/windows/time_frame_window.h"
#include "mainwin/main_chart.h"
#include "mainwin/main_window_settings.h"
#include "mainwin/model_object.h"
#include "mainwin/viewed_interval.h"
#include "models/black_box_weights.h"
#include "models/knowledge_base.h"
#include "platform/program_starter.h"
#include "platform/window_messages.h"
#include "prices/price_events.h"
#include "prices/standard_ratios.h"
#include "prices/windows/add_indicator.h"
#include "prices/windows/filtered_wave_window.h"

namespace events {
class TEventsList;
struct EventOptions;
struct EventTextSettings;
struct ScanSettings;
}

namespace models {
class TFindDynamic;
class TWW_EdEv;
class TKnowledgeDB;
class TWW_Knowl;
}

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolButton;

namespace mainwin {

class ChartPaintBox;
class PaintStrip;
class TTQV_About;

// The status line's word on an approximate Pluto.
inline constexpr const char* PlutoApproximateNotice =
    "Pluto is approximate before 1890 and after 2100.";
// The caption while the program pauses.
inline constexpr const char* PauseCaption = "Quarvel: Pause. Press Ctrl-P to continue ...";
inline constexpr const char* ExitQuestion = "Вы действительно выходите из программы (Да/Нет)";
// Asked at close when the knowledge base changed since it was loaded or saved.
inline std::string KnowledgeChangedQuestion(const std::string& FileName) {
  return "The Knoweledge DB file " + FileName + " was changed. Do your want save it ?";
}
inline constexpr const char* CloseStrategiesQuestion = "Do you want to close strategies?";
// The events view's "Calculate" without events in the model.
inline constexpr const char* NoModelMessage = "Логическое выражение неопределено !";
// The product's support page ("Support Online").
inline constexpr const char* SupportPageAddress = "https://quarvel.example.org/support";

// The cursor modes of the chart's mouse.
enum CursorMode : uint8_t {
  CursorPointer = 0,
  CursorMagnify = 1,
  CursorLineWindow = 5,
  CursorLearningBound = 100,
};

// The price file open dialog: true when a history was loaded or the bar size changed; it sets
// the series' bar step and the grid's span (the history and the bars ahead).
using PriceOpenDialog = std::function<bool(QWidget* Parent, ModelObject& Model)>;

// What the main window works on; every record outlives it.
struct MainFormInputs {
  ModelObject* Model = nullptr;
  prices::TPrice_Ev_TTime_Set* PriceEvents = nullptr;
  foundation::PredictorProfileOptions* ProfileOptions = nullptr;
  MainWindowSettings* Settings = nullptr;
  ChartPointer* Pointer = nullptr;
  foundation::ChartTableArray* Charts = nullptr;
  // The system options: the chart-data dialog's folder starts in the program folder.
  chartdata::SystemOptionsRecord* System = nullptr;
  // The first of the program's aspect lists: the aspects of chart 1.
  astro::AspectList* Chart1Aspects = nullptr;
  const astro::CalcOptionsRecord* Calc = nullptr;
  const foundation::PlanetaryPictureRecord* Picture = nullptr;
  astro::PolarHouseRule* Polar = nullptr;
  const astro::SwissFunctionTableRecord* Swiss = nullptr;
  const astro::AspectDefinitionsRecord* Aspects = nullptr;
  prices::PriceSettings* PriceSettings = nullptr;
  // The program's turning-point definition, which the filtered wave edits.
  prices::IndexDefinition* ZigzagDefinition = nullptr;
  astro::TradingTimeSettings* Trading = nullptr;
  // Set: the future moments of the projections skip what the trading calendar marks
  // non-trading.
  const bool* Exclude_Weekends_In_NN = nullptr;
  foundation::DateOptions* Dates = nullptr;
  foundation::T_QV_All_Options* SolutionStyle = nullptr;
  foundation::PictureOutputSettings* PictureOutput = nullptr;
  // The planetary-time tables, built on foundation::MsgBuildMetricsFile.
  astro::TPlanetary_T* PlanetaryTime = nullptr;
  PriceOpenDialog OpenDialog;
  // The grid under Model, the logical model of the events view with its formula, and what the
  // event calculation, texts and drawing read.
  models::TFindDynamic* Grid = nullptr;
  models::TKnowledgeDB* Knowledge = nullptr;
  events::TEventsList* EventsModel = nullptr;
  std::string* ModelFormula = nullptr;
  const events::EventOptions* EventOptions = nullptr;
  std::function<events::ScanSettings()> ScanSettings;
  std::function<events::EventTextSettings()> EventTexts;
  // The program's proportion levels of the golden-mean analyzer, and the routine of the extra
  // bodies that chart computations use.
  ProportionLevelTable* Levels = nullptr;
  astro::ExtraBodyProvider* ExtraBodies = nullptr;
  // Edits a chart in the chart data dialog under a caption (the time frame's ends, chart 1);
  // ChartsEdited follows an edit of the charts 1..3.
  EditChartFunction EditChart;
  std::function<void()> ChartsEdited;
  // The asteroids and eclipse points of the positions.
  chartdata::ObjectUseRecord* ObjectUse = nullptr;
  // The "Options" window: nothing on Cancel; on OK whether the calculation changed so that the
  // model must be rebuilt.
  std::function<std::optional<bool>(QWidget* Parent)> EditOptions;
  // What the natal wheel draws with.
  chartdata::WheelContext* Wheel = nullptr;
  std::function<chartdata::WheelSettings()> WheelSettings;
  foundation::ObjectArray* LastWheelPositions = nullptr;
  // The black-box weights with their marks and mode, which "Correct Dynamic Weights" edits, and
  // the glyphs of its grid.
  models::TBlackBoxVeights* BlackBox = nullptr;
  const models::TBlackBoxVeightsStatus* BlackBoxStatus = nullptr;
  uint8_t* BlackBoxMode = nullptr;
  const foundation::GlyphSettings* Glyphs = nullptr;
};

class TForm1 : public QMainWindow, public platform::MessageTarget {
  Q_OBJECT
 public:
  explicit TForm1(const MainFormInputs& Inputs, QWidget* parent = nullptr);
  ~TForm1() override;

  // Tells in the status bar what a computed chart reports of its accuracy: an approximate Pluto
  // the first time a chart has one, and never again while the window lives.
  void NoteChartAccuracy(const foundation::ChartRecord& Chart);

  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // The enabling tick (every 300 ms): which commands are available now.
  void Timer1Timer();
  // The memory figures of the "Solutions" page.
  void ShowMemoryStatus();

  // ---- State the other windows and the tests read ----
  ModelObject& Model() { return *in_.Model; }
  foundation::TPredictorProfile* Profile() { return profile_.get(); }
  const ViewedBars& Viewed() const { return viewed_; }
  double ViewedStart() const { return view_start_; }
  double ViewedEnd() const { return view_end_; }
  const foundation::TIntervalsStack& ZoomHistory() const { return zoom_; }
  uint8_t CursorModeNow() const { return cursor_mode_; }
  const MainChartResult& LastPaint() const { return last_paint_; }
  bool EventsCalculated() const { return events_calculated_; }
  ChartPaintBox* PaintBoxM() const { return paint_box_; }
  // The scroll box of the "Solutions" page that holds the serve panels of the open projections.
  QWidget* ServePanelBox() const;
  TSS_IntervalN* IntervalWindow() const { return interval_window_.get(); }
  QWidget* WheelWindow() const { return wheel_window_; }
  QWidget* WeightsWindow() const { return weights_window_; }
  // The window the chart mouse is routed to (cursor mode 5), or null.
  foundation::TPredictorFormActiveMouse* ChartMouseHookWindow() const { return hook_window_; }

  // ---- Commands other Parts reach ----
  // Closes the projection windows and empties the strategy and zoom state.
  void CloseModuleWindows();
  // Reloads the indicator columns from the index defaults file.
  void LoadDefaultIndexes();
  // The repaint of the chart and the interval bar.
  void RepaintChart();
  // MsgChartChanged as a plain call: repaint, status panel 3 emptied.
  void ChartChanged();
  // The chart (the "Solutions" page) or the events view into Rect.
  MainChartResult DrawChart(QPainter& Canvas, const foundation::ScreenRect& Rect);
  // Writes CorvaInterLink.$$$ for the clicked moment and tells the companion program.
  void NotifyCompanionProgram();
  // The Pause switch: holds the caller until the switch is off again.
  void WaitWhilePaused();
  // The index of the selected page item, 0 when none is; select one (-1: nothing).
  int SelectedPageItem() const;
  void SelectPageItem(int Index);
  // The program's events model editor, which "Edit Model" shows (made after the main window).
  void SetModelEditor(models::TWW_EdEv* Editor);
  // What the filtered wave works on: the model, its place and the program's turning-point
  // definition (also for the index frames of the analysis windows).
  prices::FilteredWaveModel ZigzagWindowModel();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 signals:
  // The close was confirmed: the program is to end.
  void CloseAccepted();

 private:
  // ---- Construction ----
  void BuildMenus();
  void BuildMainPanel();
  void BuildChartPanel();
  void BuildPages();
  void BuildStatusBar();
  void ConnectCommands();
  // "Main Window View": the chart settings window, beside the main window.
  void ShowViewSettings();
  void SpeedButton25Click();
  QToolButton* ToolButton(QWidget* parent, const char* name, const QString& hint,
                          const QString& text);
  QAction* MenuEntry(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {});
  // Marks a command whose window is not built: disabled, with its hint, and never enabled.
  void Unbuilt(QWidget* control);
  void Unbuilt(QAction* entry);
  void SetRussianCaptions();

  // ---- Lifecycle ----
  void FormCreate();
  void FormShow();
  void RefreshChart1Aspects();
  void Timer2Timer();
  void ShowStatusPanel(int Panel, const QString& Text);
  void SetStatusColor(int32_t Color);

  // ---- Price data ----
  void OpenPriceHistory(bool ToolbarForm);
  void SpeedButton1Click() { OpenPriceHistory(true); }
  void OpenProject1Click() { OpenPriceHistory(false); }
  bool AskCloseStrategies();
  void BitBtn5Click();
  void BitBtn1Click();
  // "Edit Model": the program's editor on the events model, shown beside the main window.
  void BitBtn6Click();
  // The editor's formula (the model's formula from now on) and the model's lines onto the
  // "VazidAdezod" page; a calculated events view is calculated no more.
  void EventModelEdited();
  // The model's lines into the events list of the "VazidAdezod" page.
  void FillEventLines();
  // The status line tells why an event of the model never holds here (KindStatusText).
  void ShowEventKindStatus();
  void ResetEventsView();
  // "Calculate" of the events view: the model's event series and formula on the grid.
  void BitBtn7Click();
  void SpeedButton37Click();

  // ---- Viewed interval and learning-bound cursor ----
  void ApplyView(const ViewedBars& Next, bool Push);
  void SetWholeView();
  void SpeedButton8Click();
  void SpeedButton7Action();
  void SpeedButton9Click();
  void SpeedButton10Click();
  void SpeedButton11Click();
  void SpeedButtonUnDoClick();
  void SetCursorMode(uint8_t Mode);
  void ShowLbcText();
  void SpeedButton15Click();
  void SpeedButton16Click();

  // ---- Chart mouse ----
  double MomentAt(int32_t X) const;
  int32_t BarAt(int32_t X) const;
  void PaintBoxMMouseDown(QMouseEvent* e);
  void PaintBoxMMouseMove(QMouseEvent* e);
  void PaintBoxMMouseUp(int32_t X, int32_t Y, Qt::MouseButton Button,
                        Qt::KeyboardModifiers Shift);
  void PaintBoxMDblClick();
  void RefreshPricePointerRange();
  void ClearChartMouseHooks();
  void EndRightDragOutside(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int32_t Y);

  // ---- Commands that open windows ----
  void ConnectWindowCommands();
  void SpeedButtonStatClick();
  void SpeedButton17Click();
  void GoldenMeanAnalyzer1Click();
  void MesaProjection1Click();
  void ZigzagAnalyzer1Click();
  void Knowledge1Click();
  void SpeedButton12Click();
  void BitBtn4Click();
  void BitBtn8Click();
  void SpeedButton34Click();
  void CorrectDynamicWeights1Click();
  void ChaosTheory1Click();
  // foundation::MsgZigzagDialog 100: the filtered wave on the program's turning-point definition, which
  // takes the confirmed settings.
  void ZigzagDialogOnDefinition();
  void SpeedButton4Click();
  void CreateIntervalWindow();
  // The price events' distributions prepared again, under the busy cursor.
  void PreparePriceEvents();

  // ---- Output and outside programs ----
  void SpeedButton33Click();
  void StartCompanionProgram(const std::string& Program, const std::vector<std::string>& Args);

  MainFormInputs in_;
  std::unique_ptr<foundation::TPredictorProfile> profile_;
  foundation::TIntervalsStack zoom_{15};
  ViewedBars viewed_;
  double view_start_ = 0, view_end_ = 0;
  // The standard ratios every turning-points analyzer marks.
  prices::StandardRatioRecord standard_ratios_;
  uint8_t cursor_mode_ = CursorPointer;
  MainChartResult last_paint_;
  bool readout_on_ = false;
  bool closing_ = false;
  bool first_shown_ = false;
  bool pluto_noticed_ = false;
  bool calculation_cancelled_ = false;
  bool events_calculated_ = false;
  uint8_t events_view_mode_ = 0;
  // The label of every event slot once the events are computed.
  std::array<std::string, 52> event_labels_;
  platform::ProgramWindow companion_window_ = platform::NoProgramWindow;
  int saved_panel3_height_ = 0;
  QString pause_caption_;
  QPrinter printer_;

  // The drag on the chart: start X NoDrag while none runs.
  static constexpr int32_t NoDrag = -10000;
  QPoint drag_start_{NoDrag, 0};
  QPoint drag_current_{0, 0};
  double drag_start_moment_ = 0;
  double drag_span_ = 0;
  bool band_drawn_ = false;
  Qt::KeyboardModifiers last_shift_;
  Qt::KeyboardModifiers press_shift_;
  int32_t last_pointer_x_ = 0;
  QPoint last_press_{NoDrag, 0};
  QPointer<foundation::TPredictorFormActiveMouse> hook_window_;

  // Controls, by their specified names.
  std::map<std::string, QWidget*> controls_;
  std::map<std::string, QAction*> entries_;
  std::set<QObject*> unbuilt_;
  ChartPaintBox* paint_box_ = nullptr;
  PaintStrip* interval_bar_ = nullptr;
  QFrame* panel3_ = nullptr;
  QFrame* panel6_ = nullptr;
  QFrame* panel2_ = nullptr;
  QGroupBox* group_box1_ = nullptr;
  QLabel* price_pointer_ = nullptr;
  QListWidget* page_list_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QScrollArea* serve_box_ = nullptr;
  QLineEdit* formula_edit_ = nullptr;
  QComboBox* events_combo_ = nullptr;
  QPointer<models::TWW_EdEv> model_editor_;
  std::array<QLabel*, 4> status_panels_{};
  int32_t status_color_ = 0xFFFFFF;
  std::array<QWidget*, 3> mode_marks_{};
  QLabel* memory_panel_ = nullptr;
  QLabel* free_panel_ = nullptr;
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
  QTimer* timer3_ = nullptr;
  QMenu* popup_menu_ = nullptr;
  std::unique_ptr<TTQV_About> splash_;
  std::unique_ptr<QWidget> closing_window_;
  std::unique_ptr<QWidget> view_window_;
  // The time-frame window, created with the main window; the natal wheel while it is shown.
  std::unique_ptr<TSS_IntervalN> interval_window_;
  std::unique_ptr<models::TWW_Knowl> knowledge_window_;
  QPointer<QWidget> wheel_window_;
  // The parameters the indicator dialogs remember for the run.
  prices::IndicatorChoices indicator_choices_;
  // The black-box weights editor while it is shown.
  QPointer<QWidget> weights_window_;
  // The enabled state of the fast-solution buttons at the previous tick.
  bool fast_astronomy_was_enabled_ = false;
  bool fast_spectrum_was_enabled_ = false;
};

}  // namespace mainwin
