#pragma once
// The "Orb Figure" dialog (TDD_OrbisFigure): shows the chosen orb-strength shape in red beside
// the others in grey, and edits the three program-wide orb-figure settings. The switch
// "Strength(Orb)=0" takes effect at once (so the curves show it); OK stores the shape and the
// steepness as well; Cancel puts the switch back as it was when the dialog opened.

#include <array>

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
  explicit TDD_OrbisFigure(QWidget* parent = nullptr);

  // The number of points of each curve: X from -10 to +10 degrees in steps of 0.1.
  static constexpr int CurvePoints = 201;

  QWidget* PaintBox1;       // the drawing
  QComboBox* ComboBox1;     // the six shapes
  QLabel* Label1;           // "Kind"
  QLabel* Label2;           // "Sigmoid Coof="
  QDoubleSpinBox* NumInp1;  // the steepness k, 1..10
  QPushButton* BitBtn3;     // "OK" beside the number: applies without closing
  QCheckBox* CheckBox1;     // "Strength(Orb)=0"
  QPushButton* BitBtn1;     // OK
  QPushButton* BitBtn2;     // Cancel
  QTimer* Timer1;           // enables the steepness controls for the shapes that use them

  // The shape of curve 0 (the chosen one) and of the four comparison curves 1..4.
  std::array<int, 5> CurveShapes() const { return shapes_; }
  const foundation::TCorvaDoubleList& Curve(int i) const { return curves_.at(i); }

  // The setting "Strength(Orb)=0" as it was when the dialog was created.
  bool RememberedExpEqZero() const { return remembered_exp_eq_zero_; }

  void FillCurves();
  void Timer1Timer();
  // Draws the picture into Canvas over a paint box of the given size.
  void PaintBox1Paint(QPainter& Canvas, int Width, int Height) const;

 private:
  void ComboBox1Click();
  void ApplyExpEqZero();
  void BitBtn1Click();
  void BitBtn2Click();

  bool remembered_exp_eq_zero_;
  std::array<foundation::TCorvaDoubleList, 5> curves_;
  std::array<int, 5> shapes_{};
};

// Shows the dialog modally with Parent's font (the application's when none is given), beside
// the mouse pointer; after Cancel the switch "Strength(Orb)=0" is as it was before.
void ShowOrbFigureDialog(QWidget* Parent = nullptr);

}  // namespace events
