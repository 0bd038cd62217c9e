#pragma once
// "Bradley Barometer" (TBradley_New_QV): the window in which the user loads a Bradley model,
// calculates it over the model grid, sets each term's weight on its panel and looks at the
// barometer in the window's own chart and as a projection over the main chart. From here the
// model is edited ("Edit Model"), optimised against the price (the "Optimization" panel),
// saved, sent to the strategy table and exported as a time series.
//
// The window is a projection window: it has its serve panel on the main window and draws its
// curves over the main chart's visible grid points. It stays on top of the other windows, frees
// itself when closed and closes when the price data are replaced.

#include <QIcon>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bradley/bradley_model.h"
#include "bradley/bradley_optimisation.h"
#include "bradley/windows/bradley_edit_window.h"
#include "foundation/random_generator.h"
#include "foundation/windows/predictor_form.h"
#include "strategies/strategies_context.h"
#include "strategies/strategy_chart.h"
#include "strategies/strategy_view.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace foundation {
class ColourGrid;
class TPredictorProfile;
}  // namespace foundation

namespace strategies {
class ChartBox;
}

namespace bradley {

class TTermPanel;
class TWBradley_New_Edit;

// What the creator hands the window; every record outlives it.
struct BradleyWindowInputs {
  models::TFindDynamic* Dynamic = nullptr;
  prices::TPrice_Ev_Abstract* PriceEvents = nullptr;
  const foundation::TPredictorProfile* Profile = nullptr;
  strategies::StrategiesContext* Strategies = nullptr;
  // The price chart's drawing and the time texts.
  strategies::StrategyChartInputs Chart;
  // The event scan's records and the event texts.
  const astro::AspectDefinitionsRecord* Aspects = nullptr;
  const chartdata::OrbFigureRecord* OrbFigure = nullptr;
  const foundation::RulershipTablesRecord* Rulerships = nullptr;
  const astro::CalcOptionsRecord* Calc = nullptr;
  foundation::PlanetaryTimeSource* PlanetaryTimes = nullptr;
  const astro::SwissFunctionTableRecord* Library = nullptr;
  const foundation::GlyphSettings* Glyphs = nullptr;
  // The picking values a click or drag on the window's chart writes.
  models::MarkedMoment* Clicked = nullptr;
  double* PointerMoment = nullptr;
  // The program's random numbers (the optimisation's steps).
  foundation::RandomGenerator* Random = nullptr;
  // The main window: the box of the serve panels, its chart's visible grid points, its repaint.
  QPointer<QWidget> PanelBox;
  const int32_t* MainFirstBar = nullptr;
  const int32_t* MainLastBar = nullptr;
  std::function<void()> RepaintMainChart;
  QIcon ShowIcon, StripIcon;
  // The events model's event editor and criteria generator, for "Edit Model".
  std::function<bool(QWidget* Parent, events::EventRecord& Event)> EditEvent;
  std::function<bool(QWidget* Parent, models::TEvList& Generated)> ChooseCriteria;
  // The record new events start from.
  events::EventRecord DefaultEvent;
  // The model file to open when shown; empty: ask.
  std::string ModelFileName;

  events::ScanSettings Scan() const;
  events::EventTextSettings EventTexts() const;
};

// The caption of the window and the default name of its models.
inline constexpr const char* BradleyCaption = "Bradley Barometer";

class TBradley_New_QV : public foundation::TPredictorForm {
  Q_OBJECT
 public:
  explicit TBradley_New_QV(const BradleyWindowInputs& Inputs, QWidget* parent = nullptr);
  ~TBradley_New_QV() override;

  // The serve panel on the main window's panel box (before the window is shown).
  void AttachServePanel();

  // ---- Projection ----
  void DrawProjection(QPainter& Canvas, const foundation::ScreenRect& Rect, uint8_t Flag) override;
  bool IsUsed() override;
  foundation::TEEServePanel* ServePanel() override { return panel_; }
  bool IsServeButtonDown() override;
  int32_t ProjectionColor() override;

  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // ---- State ----
  const BradleyWindowInputs& Inputs() const { return in_; }
  TBradleyTEvList* Model() { return model_.get(); }
  const std::string& ModelName() const { return model_name_; }
  void SetModelName(const std::string& Name);
  const std::vector<TTermPanel*>& TermPanels() const { return term_panels_; }
  TWBradley_New_Edit* EditWindow() { return edit_window_; }
  strategies::BarView View() const { return {first_bar_, last_bar_}; }
  bool Optimizing() const { return optimizing_; }
  int32_t RandomizeCount() const { return randomize_count_; }
  const foundation::TCorvaDoubleList& TrainingHistory() const { return training_history_; }
  const foundation::TCorvaDoubleList& TestHistory() const { return test_history_; }
  double TrainingCorrelation() const { return training_correlation_; }

