#pragma once
// "Sum" (TSS_StratS): the weighted sum of the strategy's curves. One row per curve of the table
// with a check box and a weight (1/count at first); the sum drawn in red over the viewed part of
// the price chart with the curves; OK sends it to the table as "Sum Curve". The strategy
// window's "Sum" opens a new one modally each time.

#include <memory>
#include <vector>

#include "astro/value_array.h"
#include "foundation/windows/base_windows.h"
#include "strategies/strategies_context.h"
#include "strategies/strategy_sum.h"
#include "strategies/windows/strategy_window.h"

class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QVBoxLayout;

namespace strategies {

class ChartBox;

// One row of the window: the element's name in its colour, its check box and weight.
struct TElement {
  QFrame* Panel = nullptr;
  QLabel* Label = nullptr;
  QDoubleSpinBox* Weight = nullptr;
  QCheckBox* Use = nullptr;
  const TStrategyElement* Element = nullptr;
};

class TSS_StratS : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TSS_StratS(StrategiesContext& Context, const StrategyWindowInputs& Inputs,
             QWidget* parent = nullptr);
  ~TSS_StratS() override;

  const std::vector<TElement>& Rows() const { return rows_; }
  const astro::TDArray& Sum() const { return sum_; }
  BarView View() const { return view_; }
  // The sum of the rows as they stand.
  void ComputeSum();

 protected:
  void showEvent(QShowEvent* e) override;
  void accept() override;

 private:
  void BuildRows();
  void SetView(const BarView& View);
  void Paint(QPainter& Canvas, const foundation::ScreenRect& Rect);
  void Mouse(int Kind, QMouseEvent& E);

  StrategiesContext& context_;
  StrategyWindowInputs in_;
  std::vector<TElement> rows_;
  astro::TDArray sum_;
  BarView view_;
  double view_start_ = 0, view_end_ = 0;
  QPoint press_{-10000, 0};
  foundation::ScreenRect price_area_{};
  bool shown_ = false;

  ChartBox* chart_;
  QWidget* rows_box_;
  QVBoxLayout* rows_layout_;
  QLabel* moment_label_;
  QCheckBox* draw_stock_;
  QCheckBox* strategy_;
};

}  // namespace strategies
