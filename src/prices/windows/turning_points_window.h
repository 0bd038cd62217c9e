#pragma once
// "Turning Points (TP) Analyzer": the zigzag of the price history at a chosen minimum swing
// height, the ratios that followed earlier turning points like the last one, their distribution
// turned into a forecast zone of the next turning point, the bands the user drags out on it, and
// what it all draws on the main chart (bands, the level under the mouse, the profile strip, the
// last turning point and the zigzag). Several analyzers may be open at once; each has its serve
// panel on the main window and its own ratio statistic window.

#include <QIcon>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/missing_value.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/predictor_form.h"
#include "prices/profile_strip.h"
#include "prices/turning_points.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;

namespace astro {
struct CalcOptionsRecord;
}

namespace prices {

class NumberInput;
class TurningPaintBox;
class TTime_Set;
class TWW_Zigzag_Stat;
struct StandardRatioRecord;

// What the main window hands the analyzer besides the series.
struct TurningPointLinks {
  // The chart's viewed span (moments), read at each drawing; both outlive the window.
  const double* ViewStart = nullptr;
  const double* ViewEnd = nullptr;
  // True while the chart shows the whole grid (its price scale is then the whole-series one).
  std::function<bool()> WholeView;
  // Repainted when the analysis or its bands change.
  QPointer<QWidget> Chart;
  // The parent of the serve panel, and the pictures of its two buttons.
  QPointer<QWidget> PanelBox;
  QIcon ShowIcon, StripIcon;
  // The model's plain text of a moment, and its date axis over a span.
  std::function<std::string(double T)> TimeToText;
  std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> DrawTimeAxis;
};

class TWW_Zigzag : public foundation::TPredictorForm, public ProfileStripProjection {
  Q_OBJECT
 public:
  // Series, Calc and Ratios (the table every analyzer shares) outlive the window.
  TWW_Zigzag(TTime_Set& Series, const astro::CalcOptionsRecord& Calc, StandardRatioRecord& Ratios,
             TurningPointLinks Links, QWidget* parent = nullptr);
  ~TWW_Zigzag() override;

  // ---- The analysis ----
  void Recalculate();
  // "Sum": the sweep over swing heights into the statistic window; false when broken off.
  bool Sum();
  // -1 without "Use Astro Confirmation", else the Moon-phase item.
  int32_t PhaseFilterMode() const;
  bool IsTimeKind() const;
  bool IsTimeScale() const;
  double SwingHeight() const { return swing_height_; }
  const TTurnPoint_Info_List& TurnPoints() const { return turn_points_; }
  const TProportion_2Terms& Terms() const { return terms_; }
  const TurningPointForecast& Forecast() const { return forecast_; }
  const std::vector<TLine_Type>& Bands() const { return bands_; }
  TWW_Zigzag_Stat& StatWindow() { return *stat_window_; }
  double HoverLevel() const { return hover_level_; }
  double HoverTime() const { return hover_time_; }

  // ---- The distribution chart, its mouse and the bands ----
  void PaintDistribution(QPainter& Canvas, int Width, int Height);
  // What follows the mouse over it: the tracking line and the rectangle of a drag.
  void PaintDistributionOverlay(QPainter& Canvas, int Width, int Height);
  void DistributionMouseDown(int X, int Y);
  void DistributionMouseMove(int X, int Y, bool ButtonHeld);
  void DistributionMouseUp(int X, int Y);
  foundation::ScreenRect PlotRect() const { return plot_; }
  bool Painted() const { return painted_; }
  // The text of the read-out panel.
  QString ReadOut() const;
  void FillBandList();
  void ClearBands();
  // The "View" tab's close-up of the last bars.
  void PaintView(QPainter& Canvas, int Width, int Height);
  // The "Last Swings" panel: the price since a few turning points back, the zigzag, the
  // reference swing or level and the open leg.
  void DrawLastSwings(QPainter& Canvas, const foundation::ScreenRect& Rect);

  // ---- The main chart ----
  void CreateServePanel();
  void SetProjectionColor(int32_t Colour);
  void DrawProjection(QPainter& Canvas, const foundation::ScreenRect& Rect, uint8_t Flag) override;
  bool IsUsed() override;
  foundation::TEEServePanel* ServePanel() override { return panel_; }
  bool IsServeButtonDown() override;
  int32_t ProjectionColor() override { return colour_; }
  void WidenPriceRanges() override;
  int32_t ProfileWidth(const foundation::ScreenRect& ChartRect) override;
  void DrawProfile(QPainter& Canvas, const foundation::ScreenRect& StripRect, int32_t StripIndex,
                   const foundation::ScreenRect& ChartRect) override;

