#pragma once
// The modal input masters of the criteria window: "Модель Регрессии" (autoregression over the
// bar quantities), "Структура ценового Бара" (bar proportions), "Seasonal Cycles", "Divisors"
// and "Regular Wavelet". Each shows what it would build and hands back its choice on OK; the
// builders of input_masters.h make the events.

#include <QString>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/windows/base_windows.h"
#include "neuralnet/input_masters.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace spectrum {
class SpectrumCommittee;
}

namespace neuralnet {

class TSS_S50_AddPrice3_QV : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  // MaxLag: the most the momentum lag may be (the criteria window gives 2).
  explicit TSS_S50_AddPrice3_QV(int MaxLag, QWidget* parent = nullptr);
  AutoRegressionChoice Value() const;
  void Refresh();

 private:
  QListWidget* quantities_;  // CheckListBox1
  QLabel* panel1_;
  QLabel* panel2_;
  QLabel* panel3_;
  QLabel* impact_;
  QLineEdit* edit1_;
  QSpinBox* order_;  // SpinEdit3
  QSpinBox* lag_;    // SpinEdit1
  QSpinBox* grade_;  // SpinEdit2
};

class TSS_S50_AddPrice1_QV : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  explicit TSS_S50_AddPrice1_QV(QWidget* parent = nullptr);
  PriceBarChoice Value() const;
  void Refresh();

 private:
  QSpinBox* h_;      // SpinEdit1
  QSpinBox* c_;      // SpinEdit2
  QSpinBox* l_;      // SpinEdit3
  QSpinBox* order_;  // SpinEdit4
  QComboBox* model_; // ComboBox1
  QLabel* label4_;
  QLabel* panel2_;
  QLabel* panel3_;
  QLabel* impact_;
  QLineEdit* edit1_;
};

class TQV_NN_Inputs_Sesonal : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  explicit TQV_NN_Inputs_Sesonal(QWidget* parent = nullptr);
  SeasonalChoice Value() const;

 private:
  QCheckBox* annual_;
  QCheckBox* month_;
  QCheckBox* week_;
  QCheckBox* moon_;
  QComboBox* annual_accuracy_;  // ComboBox1
  QComboBox* moon_accuracy_;    // ComboBox2
};

class TSS_S50_AddPrice10_QV : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  // Recommend: the text of Panel2 ("Recommend " + bars).
  TSS_S50_AddPrice10_QV(const QString& Recommend, QWidget* parent = nullptr);
  DivisorsChoice Value() const;

 private:
  void FillDivisors();
  QSpinBox* max_;          // SpinEdit1
  QComboBox* algorithm_;   // ComboBox1
  QComboBox* counting_;    // ComboBox2
  QLabel* panel2_;
  QListWidget* divisors_;  // CheckListBox1
};

class TSS_S50_InteractCycles : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  // Committee: the spectrum committee (none: no committee page); BarDays: the series' bar step.
  TSS_S50_InteractCycles(spectrum::SpectrumCommittee* Committee, double BarDays, QWidget* parent = nullptr);
  // The periods the events are built for, and how.
  std::vector<double> Periods() const;
  WaveletChoice Value() const;
  void Try();
  void ClearPeriods();
  void RefreshControls();
  const foundation::TCorvaDoubleList& PeriodsList() const { return periods_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void SaveSettings();
  spectrum::SpectrumCommittee* committee_;
  double bar_days_;
  foundation::TCorvaDoubleList periods_;
  QTabWidget* pages_;
  QWidget* committee_page_ = nullptr;
  QWidget* picture_ = nullptr;
  QSpinBox* min_;        // NumInp1
  QSpinBox* max_;        // NumInp2
  QSpinBox* n_;          // SpinEdit1
  QComboBox* scale_;     // ComboBox3
  QSpinBox* n2_;         // SpinEdit2
  QSpinBox* overtones_;  // SpinEdit3
  QSpinBox* min_ticks_;  // SpinEdit4
  QComboBox* kind_;      // ComboBox4
  QWidget* step_group_;
  QComboBox* step_;      // ComboBox1
  QComboBox* shape_;     // ComboBox2
  QPushButton* ok_;
};

// "<program folder>/Ini/Wavelets.in5".
std::string WaveletSettingsFile();

}  // namespace neuralnet
