#pragma once
// The high-latitude house question (TDD_AfterPolar): near and beyond the polar circle the
// quadrant house systems fail, so the user is offered the systems that work everywhere.

#include <optional>

#include "foundation/windows/base_windows.h"

class QFont;
class QLabel;
class QListWidget;

namespace astro {

class TDD_AfterPolar : public foundation::TCorvaFontForm {
  Q_OBJECT
public:
  explicit TDD_AfterPolar(QWidget* parent = nullptr);

  // The house system of the selected line (5..10); nothing without a selection.
  std::optional<int> SelectedSystem() const;

protected:
  void showEvent(QShowEvent* event) override;

private:
  QLabel* label_;
  QListWidget* list_;
};

// Shows the question modally with the given font. On OK with a line selected the house system
// setting becomes that system; on OK the windows are told (MsgPolarChoice). Answers the system
// chosen, nothing on Cancel or without a selection.
std::optional<int> AskPolarHouseSystem(const QFont& font);

}  // namespace astro
