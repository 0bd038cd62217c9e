#pragma once
// "Select Intervals" (TDD_Select): marks grid bars of the model as its marked intervals by a
// rule on a price column (rises, falls or changes by a percentage; its change turns; it touches
// zero; its smoothed line turns), or with the mouse (left-button drag marks, right-button drag
// unmarks); "Undo" returns to the marks of the opening or of the last "Select". The marks are
// drawn under the chosen column, with the strategy elements over it when asked.

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/windows/base_windows.h"
#include "models/find_dynamic.h"
#include "strategies/strategies_context.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QWidget;

namespace foundation {
class TLongEditMask;
}

namespace strategies {

struct IntervalSelectionContext {
  models::TFindDynamic* Model = nullptr;
  const models::ModelDrawSettings* Draw = nullptr;
  const StrategyElementTable* Strategies = nullptr;
  // Opens the magnifying window on the model (modal); empty: the button is disabled.
  std::function<void()> Magnify;
};

class TDD_Select : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  TDD_Select(const IntervalSelectionContext& Context, QWidget* parent = nullptr);

  const IntervalSelectionContext& Context() const { return ctx_; }
  // "Select": the chosen rule over the chosen column.
  void Select();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ShowRuleParameters();
  void ShowInformation();
  void Paint(QPainter& P, int W, int H);
  void Press(int X, int Y);
  void Move(int X, int Y);
  void Release(int X, Qt::MouseButton Button, int W);
  // The grid bar under pixel column X of a picture W pixels wide.
  int32_t BarAt(int X, int W) const;

  IntervalSelectionContext ctx_;
  std::vector<uint8_t> undo_;
  std::vector<int> columns_;  // the column number of each item of the column list
  int press_x_ = -1000, press_y_ = 0, current_x_ = 0, current_y_ = 0;

  QWidget* picture_ = nullptr;      // PaintBox1
  QComboBox* column_ = nullptr;     // ComboBox1
  QComboBox* rule_ = nullptr;       // ComboBox2
  QWidget* percent_panel_ = nullptr;  // Panel3
  QLineEdit* percent_ = nullptr;      // MaskEdit1
  QWidget* width_panel_ = nullptr;    // Panel4
  foundation::TLongEditMask* width_ = nullptr;  // LongEditMask2
  QCheckBox* strategy_ = nullptr;     // CheckBox1
  QLabel* info_ = nullptr;            // Label4
  QProgressBar* resource_ = nullptr;  // Gauge1
  QProgressBar* progress_ = nullptr;  // Gauge2
};

// Shows the dialog modally over Parent (with its font); the marks stay with the model.
void ShowIntervalSelection(QWidget* Parent, const IntervalSelectionContext& Context);

}  // namespace strategies