  // ---- Handlers the controls run ----
  void Open();
  // Builds the model and its panels from File (Open's steps after the choice).
  void OpenFile(const std::string& File);
  void Calculate();
  void Save();
  void SendToStrategy();
  void ExportCurve();
  // The term panels' weights and use flags into the model, then the barometer anew.
  void ApplyTermPanels();
  // The term panels' weights and switches into the model, then the model combined anew
  // (UpdateInfo: each panel's read-out too).
  void TakeTermPanels(bool UpdateInfo);
  // The window's chart: the model's curves over the visible grid points.
  void PaintChart(QPainter& Canvas, const foundation::ScreenRect& Rect);
  // The turning lines of the zero crossings between points First and Last.
  void DrawTurningLines(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t First,
                        int32_t Last) const;
  void SetRange(const strategies::BarView& View);
  void StepRange(strategies::ViewStep Step);
  void MarkEventsInView();
  // The optimisation: the run of "Start" (stopped by "Break"), "Randomize".
  void StartOrBreak();
  void Randomize();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildControls();
  QWidget* BuildTopPanel();
  QWidget* BuildOptionsPage();
  QWidget* BuildOptimisationPanel();
  QWidget* BuildToolBar();
  void FreeTermPanels();
  void BuildTermPanels();
  void ApplyTermVisibility();
  void SliderMoved();
  void ApplyLineColour();
  void RepaintBoth();
  void RepaintMainChart();
  void Tick();
  void Refresh(int WParam);
  void Correlations();
  void OptimisationToggled(bool Down);
  void PaintCorrelations(QPainter& Canvas, const QRect& Rect);
  // The curves of the model over points First..Last into Rect (the window's chart and the
  // main chart's projection).
  void DrawCurves(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t First,
                  int32_t Last, bool Zones);
  void ChartMouse(int Kind, QMouseEvent& E);
  double MomentAt(int32_t X, int32_t Left, int32_t Right) const;
  int32_t LineColour() const;
  int32_t SpeedColour() const;

  BradleyWindowInputs in_;
  std::unique_ptr<TBradleyTEvList> model_;
  QPointer<TWBradley_New_Edit> edit_window_;
  std::vector<TTermPanel*> term_panels_;
  std::string model_name_ = BradleyCaption;
  int32_t first_bar_ = 1, last_bar_ = 1;
  double first_time_ = 0, last_time_ = 0;
  bool optimizing_ = false;
  bool break_requested_ = false;
  int32_t randomize_count_ = 0;
  bool main_chart_dirty_ = false;
  bool closing_ = false;
  bool shown_ = false;
  bool busy_ = false;
  foundation::TCorvaDoubleList target_;
  double training_correlation_ = foundation::MissingValue;
  double test_correlation_ = foundation::MissingValue;
  foundation::TCorvaDoubleList training_history_, test_history_;
  foundation::RandomGenerator own_random_;
  // The chart's mouse.
  QPoint anchor_{-10000, 0};
  double pan_moment_ = foundation::MissingValue;
  int32_t pan_x_ = 0;
  double pan_span_ = 0;
  bool rubber_ = false;
  foundation::ScreenRect curve_area_{};
  QPointer<foundation::TEEServePanel> panel_;

  QWidget* top_panel_;
  QToolButton *open_, *edit_, *save_;
  QPushButton *calculate_, *ok_;
  QCheckBox *speed_, *turning_, *zones_, *inverse_, *colored_;
  QSpinBox *use_last_, *result_width_, *term_width_, *derive_width_, *smooth_;
  foundation::ColourGrid *line_colour_, *speed_colour_;
  QTabWidget* pages_;
  QWidget* terms_box_;
  QVBoxLayout* terms_layout_;
  QGroupBox* optimisation_;
  QComboBox *target_box_, *stop_rule_;
  QSpinBox *steps_, *goal_;
  QLabel *steps_label_, *goal_label_, *train_label_, *test_label_;
  QPushButton *start_, *randomize_;
  QWidget* correlation_box_;
  QProgressBar* progress_;
  QToolButton *pan_tool_, *zoom_tool_, *strategy_button_, *optimisation_button_, *export_button_;
  QLabel* info_shape_;
  strategies::ChartBox* chart_;
  QStatusBar* status_;
  QTimer *timer1_, *timer2_;
};

// Creates the window with Font and the least used projection colour, its serve panel, shows it
// and has the main window stack the panels and repaint. The window frees itself when closed.
TBradley_New_QV* ShowBradleyWindow(const BradleyWindowInputs& Inputs, const QFont& Font,
                                   QWidget* parent = nullptr);

// The main window's harmonic box: the model clipboard saved to the hand-over file
// (models::ModelHandOverFile), a window opened on it, and the window, its serve panel and its
// model named "Harmonic Box". Null when the clipboard could not be saved (the outcome says why).
TBradley_New_QV* OpenHarmonicBox(const models::TEvList& ModelClipboard, BradleyWindowInputs Inputs,
                                 const QFont& Font, QWidget* parent, foundation::Outcome* Saved);

// The main window's "Bradley Barometer": a window on the events of Events (the main window's
// events model, one term), saved to the hand-over file and named "Events Model". With no events
// the window asks for a saved model ("Read Black Box Index") as it opens. Null when the model
// could not be saved (the outcome says why).
TBradley_New_QV* OpenBradleyBarometer(const events::TEventsList& Events, BradleyWindowInputs Inputs,
                                      const QFont& Font, QWidget* parent, foundation::Outcome* Saved);

}  // namespace bradley
