#pragma once
// The program's main window TForm1: its menus, the main tool panel, the chart tool panel beside
// the price chart, the pages under the chart ("Solutions", "VazidAdezod") and the status bar;
// the opening of a price history and the sizing of the model's grid to it; the chart, its mouse,
// the viewed interval with its zoom history and the learning-bound cursor; the link to the
// companion program; and the messages through which other windows drive it.
//
// The window works on the main window's context (and through it every context below) and builds
// its menus and panels from the commands registered with the program's registry; every control
// runs its command by name. It is the host the commands run on (foundation::MainWindowHost).

#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/outcome.h"
#include "foundation/predictor_profile.h"
#include "foundation/windows/main_window_host.h"
#include "foundation/windows/predictor_form.h"
#include "foundation/windows/program_registry.h"
#include "mainwin/main_chart.h"
#include "mainwin/mainwin_context.h"
#include "mainwin/viewed_interval.h"
#include "platform/program_starter.h"
#include "platform/window_messages.h"
#include "prices/windows/add_indicator.h"

namespace prices {
class TFF_Open;
}

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QMenu;
class QMouseEvent;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolButton;

namespace neuralnet {
class TQV_NN_InfoWindow;
}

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

// The cursor modes of the chart's mouse.
enum CursorMode : uint8_t {
  CursorPointer = 0,
  CursorMagnify = 1,
  CursorLineWindow = 5,
  CursorLearningBound = 100,
};

