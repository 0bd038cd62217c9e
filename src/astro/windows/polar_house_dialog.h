#pragma once
// The high-latitude house question (TDD_AfterPolar): near and beyond the polar circle the
// quadrant house systems fail, so the user is offered the systems that work everywhere.

#include <optional>

#include "astro/calc_options.h"
#include "astro/houses.h"
#include "foundation/windows/base_windows.h"

class QFont;
class QLabel;
class QListWidget;

namespace astro {

class TDD_AfterPolar : public foundation::TCorvaFontForm {
  Q_OBJECT
public:
  // Offers systems 5..10 with the line of Proposed selected (none when it is not offered).
  explicit TDD_AfterPolar(int Proposed = PolarProposedHouseSystem, QWidget* parent = nullptr);

  // The house system of the selected line (5..10); nothing without a selection.
  std::optional<int> Value() const;

protected:
  void showEvent(QShowEvent* event) override;

private:
  QLabel* label_;
  QListWidget* list_;
};

// Shows the question modally with the given font. On OK with a line selected Calc.House_System
// becomes that system; on OK the windows are told (MsgPolarChoice). Answers the system chosen,
// nothing on Cancel or without a selection.
std::optional<int> AskPolarHouseSystem(const QFont& font, CalcOptionsRecord& Calc);

}  // namespace astro
