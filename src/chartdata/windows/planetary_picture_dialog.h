#pragma once
// The planetary-picture formula editor: objects added and subtracted, fixed points of the
// zodiac, uniform motions from 2000 January 1, and the circle calculator that finds the uniform
// motion through two positions at two moments (each moment taken from a chart the user edits).

#include <functional>
#include <optional>
#include <string>

#include "foundation/chart_record.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/point_formula.h"
#include "foundation/windows/base_windows.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace foundation {
class THEditMask;
}

namespace chartdata {

// What the editor needs from its caller: the chart the moments start from (chart 3) and the
// editing of a moment's chart in the chart data dialog, titled "TMin" or "TMax" (the edited
// chart, or nothing on Cancel).
struct PictureMomentSource {
  foundation::ChartRecord StartingChart;
  std::function<std::optional<foundation::ChartRecord>(const std::string& Title,
                                                       const foundation::ChartRecord& Chart)>
      EditChart;
};

class TDD_Planetary_Picture : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TDD_Planetary_Picture(const foundation::PointFormula& Formula,
                        const foundation::GlyphSettings& Glyphs, PictureMomentSource Moments,
                        QWidget* parent = nullptr);

  foundation::PointFormula Value() const { return formula_; }

 private:
  void Changed();
  void PickMoment(int Which);
  void Calculate();
  uint8_t ChosenSlot() const;

  foundation::PointFormula formula_;
  const foundation::GlyphSettings& glyphs_;
  PictureMomentSource moments_;
  std::optional<foundation::ChartRecord> charts_[2];
  double t_[2] = {foundation::MissingValue, foundation::MissingValue};

  QLineEdit* formula_text_;
  QListWidget* objects_;
  foundation::THEditMask* rate_;
  foundation::THEditMask* degree_;
  QComboBox* sign_;
  foundation::THEditMask* l1_;
  foundation::THEditMask* l2_;
  QPushButton* calculate_;
};

// The edited formula (at most 50 codes) on OK, nothing on Cancel.
std::optional<foundation::PointFormula> ShowPlanetaryPictureDialog(
    QWidget* Parent, const foundation::PointFormula& Formula,
    const foundation::GlyphSettings& Glyphs, PictureMomentSource Moments);

}  // namespace chartdata
