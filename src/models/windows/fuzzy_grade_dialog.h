#pragma once
// "Fuzzification Grade": the number of grades of a fuzzy price change, with the names of the
// grades it gives.

#include <optional>

#include "foundation/windows/base_windows.h"

class QListWidget;
class QSpinBox;

namespace models {

class TDFuzzy_Grade : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TDFuzzy_Grade(int Grade, int MaxGrade, QWidget* parent = nullptr);
  int Value() const;

 private:
  void ShowGrades();

  QSpinBox* grade_edit_;
  QListWidget* grade_list_;
};

// The grade chosen on OK; nothing on Cancel.
std::optional<int> ChooseFuzzyGrade(QWidget* Parent, int Grade, int MaxGrade);

}  // namespace models
