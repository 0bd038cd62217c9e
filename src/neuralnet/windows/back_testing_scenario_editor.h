#pragma once
// "Neural Net BackTesting" (TWWQV_NN_BT): builds a back-testing scenario - the price events to
// forecast, the input models to try, the criteria that judge each forecast and how the learning-
// bound cursor moves between the passes - opens and saves it as Lib/*.bt and hands it to the
// back-testing run. Its small dialogs: "Add Input" (TWWQV_NN_BT_1), "Add Backtesting Criteria"
// (TWWQV_NN_BT_2), "Modify Neural Net Models" (TWWQV_NN_BT_4) and the interval "Calculator"
// (TWWQV_NN_BT_Calc). The editor is made once and keeps its scenario between showings.

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/windows/base_windows.h"
#include "neuralnet/back_testing_scenario.h"
#include "prices/windows/filtered_wave_window.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;

namespace foundation {
class TPredictorProfile;
struct PredictorProfileOptions;
struct GlyphSettings;
}  // namespace foundation
namespace models {
class TFindDynamic;
}

namespace neuralnet {

struct ScenarioEditorLinks {
  models::TFindDynamic* Model = nullptr;
  foundation::TPredictorProfile* Profile = nullptr;
  foundation::PredictorProfileOptions* ProfileOptions = nullptr;
  // The program's projection settings, which "Add Input" copies for its models.
  foundation::T_QV_All_Options* Style = nullptr;
  const foundation::GlyphSettings* Glyphs = nullptr;
  // The outputs master's turning points and texts of moments.
  prices::FilteredWaveModel Zigzag;
  std::function<std::string(double T)> TimeToText;
  std::function<bool(double T)> IsNonTradingMoment;
  // The criteria of the current neural-net model (more than one event): "Current Model" is offered.
  std::function<bool()> CurrentModelAvailable;
  // The training interval moved ("Training/Testing Intervals").
  std::function<void()> ChartChanged;
  // The back-testing run of the scenario; without it "Close and Execute" stays disabled.
  std::function<void(TBack_Testing_Info&)> Execute;
  // The report options; without them "Options" stays disabled.
  std::function<void(QWidget* Parent)> ReportOptions;
  // The solution style dialog over Options in its script mode for the set {Kind} (1 astro
  // cycles, 2 the spectrum model); true on OK. Without it the model options stay disabled.
  std::function<bool(QWidget* Parent, foundation::T_QV_All_Options& Options, int Kind)> EditStyle;
};

// The hints of the controls whose action another part of the program gives.
inline constexpr const char* RunNotBuiltHint = "The back-testing run is not available yet";
inline constexpr const char* OptionsNotBuiltHint = "The back-testing report options are not available yet";
inline constexpr const char* StyleNotBuiltHint = "The solution style dialog is not available yet";

// "Add Input": the models to try with one training set-up.
class TWWQV_NN_BT_1 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWWQV_NN_BT_1(const ScenarioEditorLinks& Links, bool CurrentModel, QWidget* parent = nullptr);
  ~TWWQV_NN_BT_1() override;

  // The models of the checked names with every bar count.
  std::vector<TBT_Model_Info> Models() const;
  void ParseBars();
  void Tick();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void FillModels(bool CurrentModel);
  void ApplyRegime();
  void EditModelOptions();

  const ScenarioEditorLinks& links_;
  foundation::T_QV_All_Options options_;
  std::vector<int32_t> bars_;
  QListWidget* check_list_box1_;
  QLabel *panel1_, *panel2_, *panel3_, *panel4_, *label8_;
  QComboBox *combo_box1_, *combo_box2_;
  QLineEdit* edit1_;
  QPushButton *bit_btn3_, *bit_btn4_, *bit_btn5_, *ok_;
  QDoubleSpinBox* num_inp1_;
  QSpinBox *spin_edit2_, *spin_edit3_, *spin_edit4_;
  QGroupBox* group_box3_;
  QTimer* timer1_;
};

