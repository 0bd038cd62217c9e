#pragma once
// "Save Neural Net" (TWWQV_NN_Write): the descriptive facts a saved net's header carries
// (author, creation text, recommended strategies, re-training steps, a memo and the recommended
// training interval), and "Time Interval" (TDD_Period), the dialog of one interval in days or
// years.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/missing_value.h"
#include "foundation/object_set.h"
#include "foundation/windows/base_windows.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace prices {
class NumberInput;
}

namespace neuralnet {

inline constexpr double DaysPerYear = 365.24219879;

struct NNSaveFacts {
  std::string Author;
  std::string Created;
  foundation::ObjectSet Strategy;  // 0 "Short", 1 "Medium", 2 "Long Term", 3 "All"
  int32_t RetrainSteps = 5000;
  std::string Memo;  // lines joined by CR
  double MinInterval = 0, OptimalInterval = 0, MaxInterval = 0;  // days
  bool UseMin = true, UseMax = true;

  // The minimum (maximum) when its "Use" is checked, else missing.
  double MinIntervalValue() const { return UseMin ? MinInterval : foundation::MissingValue; }
  double MaxIntervalValue() const { return UseMax ? MaxInterval : foundation::MissingValue; }
};

class TDD_Period : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Days below 1.5 years show in "Days", others in "Years".
  TDD_Period(double Days, const QString& Caption, QWidget* parent = nullptr);
  // The number shown, read in the unit selected now.
  double Value() const;

 private:
  QComboBox* unit_;               // ComboBox1
  prices::NumberInput* number_;   // NumInp1
};

// The interval in days; nothing on Cancel.
std::optional<double> EditInterval(QWidget* parent, double Days, const QString& Caption);

class TWWQV_NN_Write : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWQV_NN_Write(const NNSaveFacts& Facts, QWidget* parent = nullptr);
  NNSaveFacts Value() const;
  // The interval buttons' captions and states.
  void Refresh();

 private:
  void EditOne(double& Days, const QString& Caption);

  NNSaveFacts facts_;
  QLineEdit* author_;           // Edit1
  QLineEdit* created_;          // Edit2
  QListWidget* strategies_;     // CheckListBox1
  QSpinBox* steps_;             // SpinEdit1
  QPlainTextEdit* memo_;        // Memo1
  QPushButton* min_button_;     // BitBtn3
  QPushButton* opt_button_;     // BitBtn4
  QPushButton* max_button_;     // BitBtn5
  QCheckBox* use_min_;          // CheckBox1
  QCheckBox* use_max_;          // CheckBox2
};

std::optional<NNSaveFacts> EditNetSaveFacts(QWidget* parent, const NNSaveFacts& Facts);

}  // namespace neuralnet
