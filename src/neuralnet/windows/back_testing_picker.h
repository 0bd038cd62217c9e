#pragma once
// "Open Back Testing Scenario" (TWWQV_NN_BT_Open): the scenario files of Lib, the chosen one's
// help page or description and how many test points it needs; and "Back Testing Options"
// (TWWQV_NN_BT_Opt): the report's name and the size and quality of its pictures.

#include <cstdint>
#include <string>

#include "foundation/solution_style.h"
#include "foundation/windows/base_windows.h"
#include "neuralnet/back_testing_run.h"
#include "neuralnet/back_testing_scenario.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTextBrowser;
class QLineEdit;

namespace foundation {
class TPredictorProfile;
struct PredictorProfileOptions;
}  // namespace foundation
namespace prices {
class TTime_Set;
}

namespace neuralnet {

// What the picker reads a scenario with and counts its test points against.
struct BTPickerLinks {
  prices::TTime_Set* Prices = nullptr;
  const foundation::TCorvaDoubleList* TimeAxis = nullptr;
  foundation::TPredictorProfile* Profile = nullptr;
  foundation::PredictorProfileOptions* ProfileOptions = nullptr;
  foundation::SpectrumModelOptions Spectrum;
  foundation::CompositeCriteria Astro;
  BTReportSettings* Report = nullptr;
  int32_t AvailablePoints = 0;
};

// The price bars after the profile's training end on the axis (a net's test points).
int32_t AvailableTestPoints(const prices::TTime_Set& Prices, const foundation::TCorvaDoubleList& TimeAxis,
                            const foundation::TPredictorProfile& Profile);

inline constexpr const char* NoInfoText = "<b>No Info</b>";

class TWWQV_NN_BT_Open : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWWQV_NN_BT_Open(const BTPickerLinks& Links, QWidget* parent = nullptr);
  // Selects the entry named as the file part of File (ignoring case).
  void Select(const std::string& File);
  // Lib/ + the selected name, empty when none.
  std::string Chosen() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Refresh();
  void Intervals();

  BTPickerLinks links_;
  TBack_Testing_Info scenario_;
  QListWidget* list_box1_;
  QTextBrowser* web_browser1_;
  QLabel* panel3_;
  QPushButton *bit_btn8_, *bit_btn1_, *bit_btn7_;
  bool missing_ = false;
};

// The picker over Lib's scenarios with CurrentFile preselected; Lib/<name> of the chosen file on
// OK, empty otherwise.
std::string PickBackTestScenario(const std::string& CurrentFile, const BTPickerLinks& Links, QWidget* parent);

class TWWQV_NN_BT_Opt : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWWQV_NN_BT_Opt(const BTReportSettings& Settings, QWidget* parent = nullptr);
  BTReportSettings Settings() const;

 private:
  QLineEdit* mask_edit1_;
  QSpinBox *spin_edit1_, *spin_edit2_;
  QScrollBar* scroll_bar1_;
};

// The options dialog beside the pointer; OK stores the four settings.
void ShowBTReportOptions(BTReportSettings& Settings, QWidget* parent);

}  // namespace neuralnet