  // MsgPriceDataReplaced closes the window; MsgPredictorCommand 101 closes it.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // The timer's enabling of the controls, run at once.
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildControls();
  QGroupBox* BuildHeightGroup();
  void BuildLastSwingsGroup();
  QGroupBox* BuildRatiosGroup();
  QGroupBox* BuildViewGroup();
  void BuildDistributionGroup();
  void BuildPages();
  void ConnectHandlers();
  RatioDefinition CurrentDefinition() const;
  void SwingHeightChanged();
  void ShowSwingHeight();
  void FillStandardRatios();
  void StandardRatiosChanged();
  void AddToStatistic();
  void RepaintChart();
  // The value of scale position X over the plot: a ratio or a projected level.
  double ScaleValueAt(int X) const;
  // The chart's price scale and its viewed span.
  bool ChartScale(double& Lo, double& Hi) const;
  bool ViewSpan(double& From, double& To) const;
  std::string TimeText(double T) const;
  // The parts of the profile strip (DrawProfile).
  struct ProfileView;
  void DrawProfileDensity(QPainter& Canvas, const ProfileView& View,
                          const foundation::ScreenRect& Area);
  void DrawProfileLabels(QPainter& Canvas, const ProfileView& View);
  void DrawLastTurn(QPainter& Canvas, const ProfileView& View);
  void DrawZigzagOverChart(QPainter& Canvas, const ProfileView& View);

  TTime_Set& series_;
  const astro::CalcOptionsRecord& calc_;
  StandardRatioRecord& ratios_;
  TurningPointLinks links_;
  int32_t colour_ = 0x0000FF;
  bool shown_ = false;

  double swing_height_ = 5;
  TTurnPoint_Info_List turn_points_;
  TProportion_2Terms terms_;
  TurningPointForecast forecast_;
  std::vector<TLine_Type> bands_;
  double hover_level_ = foundation::MissingValue, hover_time_ = foundation::MissingValue;
  int32_t track_x_ = foundation::NoTrackLine;
  int32_t drag_from_x_ = foundation::NoTrackLine, drag_to_x_ = 0, drag_from_y_ = 0,
          drag_to_y_ = 0;
  bool painted_ = false;
  foundation::ScreenRect plot_{};
  std::unique_ptr<TWW_Zigzag_Stat> stat_window_;

  // Controls, by area.
  QComboBox* range_combo_;      // ComboBox2
  QScrollBar* height_bar_;      // ScrollBar1
  QLabel* height_label_;        // Label2
  QSpinBox* last_swing_;        // SpinEdit5
  QComboBox* algorithm_combo_;  // ComboBox9
  QLabel* count_label_;         // Label4
  QGroupBox* last_swings_group_;  // GroupBox4
  QWidget* last_swings_box_;    // PaintBox4
  QComboBox* order_combo_;      // ComboBox1
  QComboBox* kind_combo_;       // ComboBox4
  QComboBox* pattern_combo_;    // ComboBox7
  QCheckBox* histogram_check_;  // CheckBox1
  QSpinBox* bins_spin_;         // SpinEdit1
  QComboBox* scale_combo_;      // ComboBox3
  QSpinBox* filter_spin_;       // SpinEdit2
  QLabel* filter_label_;        // Label5
  QLabel* filter_percent_;      // Label6
  QCheckBox* fib_check_;        // CheckBox6
  QLabel* forecast_panel_;      // Panel7
  QGroupBox* distribution_group_;  // GroupBox6
  TurningPaintBox* distribution_box_;  // PaintBox1
  QLabel* read_out_;            // Panel3
  QLabel* info_shape_;          // InfoShape
  QCheckBox* main_check_;       // CheckBox7
  QTabWidget* pages_;           // PageControl1
  QWidget* view_box_;           // FlickerFreePaintBox1
  QSpinBox* view_last_;         // SpinEdit3
  QListWidget* band_list_;      // ListBox1
  QWidget* profile_panel_;      // Panel8
  QCheckBox* profile_check_;    // CheckBox2
  QComboBox* draw_as_combo_;    // ComboBox5
  QCheckBox* last_tp_check_;    // CheckBox3
  QCheckBox* zigzag_check_;     // CheckBox4
  QComboBox* lead_combo_;       // ComboBox8
  QCheckBox* astro_check_;      // CheckBox5
  QComboBox* phase_combo_;      // ComboBox6
  NumberInput* sweep_from_;     // NumInp1
  NumberInput* sweep_to_;       // NumInp2
  QSpinBox* sweep_steps_;       // SpinEdit4
  QListWidget* ratio_list_;     // CheckListBox1
  NumberInput* new_ratio_;      // NumInp3
  QTimer* timer_;               // Timer1
  QPointer<foundation::TEEServePanel> panel_;
};

// Creates an analyzer with Font and the least used projection colour, places its serve panel
// (its second button up and hidden), shows it and tells the main window to stack the panels and
// repaint. The window frees itself when closed.
TWW_Zigzag* ShowTurningPointsAnalyzer(TTime_Set& Series, const astro::CalcOptionsRecord& Calc,
                                      StandardRatioRecord& Ratios, TurningPointLinks Links,
                                      const QFont& Font, QWidget* parent = nullptr);

}  // namespace prices
