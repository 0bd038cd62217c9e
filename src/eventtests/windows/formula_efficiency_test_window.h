#pragma once
// "Efficiency Test for Events Formula" (TSS_S26_QV): the efficiency test of the model's events
// formula (eventtests/formula_efficiency_test.h) with its controls. The curve takes the offset
// selection; the lower chart shows the price around the grid point picked in the details list,
// or, while a pair is selected, the distribution of the changes between the offsets with the
// rises and falls; the panel under it gives the chi-square verdict and the bottom panel the
// accuracy of the buy and sell points. Each opening makes another window, which stays on top,
// frees itself when closed and closes when the price data are replaced.

#include <memory>
#include <string>

#include "eventtests/formula_efficiency_test.h"
#include "eventtests/windows/efficiency_test_charts.h"
#include "foundation/windows/base_windows.h"
#include "models/find_dynamic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace foundation {
class RandomGenerator;
}
namespace prices {
class TurningPaintBox;
}

namespace eventtests {

class TSS_S34A;

// What a formula test window works with; none owned, all outliving the window.
struct FormulaTestContext {
  models::TFindDynamic& Model;
  const foundation::TPredictorProfile& Profile;
  models::TraderSettings& Trader;
  models::ModelDrawSettings Draw;
  foundation::RandomGenerator& Random;
  bool PriceChartShown = true;  // the main window's "Price Chart": the lower chart's bars
};

class TSS_S26_QV : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  // IntervalEvents not 0 keeps the events information disabled.
  TSS_S26_QV(const FormulaTestContext& Context, int32_t IntervalEvents, const std::string& FormulaText,
             QWidget* parent = nullptr);
  ~TSS_S26_QV() override;

  // MsgPriceDataReplaced closes the window.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  const FormulaEfficiencyTest& Test() const { return *test_; }
  // The curve point under (X, Y) of the last drawing; NoOffset when none.
  int32_t PointAt(int X, int Y) const;
  QPoint CurvePoint(int32_t K) const { return CurvePointOf(curve_points_, K); }
  // The value axis's unit and limits of the last drawing.
  const std::string& AxisUnit() const { return axis_unit_; }
  // "ReCalculate": the curve afresh, the selection kept.
  void BitBtn1Click();
  // The events information of the formula's grid points.
  TSS_S34A* BitBtn2Click();
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void FormShow();
  void Calculate();
  void PaintCurve(QPainter& Canvas, int Width, int Height);
  void PaintLowerChart(QPainter& Canvas, int Width, int Height);
  void CurveMouse(int Kind, int X, int Y);
  SelectionOptions Selection();

  FormulaTestContext ctx_;
  int32_t interval_events_ = 0;
  std::unique_ptr<FormulaEfficiencyTest> test_;
  CurvePoints curve_points_;
  std::string axis_unit_;
  int32_t selected_grid_point_ = -1;
  double selected_time_ = 0;
  bool shown_ = false;
  bool busy_ = false;

  QLabel *formula_text_, *accuracy_, *verdict_, *offset_text_;
  QPushButton *recalculate_, *info_button_;
  QComboBox* time_mode_;
  QSpinBox *interval_spin_, *span_spin_;
  QCheckBox* proportional_;
  prices::TurningPaintBox *curve_box_, *lower_box_;
  QListWidget* details_;
  QToolButton* price_chart_button_;
  QWidget* hover_panel_;
  QTimer* timer_;
};

// Opens another formula test window with Font and shows it; the window frees itself when closed.
TSS_S26_QV* ShowFormulaEfficiencyTest(const FormulaTestContext& Context, const QFont& Font,
                                      int32_t IntervalEvents, const std::string& FormulaText,
                                      QWidget* Parent);

}  // namespace eventtests