class TForm1 : public QMainWindow,
               public platform::MessageTarget,
               public foundation::MainWindowHost {
  Q_OBJECT
 public:
  // Works on Context; its menus and panels are the commands of Registry, whose host it is
  // while it lives. Both outlive it.
  TForm1(MainWinContext& Context, foundation::ProgramRegistry& Registry,
         QWidget* parent = nullptr);
  ~TForm1() override;

  // Tells in the status bar what a computed chart reports of its accuracy: an approximate Pluto
  // the first time a chart has one, and never again while the window lives.
  void NoteChartAccuracy(const foundation::ChartRecord& Chart);

  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // The enabling tick (every 300 ms): which commands are available now.
  void Timer1Timer();
  // The memory figures of the "Solutions" page.
  void ShowMemoryStatus();

  // ---- foundation::MainWindowHost ----
  QWidget& Window() override { return *this; }
  QWidget& Chart() override;
  foundation::ViewedRange& View() override { return view_; }
  bool WholeGridViewed() const override;
  QWidget& ServePanelBox() override;
  foundation::TPredictorProfile* Profile() override { return profile_.get(); }
  void RepaintChart() override;
  bool AskCloseStrategies() override;
  void CloseModuleWindows() override;
  foundation::ProgramStatus Status() const override;

  // ---- State the other windows and the tests read ----
  MainWinContext& Context() { return ctx_; }
  ModelObject& Model() { return *ctx_.model; }
  ViewedBars Viewed() const { return {view_.First, view_.Last}; }
  double ViewedStart() const { return view_.Start; }
  double ViewedEnd() const { return view_.End; }
  const foundation::TIntervalsStack& ZoomHistory() const { return zoom_; }
  uint8_t CursorModeNow() const { return cursor_mode_; }
  const MainChartResult& LastPaint() const { return last_paint_; }
  bool EventsCalculated() const { return events_calculated_; }
  ChartPaintBox* PaintBoxM() const { return paint_box_; }
  // The window the chart mouse is routed to (cursor mode 5), or null.
  foundation::TPredictorFormActiveMouse* ChartMouseHookWindow() const { return hook_window_; }
  // The control of a command's place (a button, or the menu entry's action), by its name.
  QObject* CommandControl(const std::string& Name) const;
  // Views the grid bars from Before bars before the learning-bound cursor to After bars after it.
  void ZoomAroundCurrentBar(int32_t Before, int32_t After);

  // ---- Portfolios (main_form_portfolio.cpp) ----
  // Opens the price history of a price-history entry (file*folder*page) through the open road,
  // its dialogs answered without the user; the horizon BarsAhead. The failure tells why it did
  // not open.
  foundation::Outcome OpenPriceFileByName(const std::string& Entry, int32_t BarsAhead);
  // The chart shows the last Count grid points.
  void ShowLastBars(int32_t Count);
  // The main chart drawn into a (Width + 1) x (Height + 1) picture, saved as a JPEG file of
  // the given quality; false when it could not be saved.
  bool SaveChartAsJpeg(int32_t Width, int32_t Height, int32_t Quality, const std::string& FileName);
  // "Run" of the portfolio tools: a portfolio file chosen and run into its report, which opens
  // in the browser and in the program's page viewer.
  void BitBtnPorfolioNew();

  // ---- Commands (run through the registry) ----
  // The open road: the toolbar button (training refusal, finer grid, memory status) and the
  // menu entry.
  void SpeedButton1Click() { OpenPriceHistory(true); }
  void OpenProject1Click() { OpenPriceHistory(false); }
  void SpeedButton4Click();
  void SpeedButton12Click();
  void BitBtn4Click();
  void BitBtn8Click();
  void BitBtn5Click();
  // "Calculate": the grid's positions.
  void BitBtn1Click();
  // "Calculate" of the events view: the model's event series and formula on the grid.
  void BitBtn7Click();
  // The efficiency test of the event chosen in the events view's list.
  void SpeedButton29Click();
  void SpeedButton25Click();
  void SpeedButton37Click();
  // "Flip Picture": the formula's series negated (a second click undoes it).
  void SpeedButtonFlipClick();
  // MsgPasteModelToVazidAdezod: the model clipboard becomes the events view's model, with the
  // formula of its signs, and is calculated when it can be.
  void PasteClipboardModel();
  void SpeedButton8Click();
  void SpeedButton7Action();
  // The neural net's results panel while it is shown; it takes the four view buttons.
  neuralnet::TQV_NN_InfoWindow* ShownResultsPanel() const;
  // Calls the shown results panel's Hook with the pressed Button instead of moving the chart's
  // view; false when no panel is shown.
  bool ViewButtonToResultsPanel(std::function<void(QObject*)> neuralnet::TQV_NN_InfoWindow::*Hook,
                                const char* Button);
  void SpeedButton9Click();
  void SpeedButton10Click();
  void SpeedButton11Click();
  void SpeedButtonUnDoClick();
  void SpeedButton15Click();
  void SpeedButton16Click();
  void SpeedButton33Click();
  void SetCursorMode(uint8_t Mode);
  void ClearChartMouseHooks();
  void PrintSetup();
  // The Pause switch: holds the caller until the switch is off again.
  void WaitWhilePaused();
  // The panels of the "View" menu.
  void ShowMainPanel(bool On);
  void ShowAdditionalPanel(bool On);
  void ShowSolutionPanel(bool On);

  // ---- Commands other windows reach ----
  // Reloads the indicator columns from the index defaults file.
  void LoadDefaultIndexes();
  // MsgChartChanged as a plain call: repaint, status panel 3 emptied.
  void ChartChanged();
  // The chart (the "Solutions" page) or the events view into Rect.
  MainChartResult DrawChart(QPainter& Canvas, const foundation::ScreenRect& Rect);
  // Writes CorvaInterLink.$$$ for the clicked moment and tells the companion program.
  void NotifyCompanionProgram();
  // The index of the selected page item, 0 when none is; select one (-1: nothing).
  int SelectedPageItem() const;
  void SelectPageItem(int Index);
  // The price events' distributions prepared again, under the busy cursor.
  void PreparePriceEvents();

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
  // ---- Construction from the registry ----
  void BuildMenus();
  void BuildMainPanel();
  void BuildChartPanel();
  void BuildPages();
  void BuildStatusBar();
  // The buttons of Container, each running its command; laid out by Add.
  void AddButtons(QWidget* Parent, const std::string& Container,
                  const std::function<void(QToolButton*, int Index)>& Add);
  QToolButton* CommandButton(QWidget* Parent, const foundation::CommandRegistry::Placed& Place);
  void FillMenu(QMenu* Menu, const std::string& Container);
  void ConnectViewSwitches();
  void SetRussianCaptions();

  // ---- Lifecycle ----
  void FormCreate();
  void FormShow();
  void Timer2Timer();
  void ShowStatusPanel(int Panel, const QString& Text);
  void SetStatusColor(int32_t Color);

  // ---- Price data and the events view ----
  void OpenPriceHistory(bool ToolbarForm);
  // The editor's formula (the model's formula from now on) and the model's lines onto the
  // "VazidAdezod" page; a calculated events view is calculated no more.
  void EventModelEdited();
  // The model's lines into the events list of the "VazidAdezod" page.
  void FillEventLines();
  // The status line tells why an event of the model never holds here (KindStatusText).
  void ShowEventKindStatus();
  // Why an event of the model never holds here by its kind (KindStatusText); "" for none.
  std::string EventKindStatusText() const;
  void ResetEventsView();
  // The event chosen in the events view's list (false when none is).
  bool ChosenEvent(events::EventRecord& Event) const;
  // The open efficiency tests closed and the chosen event's test opened in their place.
  void ReopenEfficiencyTest();

  // ---- Viewed interval and learning-bound cursor ----
  void ApplyView(const ViewedBars& Next, bool Push);
  // The cross-hair and the price read-out of the last pointer position go (the view changed).
  void RemoveReadouts();
  void SetWholeView();
  void ShowLbcText();

  // ---- Chart mouse ----
  double MomentAt(int32_t X) const;
  int32_t BarAt(int32_t X) const;
  void PaintBoxMMouseDown(QMouseEvent* e);
  void PaintBoxMMouseMove(QMouseEvent* e);
  void PaintBoxMMouseUp(int32_t X, int32_t Y, Qt::MouseButton Button,
                        Qt::KeyboardModifiers Shift);
  void PaintBoxMDblClick();
  void RefreshPricePointerRange();
  void EndRightDragOutside(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int32_t Y);
  // foundation::MsgZigzagDialog 100: the filtered wave on the program's turning-point
  // definition, which takes the confirmed settings.
  void ZigzagDialogOnDefinition();

  MainWinContext& ctx_;
  foundation::ProgramRegistry& registry_;
  std::unique_ptr<foundation::TPredictorProfile> profile_;
  // The open road's answers for OpenPriceFileByName: the hook the open dialog runs once it is
  // up, and what the last opening gave.
  std::function<void(prices::TFF_Open&)> open_hook_;
  foundation::Outcome last_open_;
  foundation::TIntervalsStack zoom_{15};
  foundation::ViewedRange view_;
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

  // The controls of the commands' places and the view switches, by their names.
  std::map<std::string, QWidget*> controls_;
  std::map<std::string, QAction*> entries_;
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
  // The parameters the indicator dialogs remember for the run.
  prices::IndicatorChoices indicator_choices_;
};

}  // namespace mainwin