// "Add Backtesting Criteria": one kind over one or more bar counts.
class TWWQV_NN_BT_2 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWQV_NN_BT_2(const ScenarioEditorLinks& Links, QWidget* parent = nullptr);
  std::vector<BTCriterion> Criteria() const;
  void ParseBars();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void ApplyKind();

  const ScenarioEditorLinks& links_;
  std::vector<int32_t> bars_;
  QComboBox* combo_box1_;
  QWidget* panel1_;
  QLabel* panel2_;
  QLineEdit* edit1_;
  QPushButton *bit_btn4_, *ok_;
};

// "Modify Neural Net Models": the active page's value into every model.
class TWWQV_NN_BT_4 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWQV_NN_BT_4(QWidget* parent = nullptr);
  void ApplyTo(std::vector<TBT_Model_Info>& Models) const;

 private:
  QTabWidget* page_control1_;
  QDoubleSpinBox* num_inp1_;
  QSpinBox *long_edit_mask1_, *long_edit_mask2_;
};

// The interval "Calculator": a training interval before and a testing interval after the
// training end, with their dates.
class TWWQV_NN_BT_Calc : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWWQV_NN_BT_Calc(const ScenarioEditorLinks& Links, const foundation::TCorvaDoubleList& Times,
                   bool Training, QWidget* parent = nullptr);
  int32_t Value() const;

 private:
  void Refresh();

  const ScenarioEditorLinks& links_;
  const foundation::TCorvaDoubleList& times_;
  bool training_;
  QSpinBox *spin_edit1_, *spin_edit2_;
  QLabel *panel1_, *panel2_;
};

class TWWQV_NN_BT : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWQV_NN_BT(ScenarioEditorLinks Links, QWidget* parent = nullptr);
  ~TWWQV_NN_BT() override;

  TBack_Testing_Info& Scenario() { return scenario_; }
  const ScenarioEditorLinks& Links() const { return links_; }
  const foundation::TCorvaDoubleList& TimeAxis() const { return times_; }
  bool Modified() const { return modified_; }
  // The enabling rules and the caption (the timer's tick).
  void Tick();
  void Refresh();

  // The interval "Calculator" over the editor's axis; its value appended to Bars unless there.
  void AppendCalculated(QLineEdit* Bars, bool Training, QWidget* Parent);

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void BuildTimeAxis();
  void ShowNeeds();
  void Changed();
  void AddOutput();
  void AddInputs();
  void AddCriteria();
  void ModifyModels();
  void OpenScenario();
  bool SaveScenario();
  void SaveScenarioAs();
  void NewScenario();
  void EditIntervals();
  bool WriteTo(const std::string& File);

  ScenarioEditorLinks links_;
  TBack_Testing_Info scenario_;
  foundation::TCorvaDoubleList times_;
  int32_t available_ = 0;
  bool modified_ = false;
  bool can_execute_ = false;
  QLabel *panel16_, *panel17_, *panel19_, *panel13_;
  QListWidget *list_box1_, *list_box2_, *list_box3_;
  QPushButton *speed_button1_, *speed_button2_, *speed_button3_, *speed_button4_, *speed_button5_,
      *speed_button6_, *speed_button7_, *speed_button8_, *speed_button9_, *speed_button11_;
  QSpinBox *spin_edit1_, *spin_edit2_;
  QLabel *label3_, *label4_;
  QComboBox* combo_box1_;
  QCheckBox *check_box1_, *check_box2_;
  QToolButton* speed_button10_;
  QPushButton *bit_btn1_, *bit_btn3_, *bit_btn4_, *bit_btn5_, *bit_btn6_, *bit_btn7_, *bit_btn8_;
  QTimer* timer1_;
  bool refreshing_ = false;
};

// Shows the editor modally; on "Close and Execute" hands its scenario to the run.
void ShowScenarioEditor(TWWQV_NN_BT& Editor);

}  // namespace neuralnet
