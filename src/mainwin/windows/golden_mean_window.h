#pragma once
// The golden-mean analyzer: the Close of the loaded history over a chosen range of grid bars,
// a construction of two points (dragged with the mouse or taken from a list of price points),
// and the proportion levels between them drawn as price and time lines; a calculator of level
// prices. Modeless, on top of the other windows; it keeps working when the price data change.

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "foundation/windows/base_windows.h"
#include "mainwin/golden_mean.h"
#include "strategies/strategies_context.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace mainwin {

class ModelObject;
struct ChartPointer;
class GoldenMeanPaintBox;

// "Retracement proportion": a name and a ratio (-100..100, 6 decimals). On OK an empty name
// becomes the ratio written "%7.4f".
struct RetracementProportion {
  std::string Name;
  double Ratio = 1;
};
class TSS_S35Add : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_S35Add(const RetracementProportion& Values, QWidget* parent = nullptr);
  RetracementProportion Value() const;

 private:
  QLineEdit* name_edit_;
  QDoubleSpinBox* ratio_edit_;
};
std::optional<RetracementProportion> EditRetracementProportion(QWidget* Parent,
                                                               const RetracementProportion& V);

// What the analyzer works with; every reference outlives the window.
struct GoldenMeanContext {
  ModelObject* Model = nullptr;
  ProportionLevelTable* Levels = nullptr;
  ChartPointer* Pointer = nullptr;
  LongitudeAt Longitude;
  // The strategy table the construction is handed to and drawn from, and the grid its elements
  // are drawn on; none: no "Strategy".
  strategies::StrategiesContext* Strategies = nullptr;
  models::TFindDynamic* Grid = nullptr;
};

class TSS_Dorwin : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_Dorwin(const GoldenMeanContext& Context, QWidget* parent = nullptr);
  // What the opener handed the window.
  const GoldenMeanContext& Context() const { return context_; }

  // ---- State the tests read ----
  int32_t FirstBar() const { return first_bar_; }
  int32_t LastBar() const { return last_bar_; }
  const ProportionConstruction& Construction() const { return construction_; }
  const std::array<bool, NumProportionLevels>& Ticks() const { return ticks_; }
  const PricePoints& Points() const { return points_; }
  QRect ChartRect() const;

  // The view buttons: 0 whole range, 1 widen, 2 narrow, 3 later, 4 earlier.
  void ViewButton(int Which);

 protected:
  void OnMessage(int msg, int wparam, intptr_t lparam) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class GoldenMeanPaintBox;

  // The three pages ("Retracements", "Data Basis", "Calculator"), the strip over the chart
  // with the chart itself, and the handlers of their controls.
  void BuildLevelsPage();
  void BuildBasisPage();
  void BuildCalculatorPage();
  void BuildChartStrip();
  void ConnectHandlers();

  // Bar b's moment.
  double BarMoment(int32_t Bar) const;
  double ViewStart() const { return BarMoment(first_bar_); }
  double ViewEnd() const { return BarMoment(last_bar_); }
  void DrawBackground();
  // The construction and its levels to the strategy table ("Dorwin Gold Mean").
  void HandOverToStrategy();
  void PaintBox(QPainter& p);
  void DrawOverlay(QPainter& p);
  void MousePress(QMouseEvent* e);
  void MouseMove(QMouseEvent* e);
  void MouseRelease(QMouseEvent* e);
  // t0, t1, p0, p1 from the point pixels.
  void ConstructionFromPixels();
  // The point pixels of the construction on the present scales.
  void PixelsFromConstruction(int32_t& X0, int32_t& Y0, int32_t& X1, int32_t& Y1) const;
  void FillLevelList();
  void BuildPoints();
  void OnTimer();
  void AddLevel();
  void ClearLevels();
  void DeleteLevel();
  void Calculate();
  void SetPointFromList(bool Second);
  void SelectedBarChanged(QListWidget* List);
  int32_t SelectedBar(const QListWidget* List) const;

  GoldenMeanContext context_;
  int32_t first_bar_ = 1, last_bar_ = 1;
  QImage background_;
  QRect chart_rect_;
  QSize box_size_;
  double price_min_ = 0, price_max_ = 0;
  ProportionConstruction construction_;
  int32_t x0_ = -10000, y0_ = 0, x1_ = 0, y1_ = 0;
  bool drawing_ = false, moving_ = false;
  QPoint move_from_;
  int32_t move_x0_ = 0, move_y0_ = 0;
  bool zoom_drag_ = false;
  QPoint zoom_from_, zoom_to_;
  int32_t cursor_x_ = 0;
  std::array<bool, NumProportionLevels> ticks_ = InitialLevelTicks();
  PricePoints points_;

  QTabWidget* pages_;
  QListWidget* level_list_;
  QPushButton* add_button_;
  QPushButton* clear_button_;
  QPushButton* delete_button_;
  QCheckBox* price_lines_;
  QCheckBox* time_lines_;
  QCheckBox* digits_;
  QCheckBox* strategy_;
  QPushButton* hand_over_button_;
  QLabel* price_ratio_;
  QLabel* time_ratio_;
  QLabel* price_readout_;
  QListWidget* basis_list_;
  QComboBox* point_kind_;
  QPushButton* build_button_;
  QPushButton* first_point_button_;
  QPushButton* second_point_button_;
  QListWidget* calculator_list_;
  QDoubleSpinBox* top_edit_;
  QDoubleSpinBox* bottom_edit_;
  QDoubleSpinBox* close_edit_;
  QToolButton* copy_top_;
  QToolButton* copy_bottom_;
  QPlainTextEdit* memo_;
  QToolButton* construct_mode_;
  QToolButton* zoom_mode_;
  GoldenMeanPaintBox* paint_box_;
  QTimer* timer_;
};

// Creates the analyzer over the main window and shows it modeless; it frees itself on closing.
TSS_Dorwin* ShowGoldenMeanAnalyzer(QWidget* Parent, const GoldenMeanContext& Context,
                                   const QFont& Font);

}  // namespace mainwin
