#pragma once
// "Color Legend" (TSS_S22_Colors): the eleven colours of the composite pictures, each picked with
// the colour dialog and shown at once in the composite window behind the legend (its diagram's
// distributions recoloured and its diagram box repainted). "Restore Default" brings the defaults
// back; the file CompositeIni.ini is written by the composite window, not here.

#include <QPointer>
#include <array>

#include "composite/composite_colours.h"
#include "foundation/windows/base_windows.h"

class QFrame;
class QPushButton;

namespace foundation {
class TDistribution;
}

namespace composite {

// What the legend recolours; none of it owned.
struct LegendTargets {
  QPointer<QWidget> LegendPaintBox;  // repainted after every change
  foundation::TDistribution* DiagramDistribution = nullptr;
  foundation::TDistribution* ZoneDistributionA = nullptr;
  foundation::TDistribution* ZoneDistributionB = nullptr;
};

class TSS_S22_Colors : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Colors is the program's record, changed in place.
  TSS_S22_Colors(CompositeColors& Colors, const LegendTargets& Targets, QWidget* parent = nullptr);

  // The sample shapes in the colours of the settings.
  void SetCol();
  // "Restore Default".
  void BitBtn12Click();

 private:
  struct Button;
  static const Button* Buttons();
  void ChooseColour(const Button& B);
  void Apply(bool Diagram, bool Clustering);

  CompositeColors& colors_;
  LegendTargets targets_;
  std::array<QFrame*, 11> shapes_{};
};

// Creates the legend beside the mouse cursor, shows it modally and frees it.
void ShowColourLegend(QWidget* Parent, CompositeColors& Colors, const LegendTargets& Targets);

}  // namespace composite
