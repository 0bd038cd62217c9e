#pragma once
// The "Orb Figure" dialog (TDD_OrbisFigure): shows the chosen orb-strength shape in red beside
// the others in grey, and edits the three orb-figure settings (EditOrbFigure). The switch
// "Strength(Orb)=0" takes effect in the curves at once; OK gives all three, Cancel nothing.

#include <array>
#include <optional>

#include "chartdata/option_arrays.h"

#include "foundation/double_list.h"
#include "foundation/windows/base_windows.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace events {

class TDD_OrbisFigure : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Shows Value.
  explicit TDD_OrbisFigure(const chartdata::OrbFigureRecord& Value, QWidget* parent = nullptr);

  // The number of points of each curve: X from -10 to +10 degrees in steps of 0.1.
  static constexpr int CurvePoints = 201;

  // The settings as the controls show them.
  chartdata::OrbFigureRecord Value() const;

  // The shape of curve 0 (the chosen one) and of the four comparison curves 1..4.
  std::array<int, 5> CurveShapes() const { return shapes_; }
  const foundation::TCorvaDoubleList& Curve(int i) const { return curves_.at(i); }

  void FillCurves();
  void Timer1Timer();
  // Draws the picture into Canvas over a paint box of the given size.
  void PaintBox1Paint(QPainter& Canvas, int Width, int Height) const;

 private:
  void ComboBox1Click();
  void ApplyExpEqZero();

  // The switch "Strength(Orb)=0" the curves are drawn with.
  bool exp_eq_zero_;
  std::array<foundation::TCorvaDoubleList, 5> curves_;
  std::array<int, 5> shapes_{};

  QWidget* paint_box_;               // the drawing
  QComboBox* shape_box_;             // the six shapes
  QLabel* shape_label_;              // "Kind"
  QLabel* steepness_label_;          // "Sigmoid Coof="
  QDoubleSpinBox* steepness_input_;  // the steepness k, 1..10
  QPushButton* apply_button_;        // "OK" beside the number: applies the switch
  QCheckBox* exp_eq_zero_check_;     // "Strength(Orb)=0"
  QTimer* steepness_timer_;          // enables the steepness controls for the shapes using them
};

// Shows the dialog modally for Value with Parent's font (the application's when none is given),
// beside the mouse pointer: the edited settings on OK, nothing on Cancel.
std::optional<chartdata::OrbFigureRecord> EditOrbFigure(QWidget* Parent,
                                                        const chartdata::OrbFigureRecord& Value);

}  // namespace events
