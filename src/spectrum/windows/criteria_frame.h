#pragma once
// TTFrame_Composite_Criteria: the frame that edits the criteria of astronomical cycles
// (foundation::CompositeCriteria): how the fitting and verifying stretches are placed, the
// overtones, the critical correlation and the number of independent intervals, the objects, and
// the orbs of the events made from the accepted cycles.

#include <QWidget>

#include "foundation/solution_style.h"

class QComboBox;
class QPushButton;
class QSpinBox;

namespace astro {
struct AspectDefinitionsRecord;
}
namespace foundation {
struct GlyphSettings;
}
namespace prices {
class NumberInput;
}

namespace spectrum {

class TTFrame_Composite_Criteria : public QWidget {
  Q_OBJECT
 public:
  // MinOvertones: the least number of overtones the frame offers (3, or 1 in the cycle search).
  TTFrame_Composite_Criteria(const foundation::GlyphSettings& Glyphs,
                             const astro::AspectDefinitionsRecord& Aspects, int MinOvertones,
                             QWidget* parent = nullptr);

  void SetCriteria(const foundation::CompositeCriteria& Criteria);
  foundation::CompositeCriteria GetCriteria() const;

 private:
  void ChooseObjects();
  void ShowObjects();

  const foundation::GlyphSettings& glyphs_;
  const astro::AspectDefinitionsRecord& aspects_;
  foundation::ObjectSet objects_;
  QComboBox* algorithm_;
  prices::NumberInput* memory_;
  QSpinBox* overtones_;
  QSpinBox* min_overtone_;
  prices::NumberInput* verify_;
  prices::NumberInput* critical_;
  QSpinBox* intervals_;
  QPushButton* objects_button_;
  prices::NumberInput* orb_;
  prices::NumberInput* orb_inner_;
  prices::NumberInput* orb_moon_;
};

}  // namespace spectrum
